/*
 * Builds a site's wheel from the prize table, decides which slots a pick may win, and settles the
 * pick in one go. Wheels live in the role's RoleLotteryMap, one for each site, and are handed out
 * as shared pointers, so a win marked through WheelOf's result is stored at once. Pick goes
 * through WheelOf, CheckPick and EligibleSlots before it takes payment, then grants the prize and
 * replaces a finished wheel. SpinSteps, StepDelay and SlotOfStep describe the animation that
 * follows and have no say in the result.
 */
#include "pages/wheel/lottery_rules.h"

#include <algorithm>

#include "core/config/config_manager.h"
#include "foundation/random/random_values.h"
#include "foundation/random/weight_util.h"

namespace Pages::Lottery {

namespace {

using PlanTable::ConfigManager;

/// The slots that each team fills, in the order of their draws.
constexpr std::array<int32_t, 1> kGrandSlots{kGrandSlot};

/// Steps of the three whole laps, and what they wait: the first lap from 260 ms down to 40 ms, then 40 ms.
constexpr int32_t kLapSteps = kSlots * 3;
constexpr float kStepUnitMills = 20;
constexpr float kFastMills = 40;
// Step 1 waits (14 - 1) * 20 = 260 ms and step 12 waits (14 - 12) * 20 = 40 ms, which meets
// kFastMills; changing one of the three constants alone makes the speed jump after the first lap.
constexpr int32_t kFirstLapTop = 14;

// A slot with no entry and one stored as false both count as not won.
bool Won(const Data::LotteryData& wheel, int32_t slot) {
    const bool* won = wheel.PickedData.Find(slot);
    return won && *won;
}

/// Draws without replacement from the team's rows into the slots, in order.
template <size_t N>
void Fill(Data::LotteryData& wheel, const std::vector<const PlanTable::Lottery*>& rows,
          const std::array<int32_t, N>& slots) {
    // A popped row cannot come again, so one wheel does not repeat a row. A team needs at least as
    // many rows as slots: otherwise the later slots stay empty, and Sound rejects the wheel.
    WeightUtil<const PlanTable::Lottery*> draw;
    for (const auto* row : rows) draw.SetVal(row, row->Probability);
    for (const int32_t slot : slots) {
        const auto* row = draw.Pop();
        if (row) wheel.LotteryMap[slot] = row->Id;
    }
}

/// Whether every slot holds a row of the site: a wheel stored before the table changed is drawn anew.
bool Sound(const Data::LotteryData& wheel, const std::string& site) {
    for (int32_t slot = 1; slot <= kSlots; ++slot) {
        const int32_t* id = wheel.LotteryMap.Find(slot);
        const auto* row = id ? ConfigManager::GetConfigById<PlanTable::Lottery>(*id) : nullptr;
        if (!row || row->Name != site) return false;
    }
    return true;
}

}  // namespace

std::vector<Site> Sites() {
    std::vector<Site> grouped;
    for (const auto* row : ConfigManager::GetConfigList<PlanTable::Lottery>()) {
        // Teams 1 to 3 become indexes 0 to 2 below; a row of another team would fall outside the
        // array and is left out.
        if (row->Team < 1 || row->Team > 3) continue;
        auto site = std::ranges::find(grouped, row->Name, &Site::name);
        if (site == grouped.end()) site = grouped.insert(grouped.end(), Site{.name = row->Name, .teams = {}});
        site->teams[static_cast<size_t>(row->Team - 1)].push_back(row);
    }
    return grouped;
}

std::optional<Site> FindSite(const std::string& name) {
    std::vector<Site> sites = Sites();
    const auto found = std::ranges::find(sites, name, &Site::name);
    if (found == sites.end()) return std::nullopt;
    return std::move(*found);
}

// Null for an unknown site, leaving the role's map as it was. Otherwise the new wheel replaces the
// stored one with no slot won, so the price starts again at kFirstCost. Whoever still holds the
// old pointer keeps the old wheel.
std::shared_ptr<Data::LotteryData> CreateLotteryData(DataBase::RoleData& role, const std::string& site) {
    const std::optional<Site> rows = FindSite(site);
    if (!rows) return nullptr;
    auto wheel = std::make_shared<Data::LotteryData>();
    Fill(*wheel, rows->teams[0], kPlainSlots);
    Fill(*wheel, rows->teams[1], kSecondSlots);
    Fill(*wheel, rows->teams[2], kGrandSlots);
    role.RoleLotteryMap[site] = wheel;
    return wheel;
}

std::shared_ptr<Data::LotteryData> WheelOf(DataBase::RoleData& role, const std::string& site) {
    const auto* stored = role.RoleLotteryMap.Find(site);
    // A wheel that fails the check is replaced together with its wins, so calling this may change
    // the record.
    if (stored && *stored && Sound(**stored, site)) return *stored;
    return CreateLotteryData(role, site);
}

// Counts the entries that are true, since an entry may also be stored as false.
int32_t PickCount(const Data::LotteryData& wheel) {
    return static_cast<int32_t>(
        std::ranges::count_if(wheel.PickedData, [](const auto& entry) { return entry.second; }));
}

// The price rises with the wins on this wheel: after two, the next pick costs kFirstCost + 2 *
// kCostStep.
int64_t PickCost(const Data::LotteryData& wheel) {
    return PickCount(wheel) * kCostStep + kFirstCost;
}

std::vector<int32_t> EligibleSlots(const Data::LotteryData& wheel) {
    std::vector<int32_t> slots;
    for (const int32_t slot : kPlainSlots) {
        if (!Won(wheel, slot)) slots.push_back(slot);
    }
    // Plain slots are open from the start, the second team's after kSecondOpensAt wins, and the
    // grand slot once the whole second team is won as well.
    if (PickCount(wheel) >= kSecondOpensAt) {
        for (const int32_t slot : kSecondSlots) {
            if (!Won(wheel, slot)) slots.push_back(slot);
        }
        if (std::ranges::all_of(kSecondSlots, [&](int32_t slot) { return Won(wheel, slot); }) &&
            !Won(wheel, kGrandSlot)) {
            slots.push_back(kGrandSlot);
        }
    }
    std::ranges::sort(slots);
    return slots;
}

// Premium currency must cover the rising price, while a map pays for one pick however many went
// before.
std::optional<std::string> CheckPick(const DataBase::RoleData& role, const Data::LotteryData& wheel, PickKind kind) {
    if (kind == PickKind::Diamond) {
        if (role.DiamondCnt < PickCost(wheel)) return std::string(kNoDiamondText);
    } else if (role.GetItemCountByItemId(kMapId) < 1) {
        return std::string(kNoMapText);
    }
    return std::nullopt;
}

std::optional<Outcome> Pick(DataBase::RoleData& role, const std::string& site, PickKind kind) {
    const auto wheel = WheelOf(role, site);
    if (!wheel || CheckPick(role, *wheel, kind)) return std::nullopt;
    const std::vector<int32_t> eligible = EligibleSlots(*wheel);
    // Comes before the payment, so nothing is taken when no slot can be won.
    if (eligible.empty()) return std::nullopt;

    if (kind == PickKind::Diamond) {
        // The price is read before the win is marked below; afterwards it would be one step
        // higher.
        DataBase::TakeItemFromPackage(DataBase::diamondId, PickCost(*wheel));
    } else {
        DataBase::TakeItemFromPackage(kMapId, 1);
    }
    Outcome outcome;
    // A copy, not the shared pointer: the spin needs the wheel without the win marked next.
    outcome.before = *wheel;
    // The draw is over slot positions. A row's Probability had its part earlier, when Fill chose
    // which rows are on the wheel.
    outcome.slot = eligible[static_cast<size_t>(UtilsExtend::RandomRange(0, static_cast<int>(eligible.size())))];
    wheel->PickedData[outcome.slot] = true;
    outcome.prize = ConfigManager::GetConfigById<PlanTable::Lottery>(wheel->LotteryMap.at(outcome.slot))->DeGive;
    outcome.items = Extend::GetItemBean(outcome.prize);
    // The bag receives copies and the arrival is not shown here, because the page shows it when
    // the spin ends.
    role.AddItemToPackage(Extend::Copies(outcome.items), false);
    // The grand prize finishes the wheel even with plain slots left. The new wheel goes into the
    // record, while `before` keeps the old one for the spin.
    if (outcome.slot == kGrandSlot || PickCount(*wheel) >= kSlots) {
        CreateLotteryData(role, site);
        outcome.renewed = true;
    }
    return outcome;
}

// Three laps of twelve and then on to the prize: slot 5 takes 36 + 5 = 41 steps, and
// SlotOfStep(41) is 5 again.
int32_t SpinSteps(int32_t slot) {
    return kLapSteps + slot;
}

float StepDelay(int32_t step) {
    if (step <= kSlots) return static_cast<float>(kFirstLapTop - step) * kStepUnitMills;
    if (step <= kLapSteps) return kFastMills;
    const int32_t last = step - kLapSteps;
    // The last stretch slows down from a quick start: step 37 waits 20 ms, step 41 waits 100 ms,
    // and the cap holds step 48 at 220 ms. A spin to slot 5 thus waits 1800 + 960 + 300 = 3060 ms
    // over its steps.
    return static_cast<float>(std::min(last, kSlots - 1)) * kStepUnitMills;
}

int32_t SlotOfStep(int32_t step) {
    // Steps count from 1, so one is taken off before the remainder and put back after: step 12
    // gives slot 12, and step 13 gives slot 1.
    return (step - 1) % kSlots + 1;
}

std::optional<std::string> CheckMapAdvert(const Data::AdFlashTimeData& counters) {
    if (counters.LotteryTicketTimes >= kAdvertsADay) return std::string(kNoAdvertText);
    return std::nullopt;
}

// Counted apart from the adverts for maps, so using up one kind leaves the other open.
std::optional<std::string> CheckWheelAdvert(const Data::AdFlashTimeData& counters) {
    if (counters.LotteryAdFlashTimes >= kAdvertsADay) return std::string(kNoAdvertText);
    return std::nullopt;
}

void GrantMapAdvert(DataBase::RoleData& role, Data::AdFlashTimeData& counters) {
    ++counters.LotteryTicketTimes;
    role.AddItemToPackage(kMapId, kMapsPerAdvert, true);
}

void GrantWheelAdvert(DataBase::RoleData& role, Data::AdFlashTimeData& counters, const std::string& site) {
    ++counters.LotteryAdFlashTimes;
    // Drawing the wheel anew also clears its wins, which brings the price back to the first one.
    CreateLotteryData(role, site);
}

}  // namespace Pages::Lottery
