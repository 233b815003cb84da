/*
 * Makes the player's choices between battles by calling the rules of the game's own pages on the
 * character's data. Each step is greedy: it looks for what the rules allow now, takes the best or
 * the lowest candidate, and often looks again, since every step changes what can be afforded. The
 * rules' checks answer with a refusal, so a check that comes back empty means that the step may be
 * taken. Nothing is remembered between calls: all state is in the role, and `Tend` runs the steps
 * in an order in which the earlier ones feed the later.
 */
#include "tools/playthrough/policy.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "core/config/cell.h"
#include "core/config/config_manager.h"
#include "pages/alchemy/drug_rules.h"
#include "pages/dismantle/dismantle_rules.h"
#include "pages/equipment/equipment_rules.h"
#include "pages/manor/manor_rules.h"
#include "pages/map_rules.h"
#include "pages/meridians/meridian_rules.h"
#include "pages/package_rules.h"
#include "pages/skills/skill_rules.h"
#include "pages/training/training_rules.h"

namespace playthrough::policy {
namespace {

using PlanTable::ConfigManager;

// The order in which a piece is tried on, and the order that settles ties when strengthening: the
// main position comes first.
constexpr int32_t kPositions[] = {Pages::Equipment::kMainPos, 2, 3, 4, 5};
/// The furnace's two batch sizes, the larger first.
constexpr int32_t kBrewRates[] = {5, 1};

// GetRoleAttribute is called for its effect alone, as its result is dropped, and has to come
// before the figure is read. That is why the function takes a role it can change.
int64_t CombatPower(DataBase::RoleData& role) {
    role.GetRoleAttribute();
    return role.GetRoleBattleCnt();
}

/// The item ids that the furnace's recipes ask for, up to its top level, so that they are not dismantled.
std::set<int32_t> FurnaceNeeds() {
    std::set<int32_t> needs;
    for (const auto* recipe : Pages::Drug::Listed(Pages::Drug::kTopLevel)) {
        for (const std::string& cell : Pages::Drug::Cells(*recipe)) {
            // A cell's first field is the item id. Empty cells are passed over, since they have no
            // id to read.
            if (!cell.empty()) needs.insert(PlanTable::Cell(cell).Int(0));
        }
    }
    return needs;
}

/// Wears the piece on the position when the combat power gains by it, else leaves things as they were. True when it
/// is worn.
bool TryWear(DataBase::RoleData& role, int32_t pos, const Data::GameItem& piece) {
    namespace Equipment = Pages::Equipment;
    // The trial is made on the role itself: measure, wear, measure again, and undo when nothing is
    // gained. Every way out that returns false must therefore put back what the taps changed.
    const int64_t before = CombatPower(role);
    // Fetched before the first tap, because afterwards the position no longer tells what it held,
    // and the undo needs it.
    const auto worn = Equipment::WornOn(role, pos);
    auto placed = Equipment::TapPosition(role, pos, piece.Uid, piece.ItemId);
    bool tookOff = false;
    if (placed.refusal && placed.refusal == Equipment::kSameKindText && worn && worn->ItemId == piece.ItemId) {
        // A better piece of the same item: the worn one comes off first.
        Equipment::TapPosition(role, pos, worn->Uid, worn->ItemId);
        tookOff = true;
        placed = Equipment::TapPosition(role, pos, piece.Uid, piece.ItemId);
    }
    if (placed.refusal) {
        // Still refused with the position cleared, so the old piece goes back on.
        if (tookOff) Equipment::TapPosition(role, pos, worn->Uid, worn->ItemId);
        return false;
    }
    // An equal power is no gain: the swap is undone, so that two pieces of the same worth do not
    // change places on every call.
    if (CombatPower(role) > before) return true;
    // When the new piece pushed another out, tapping the old one puts it back in its place.
    // Otherwise tapping the new piece again takes it off, and the old one follows if it was
    // removed by hand above.
    if (placed.replaced != 0) {
        Equipment::TapPosition(role, pos, worn->Uid, worn->ItemId);
    } else {
        Equipment::TapPosition(role, pos, piece.Uid, piece.ItemId);
        if (tookOff) Equipment::TapPosition(role, pos, worn->Uid, worn->ItemId);
    }
    return false;
}

/// What the next level of every building asks for and the bag lacks, with what it takes to make it, the raises of
/// the lowest buildings first.
std::vector<int32_t> Shortages(const DataBase::RoleData& role) {
    namespace Manor = Pages::Manor;
    std::vector<const Manor::Building*> order;
    order.reserve(std::size(Manor::buildIdName));
    for (const auto& building : Manor::buildIdName) order.push_back(&building);
    // The sort is stable, so buildings of the same level keep the order of the table and the
    // result does not waver between calls.
    std::ranges::stable_sort(order, {}, [&](const auto* building) { return Manor::Level(role, building->id); });
    std::vector<int32_t> short_of;
    // A cell gives an item id and a count, and `times` multiplies the count: a cell asking for 3
    // with 50 batches ahead is short while the bag holds fewer than 150. The lambda is handed to
    // itself as `self`, since it cannot name itself in its own body.
    const auto want = [&](const std::vector<std::string>& cells, int64_t times, auto& self) -> void {
        for (const std::string& text : cells) {
            const PlanTable::Cell cell(text);
            const int32_t item = cell.Int(0);
            if (item == DataBase::goldId || role.GetItemCountByItemId(item) >= cell.Long(1) * times) continue;
            // An item keeps its first, most urgent place. As it is listed before its inputs are
            // looked at, recipes that lead back to each other come to an end here.
            if (std::ranges::find(short_of, item) != short_of.end()) continue;
            short_of.push_back(item);
            // Its own inputs, enough for a good many batches.
            constexpr int64_t kBatchesAhead = 50;
            if (const auto* made = ConfigManager::GetConfigById<PlanTable::Create>(item)) {
                self(made->ItemNeed, kBatchesAhead, self);
            }
        }
    };
    for (const auto* building : order) {
        if (const auto* next = Manor::NextRow(role, building->id)) want(next->ItemNeed, 1, want);
    }
    return short_of;
}

/// The servants go to the products that the raises are short of, in that order, as many as each takes; the rest
/// spread one at a time over the other products. A product keeps its servants when its share does not change.
void PlaceServants(DataBase::RoleData& role) {
    namespace Manor = Pages::Manor;
    struct Place {
        int32_t building;
        const PlanTable::Create* product;
        int32_t wanted = 0;
    };
    std::vector<Place> places;
    for (const auto& building : Manor::buildIdName) {
        for (const auto* product : Manor::Products(role, building.id)) places.push_back({building.id, product});
    }
    // The plan is made afresh from all servants, not only the idle ones, and is compared with the
    // present placing at the end.
    int32_t free = Manor::GetWorkUseAndTotal(role).second;
    for (const int32_t item : Shortages(role)) {
        for (Place& place : places) {
            if (place.product->Id != item || free <= 0) continue;
            // The most urgent product is filled first: with 7 free and a limit of 5 at each place,
            // the first gets 5, the second 2 and later ones none.
            place.wanted = std::min(free, Manor::WorkerLimit(role, place.building));
            free -= place.wanted;
        }
    }
    // Each pass gives one servant to every place that has room, so 4 servants over 3 open places
    // end as 2, 1 and 1. A pass that places none means that all are full, and ends the loop with
    // servants left over.
    for (bool placed = true; placed && free > 0;) {
        placed = false;
        for (Place& place : places) {
            if (free <= 0 || place.wanted >= Manor::WorkerLimit(role, place.building)) continue;
            ++place.wanted, --free, placed = true;
        }
    }
    // Fewer first, so that the servants they free are there for the others.
    for (const bool fewer : {true, false}) {
        for (const Place& place : places) {
            const int32_t now = Manor::Servants(role, place.product->Id);
            if (now != place.wanted && (place.wanted < now) == fewer) {
                Manor::SetServants(role, place.building, place.product->Id, place.wanted);
            }
        }
    }
}

}  // namespace

void UseItems(DataBase::RoleData& role, int64_t nowMills) {
    namespace Package = Pages::Package;
    const bool pillWorking = role.DrugBuff && role.DrugBuff->EndMills > nowMills;
    // `pillWorking` is settled before the loop and does not see a pill taken in it, so this flag
    // keeps the call to one pill. When taking one fails it stays false and the next pill is tried.
    bool pillTaken = false;
    for (const auto& item : Package::SortedBag(role)) {
        const auto* row = ConfigManager::GetConfigById<PlanTable::Item>(item->ItemId);
        if (!row) continue;
        switch (Package::ActionOf(role, *item, *row)) {
            case Package::Action::Learn: Package::Learn(role, item->Uid, item->ItemId); break;
            case Package::Action::Pill:
                if (!pillWorking && !pillTaken) pillTaken = Package::TakePill(role, item->Uid, item->ItemId, nowMills);
                break;
            default: break;
        }
    }
}

void WearBest(DataBase::RoleData& role) {
    namespace Equipment = Pages::Equipment;
    // The best piece of each item is the one worth trying: the most stars, then the highest strengthening.
    ItemList candidates;
    for (const auto& piece : Equipment::SortedEquipment(role)) {
        if (Pages::Package::IsWorn(role, piece->Uid)) continue;
        auto same = std::ranges::find(candidates, piece->ItemId, [](const auto& kept) { return kept->ItemId; });
        if (same == candidates.end()) {
            // Stars are compared first and strengthening only between equals: 3 stars at level 0
            // beat 2 stars at level 9. On a full tie the piece met first stays.
            candidates.push_back(piece);
        } else if (std::tie(piece->Star, piece->StrengthLevel) > std::tie((*same)->Star, (*same)->StrengthLevel)) {
            *same = piece;
        }
    }
    for (const auto& piece : candidates) {
        for (const int32_t pos : kPositions) {
            // Stops at the first position that took the piece, so that it is not tapped again
            // while worn.
            if (Pages::Package::IsWorn(role, piece->Uid)) break;
            TryWear(role, pos, *piece);
        }
    }

    // What is left is worth less than what is worn; the furnace's materials stay for it.
    const std::set<int32_t> kept = FurnaceNeeds();
    std::vector<Pages::Dismantle::Ticked> ticked;
    // Asked for only after the fitting above, so that pieces that have just been put on or pushed
    // out are judged by where they are now.
    for (const auto& piece : Pages::Dismantle::Candidates(role)) {
        if (!kept.contains(piece->ItemId)) ticked.emplace_back(piece->Uid, piece->ItemId);
    }
    if (!ticked.empty()) Pages::Dismantle::TakeParts(role, ticked);
}

void StrengthenEquipment(DataBase::RoleData& role) {
    namespace Equipment = Pages::Equipment;
    // The manor's next raises may ask for metals too: those stay for them.
    std::set<int32_t> kept;
    for (const auto& building : Pages::Manor::buildIdName) {
        const auto* next = Pages::Manor::NextRow(role, building.id);
        for (const std::string& cell : next ? next->ItemNeed : PlanTable::TextList{}) {
            kept.insert(PlanTable::Cell(cell).Int(0));
        }
    }
    for (const auto& metal : Equipment::Metals(role)) {
        if (kept.contains(metal->ItemId)) continue;
        // Looked for again for every metal, because each strengthening may change which piece is
        // lowest. Pieces of the same level go by the order of the positions.
        std::shared_ptr<Data::GameItem> lowest;
        for (const int32_t pos : kPositions) {
            const auto worn = Equipment::WornOn(role, pos);
            if (!worn || Equipment::CheckStrengthen(worn->Uid, worn->ItemId)) continue;
            if (!lowest || worn->StrengthLevel < lowest->StrengthLevel) lowest = worn;
        }
        // The check does not depend on the metal, so when no worn piece can be strengthened the
        // remaining metals would find none either.
        if (!lowest) return;
        Equipment::Strengthen(role, lowest->Uid, lowest->ItemId, metal->Uid, metal->ItemId);
    }
}

void TendSkills(DataBase::RoleData& role) {
    namespace Skills = Pages::Skills;
    // The skills worth most fight: the most stars first, then those that strike the most at once, then the
    // strongest; any other skill or normal attack makes way for them.
    auto listed = Skills::ListedSkills(role);
    const auto worth = [](const auto& skill) {
        const auto* row = ConfigManager::GetConfigById<PlanTable::Skill>(skill->SkillId);
        return std::tuple(row ? row->Stars : 0, row ? row->SkillDmgCnt : 0, skill->Level);
    };
    // Descending order over the whole tuple, stable for equals. A skill without a row in the table
    // counts as having no stars and no strikes, and so sinks to the end.
    std::ranges::stable_sort(listed, std::greater<>(), worth);
    if (listed.size() > static_cast<size_t>(Skills::kPositions)) listed.resize(Skills::kPositions);
    const auto isChosen = [&](int32_t skillId) {
        return std::ranges::any_of(listed, [&](const auto& skill) { return skill->SkillId == skillId; });
    };
    for (const auto& skill : listed) {
        // A chosen skill that already has a position keeps it, so the order of worth decides who
        // fights, not where.
        const bool slotted =
            std::ranges::any_of(role.PosSkillList, [&](const auto& entry) { return entry.second == skill->SkillId; });
        if (slotted) continue;
        for (int32_t pos = 1; pos <= Skills::kPositions; ++pos) {
            const auto* held = role.PosSkillList.Find(pos);
            if (!held || !isChosen(*held)) {
                Skills::TapPosition(role, pos, skill->SkillId);
                break;
            }
        }
    }
    for (const auto& stack : Skills::Materials(role)) {
        const Data::GameSkill* lowest = nullptr;
        // Only skills in a position are strengthened, the lowest first. The search is repeated for
        // each stack, and the bare pointer it finds is used only until the next one.
        for (const auto& [pos, skillId] : role.PosSkillList) {
            const auto* skill = role.RoleSkills.Find(skillId);
            if (!skill || !*skill || Skills::CheckStrengthen(role, skillId)) continue;
            if (!lowest || (*skill)->Level < lowest->Level) lowest = skill->get();
        }
        if (!lowest) return;
        Skills::Strengthen(role, lowest->SkillId, stack->Uid, stack->ItemId);
    }
}

void TendTraining(DataBase::RoleData& role, int64_t nowSec) {
    namespace Training = Pages::Training;
    const PlanTable::LianGong* lowest = nullptr;
    int32_t lowestLevel = 0;
    for (const auto& group : Training::Groups()) {
        for (const auto* kind : group.rows) {
            // Unlocking comes before the lookup, so that a kind opened just now can be selected in
            // the same call.
            if (!Training::CheckUnlock(role, *kind, group.rows)) Training::Unlock(role, *kind, group.rows);
            const auto* info = Training::Info(role, kind->Id);
            if (!info || info->Level >= Training::TopLevel()) continue;
            // Taking the lowest level raises the kinds evenly; between equals the first one met
            // wins. Kinds at the top level were passed over above, so `lowest` stays null when all
            // are done.
            if (!lowest || info->Level < lowestLevel) lowest = kind, lowestLevel = info->Level;
        }
    }
    // Selects only on a change, so that a training already under way is not started again with a
    // new time.
    if (lowest && lowest != Training::Selected(role)) Training::Select(role, lowest->Id, nowSec);
}

void TendMeridians(DataBase::RoleData& role) {
    namespace Meridians = Pages::Meridians;
    // Each pass adds at most one point to each group, the first that is accepted, which spreads
    // the points over the groups instead of filling one. The loop ends with a pass in which every
    // point was refused.
    for (bool added = true; added;) {
        added = false;
        for (int32_t group = 1; group <= Meridians::kGroups; ++group) {
            for (const auto* point : Meridians::GroupOf(group)) {
                if (Meridians::AddPoint(role, *point)) {
                    added = true;
                    break;
                }
            }
        }
    }
}

void TendManor(DataBase::RoleData& role, int64_t nowSec) {
    namespace Manor = Pages::Manor;
    // Production is brought up to date first, so that its goods can pay for the raises. The
    // servants are placed last, because what they should make depends on the levels the raises
    // leave behind.
    Manor::Produce(role, nowSec);
    for (bool raised = true; raised;) {
        raised = false;
        const Manor::Building* lowest = nullptr;
        for (const auto& building : Manor::buildIdName) {
            if (Manor::CheckRaise(role, building.id)) continue;
            // With levels 3, 1 and 2, all of them affordable, the second building is raised first;
            // the search then starts over with what is left in the bag.
            if (!lowest || Manor::Level(role, building.id) < Manor::Level(role, lowest->id)) lowest = &building;
        }
        if (lowest) raised = Manor::Raise(role, lowest->id);
    }
    PlaceServants(role);
}

void TendAlchemy(DataBase::RoleData& role, int64_t nowSec) {
    namespace Drug = Pages::Drug;
    // Comes before the test for a running brew, so that one that is due can make way for the next
    // in the same call.
    Drug::CollectIfDue(role, nowSec);
    while (!Drug::CheckUpgrade(role)) {
        // Without this way out, an upgrade that fails although its check passed would loop for
        // ever.
        if (!Drug::Upgrade(role)) break;
    }
    if (Drug::Running(role)) return;
    const auto recipes = Drug::Listed(role.LianDanLuLevel);
    // Walks the recipes from the last listed to the first and tries both batch sizes on each, so a
    // single batch of a later recipe is preferred to five of an earlier one.
    for (auto recipe = recipes.rbegin(); recipe != recipes.rend(); ++recipe) {
        for (const int32_t rate : kBrewRates) {
            if (!Drug::CheckBrew(role, **recipe, rate)) {
                Drug::StartBrew(role, **recipe, rate, nowSec);
                return;
            }
        }
    }
}

bool ChooseStage(DataBase::RoleData& role) {
    const PlanTable::GameMap* furthest = nullptr;
    for (const auto* stage : ConfigManager::GetConfigList<PlanTable::GameMap>()) {
        // Each match replaces the one before, so the last in the list wins. That is the furthest
        // stage as long as the list runs by rising id.
        if (stage->Id > role.CurMap && !Pages::Map::CheckTravel(role, *stage)) furthest = stage;
    }
    // False means that no later stage can be reached yet, and the character stays where it is.
    if (!furthest) return false;
    Pages::Map::Travel(role, *furthest);
    return true;
}

// The order matters: skills learned from the bag can be given a position below, pieces are chosen
// before metals are spent on them, and the manor is raised before the furnace takes materials from
// the same bag. `UseItems` counts in milliseconds, the other timed steps in seconds.
void Tend(DataBase::RoleData& role, int64_t nowSec) {
    constexpr int64_t kMillsPerSecond = 1000;
    UseItems(role, nowSec * kMillsPerSecond);
    WearBest(role);
    StrengthenEquipment(role);
    TendSkills(role);
    TendTraining(role, nowSec);
    TendMeridians(role);
    TendManor(role, nowSec);
    TendAlchemy(role, nowSec);
    ChooseStage(role);
}

}  // namespace playthrough::policy
