/*
 * Draws the wagons on offer and takes one of them from choice to payout, working on the player's
 * record that callers pass in. A wagon is idle while its StartSec is 0 and has set out otherwise;
 * that one field blocks refreshes and further starts until the wagon is replaced. CheckRefresh and
 * CheckStart only give a refusal text, and Refresh and Start run them again before they change
 * anything. Offers are told apart by pointer, so a late answer for a replaced wagon finds nothing
 * to act on.
 */
#include "pages/escort/escort_rules.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>

#include "core/config/config_manager.h"
#include "foundation/random/weight_util.h"
#include "foundation/time/calendar.h"

namespace Pages::Escort {

namespace {

using PlanTable::ConfigManager;

// Grade 2 takes the blue of the items' second star: pure blue cannot be read on the lacquer.
constexpr std::array<engine::Color, 5> kGradeColours{{
    {1, 1, 1, 1},
    {0, 1, 0, 1},
    {0, 0.7411765F, 1, 1},
    {1, 0, 1, 1},
    {1, 0.9215686F, 0.0156863F, 1},
}};

WeightUtil<int32_t> Draw(bool useAd) {
    WeightUtil<int32_t> draw;
    for (const auto* row : ConfigManager::GetConfigList<PlanTable::Escort>()) {
        draw.SetVal(row->Id, useAd ? row->AdProb : row->Probability);
    }
    return draw;
}

Wagon NewWagon(int32_t cnfId) {
    return std::make_shared<Data::BiaoCheData>(Data::BiaoCheData{.CnfId = cnfId, .StartSec = 0});
}

/// Where the wagon itself stands among the offers; none once it has left them.
std::optional<size_t> IndexOf(const DataBase::RoleData& role, const Wagon& wagon) {
    const auto& list = role.BiaoCheDataList;
    // Shared pointers compare by address, so two wagons with the same CnfId are still different
    // offers. The null test below is needed because a null wagon could match a null entry.
    const auto at = std::ranges::find(list, wagon);
    if (!wagon || at == list.end()) return std::nullopt;
    return static_cast<size_t>(at - list.begin());
}

}  // namespace

const PlanTable::Escort* RowOf(const Data::BiaoCheData& wagon) {
    return ConfigManager::GetConfigById<PlanTable::Escort>(wagon.CnfId);
}

std::optional<engine::Color> GradeColour(int32_t colour) {
    // Checked before the cast, which would turn a negative grade into a huge index.
    if (colour < 0 || colour >= static_cast<int32_t>(kGradeColours.size())) return std::nullopt;
    return kGradeColours[static_cast<size_t>(colour)];
}

int64_t Duration(const PlanTable::Escort& row) {
    return static_cast<int64_t>(row.Times) * kSecondsPerMinute;
}

bool CheckHaveStart(const DataBase::RoleData& role) {
    // Unlike FindRunning, this also counts a wagon whose row is missing; it blocks starts and
    // refreshes until PrepareOffers replaces it.
    return std::ranges::any_of(role.BiaoCheDataList, [](const Wagon& wagon) { return wagon && wagon->StartSec != 0; });
}

void FlashBiaoChe(DataBase::RoleData& role, bool useAd) {
    role.BiaoCheDataList.clear();
    WeightUtil<int32_t> draw = Draw(useAd);
    // Stops early when no weight is left, so the list can hold fewer than kOffers.
    for (size_t i = 0; i < kOffers && draw.totalWeight > 0; ++i) role.BiaoCheDataList.push_back(NewWagon(draw.Pop()));
}

bool PrepareOffers(DataBase::RoleData& role) {
    if (role.BiaoCheDataList.empty()) {
        FlashBiaoChe(role, false);
        return true;
    }
    bool changed = false;
    for (Wagon& wagon : role.BiaoCheDataList) {
        // Whole entries keep their pointer, so a choice or a pending answer for them still
        // matches.
        if (wagon && RowOf(*wagon)) continue;
        WeightUtil<int32_t> draw = Draw(false);
        wagon = NewWagon(draw.GetOne());
        changed = true;
    }
    return changed;
}

std::optional<std::string> CheckRefresh(const DataBase::RoleData& role, const Data::AdFlashTimeData& counters,
                                        bool useAd) {
    if (CheckHaveStart(role)) return kRunningText;
    // Both kinds share CargoAdTimes, so free refreshes use up the advert ones too: at 3 an advert
    // is refused, while free ones go on until it reaches 10.
    if (useAd && counters.CargoAdTimes >= kAdRefreshes) return kAdUsedUpText;
    if (!useAd && counters.CargoAdTimes >= kFreeRefreshes) return kUsedUpText;
    return std::nullopt;
}

Outcome Refresh(DataBase::RoleData& role, Data::AdFlashTimeData& counters, bool useAd) {
    if (auto refusal = CheckRefresh(role, counters, useAd)) return {.done = false, .text = *refusal};
    const int32_t before = counters.CargoAdTimes++;
    // Both branches count the refresh just made: from 2, an advert leaves 3 - 3 = 0 and a free one
    // 10 - 1 - 2 = 7.
    const int32_t left = useAd ? kAdRefreshes - counters.CargoAdTimes : kFreeRefreshes - 1 - before;
    FlashBiaoChe(role, useAd);
    return {.done = true, .text = fmt::format("剩余{}次刷新机会", left)};
}

std::optional<std::string> CheckStart(const DataBase::RoleData& role, const Wagon& chosen) {
    if (CheckHaveStart(role)) return kRunningText;
    // IndexOf rejects null, so chosen is dereferenced only when it is one of the offers.
    if (!IndexOf(role, chosen) || !RowOf(*chosen)) return kPickFirstText;
    return std::nullopt;
}

// A time of 0 or less is refused, since a StartSec of 0 would read as not started.
bool Start(DataBase::RoleData& role, const Wagon& chosen, int64_t serverSec) {
    // Two taps ask twice; the first answer sets the wagon out and the second finds an escort running.
    if (CheckStart(role, chosen) || serverSec <= 0) return false;
    chosen->StartSec = serverSec;
    return true;
}

std::optional<Running> FindRunning(const DataBase::RoleData& role) {
    const auto& list = role.BiaoCheDataList;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i] || list[i]->StartSec == 0) continue;
        const auto* row = RowOf(*list[i]);
        if (!row) continue;
        return Running{.wagon = list[i], .row = row, .index = i, .startSec = list[i]->StartSec};
    }
    return std::nullopt;
}

std::string Countdown(const Running& running, int64_t nowSec) {
    // Capped for a device clock behind the service's: start 1000, duration 600 and now 990 give
    // 610, shown as 600.
    const int64_t left = std::min(running.EndSec() - nowSec, Duration(*running.row));
    return running.row->Name + kLeftWord + UtilsExtend::GetDay(left);
}

bool ClockSetBack(const Running& running, int64_t nowSec) {
    // For a start at 1000, a clock at 940 still passes as lag, while 939 counts as set back.
    return nowSec < running.startSec - kClockLagSec;
}

std::optional<ItemList> Finish(DataBase::RoleData& role, const Wagon& wagon, int64_t startSec, int64_t serverSec) {
    const auto index = IndexOf(role, wagon);
    if (!index || wagon->StartSec == 0 || wagon->StartSec != startSec) return std::nullopt;
    const auto* row = RowOf(*wagon);
    if (!row || serverSec - startSec < Duration(*row)) return std::nullopt;

    ItemList rewards = Extend::GetItemList(row->Item);
    role.AddItemToPackage(Extend::Copies(rewards), true);
    role.CompleteAchievement(DataBase::RoleData::AchievenmentType::Yabiao, 1);
    WeightUtil<int32_t> draw = Draw(false);
    // Replacing the entry, and not resetting its StartSec, is what makes a repeated answer fail in
    // IndexOf.
    role.BiaoCheDataList[*index] = NewWagon(draw.GetOne());
    return rewards;
}

}  // namespace Pages::Escort
