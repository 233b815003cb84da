/*
 * Decides what the furnace may brew and carries it out on the role record. A recipe's text cells
 * become needs summed per item, which are compared with what the role can spare. StartBrew pays
 * them and writes the output list and the end time; Collect empties the list and grants it. A
 * non-empty output list is the one sign of a running brew. The Check functions return a refusal
 * text or nothing and leave the record alone, and StartBrew and Upgrade repeat theirs before
 * paying.
 */
#include "pages/alchemy/drug_rules.h"
#include "pages/items/item_row.h"

#include <algorithm>

#include "core/config/cell.h"
#include "core/config/config_manager.h"
#include "foundation/saturating.h"

namespace Pages::Drug {

namespace {

using PlanTable::ConfigManager;

// An id without a table row counts as no equipment and is therefore treated as a stack.
bool IsEquipment(int32_t id) {
    const auto* row = ItemRow(id);
    return row && Extend::IsEquip(static_cast<Data::ItemType>(row->ItemType));
}

// The map leads from position to uid, so its values have to be searched.
bool Worn(const DataBase::RoleData& role, int64_t uid) {
    return std::ranges::any_of(role.OnPosWeapon, [uid](const auto& worn) { return worn.second == uid; });
}

/// The pieces of the item that a recipe may take, the cheapest first: lowest star, then lowest level, then bag order.
ItemList SparePieces(const DataBase::RoleData& role, int32_t itemId) {
    ItemList pieces;
    for (const auto& [uid, item] : role.Package) {
        if (item && item->ItemId == itemId && item->Count > 0 && !item->Locked && !Worn(role, uid)) {
            pieces.push_back(item);
        }
    }
    // Pieces of star 2 level 0, star 1 level 9 and star 1 level 3 come out as 1/3, 1/9, 2/0. The
    // sort is stable, which keeps equal pieces in bag order.
    std::ranges::stable_sort(pieces, [](const auto& a, const auto& b) {
        return std::tie(a->Star, a->StrengthLevel) < std::tie(b->Star, b->StrengthLevel);
    });
    return pieces;
}

using Counts = std::vector<std::pair<int32_t, int64_t>>;

/// The cells "item id#count" times `rate`, summed per item id in the order of first mention; other cells are skipped.
Counts SumCells(const std::vector<std::string>& cells, int32_t rate) {
    // "5#2", "7#1" and "5#3" at rate 5 give 25 of item 5 and 5 of item 7.
    Counts sums;
    for (const std::string& text : cells) {
        const PlanTable::Cell cell(text);
        if (cell.size() != 2) continue;
        // A product too large stays at the limit and so reads as a need nobody covers; wrapped to
        // a negative number it would be covered by any bag.
        const int64_t count = SaturatingMultiply(cell.Long(1), static_cast<int64_t>(rate));
        // Cells of the same item must be merged because HoldsAll tests each need alone. Two cells
        // of 3 would both pass with 4 held, although 6 are needed.
        auto entry = std::ranges::find(sums, cell.Int(0), &Counts::value_type::first);
        if (entry == sums.end()) {
            sums.emplace_back(cell.Int(0), count);
        } else {
            entry->second = SaturatingAdd(entry->second, count);
        }
    }
    return sums;
}

bool HoldsAll(const DataBase::RoleData& role, const Counts& needs);

}  // namespace

std::vector<std::string> Cells(const PlanTable::Synthesis& recipe) {
    return {recipe.need1, recipe.need2, recipe.need3};
}

std::vector<const PlanTable::Synthesis*> Listed(int32_t level) {
    std::vector<const PlanTable::Synthesis*> listed;
    for (const auto* recipe : ConfigManager::GetConfigList<PlanTable::Synthesis>()) {
        if (recipe->Needlevel <= level) listed.push_back(recipe);
    }
    return listed;
}

// An item must be goods by its own record and belong to the material team by its table row; one
// without a row is left out.
ItemList Materials(const DataBase::RoleData& role) {
    ItemList materials;
    for (const auto& [uid, item] : role.Package) {
        if (!item || item->ItemType != Data::ItemType::Goods) continue;
        const auto* row = ItemRow(item->ItemId);
        if (row && row->TypeTeam == kMaterialTeam) materials.push_back(item);
    }
    return materials;
}

std::vector<std::pair<int32_t, int64_t>> Needs(const PlanTable::Synthesis& recipe, int32_t rate) {
    return SumCells(Cells(recipe), rate);
}

int64_t Usable(const DataBase::RoleData& role, int32_t itemId) {
    // The currencies are counters of the role, not entries of the bag, so they are answered before
    // the bag is searched.
    if (itemId == DataBase::diamondId) return role.DiamondCnt;
    if (itemId == DataBase::goldId) return role.GoldCnt;
    // Each spare piece counts as one, which matches StartBrew removing one bag entry per piece
    // needed.
    if (IsEquipment(itemId)) return static_cast<int64_t>(SparePieces(role, itemId).size());
    // A stack lies in the bag under its item id, so the id serves as the key. Equipment has a uid
    // for each piece and has to be searched for above.
    const auto* stack = role.Package.Find(itemId);
    return stack && *stack ? (*stack)->Count : 0;
}

bool Covered(const DataBase::RoleData& role, const PlanTable::Synthesis& recipe, int32_t rate) {
    return HoldsAll(role, Needs(recipe, rate));
}

namespace {

// With no needs at all the answer is true.
bool HoldsAll(const DataBase::RoleData& role, const Counts& needs) {
    return std::ranges::all_of(needs, [&](const auto& need) { return Usable(role, need.first) >= need.second; });
}

}  // namespace

bool Running(const DataBase::RoleData& role) {
    return !role.LianDanGive.empty();
}

// Five copies of an output that two recipes give, in 60 and in 90 seconds, make 5 × 90 = 450
// seconds.
std::optional<int64_t> Length(const DataBase::RoleData& role) {
    if (!Running(role)) return std::nullopt;
    // The record keeps only the output, a copy per batch; of recipes giving the same, the longest never cuts a brew
    // short.
    std::optional<int64_t> perBatch;
    for (const auto* recipe : ConfigManager::GetConfigList<PlanTable::Synthesis>()) {
        if (recipe->Item == role.LianDanGive.front()) perBatch = std::max<int64_t>(perBatch.value_or(0), recipe->Times);
    }
    // Without a recipe for the output the length is unknown, and KeepEndInReach then leaves the
    // stored end as it is.
    if (!perBatch) return std::nullopt;
    return SaturatingMultiply(*perBatch, static_cast<int64_t>(role.LianDanGive.size()));
}

// At 1000 with a length of 450 the latest end is 1450: a stored 2000 becomes 1450, while 1300
// stays.
bool KeepEndInReach(DataBase::RoleData& role, int64_t nowSec) {
    const auto length = Length(role);
    if (!length) return false;
    const int64_t latest = SaturatingAdd(nowSec, *length);
    if (role.LianDanTimeMillsEnds <= latest) return false;
    role.LianDanTimeMillsEnds = latest;
    return true;
}

int64_t Remaining(const DataBase::RoleData& role, int64_t nowSec) {
    return role.LianDanTimeMillsEnds - nowSec;
}

std::optional<std::string> CheckBrew(const DataBase::RoleData& role, const PlanTable::Synthesis& recipe, int32_t rate) {
    // Tested first, so a player who is short of materials during a brew is told of the materials.
    if (!Covered(role, recipe, rate)) return std::string(kShortText);
    if (Running(role)) return std::string(kRunningText);
    return std::nullopt;
}

std::optional<int64_t> StartBrew(DataBase::RoleData& role, const PlanTable::Synthesis& recipe, int32_t rate,
                                 int64_t nowSec) {
    // Everything is checked before the first item is taken, since nothing below gives materials
    // back.
    if (rate < 1 || CheckBrew(role, recipe, rate)) return std::nullopt;
    for (const auto& [itemId, count] : Needs(recipe, rate)) {
        if (!IsEquipment(itemId)) {
            DataBase::TakeItemFromPackage(itemId, count);
            continue;
        }
        // The list is a copy gathered before anything is erased, so removing entries from the bag
        // does not disturb the walk. It applies the same filter that Usable counted with, so the
        // pieces suffice.
        const ItemList pieces = SparePieces(role, itemId);
        for (size_t at = 0; at < pieces.size() && std::cmp_less(at, count); ++at) role.Package.erase(pieces[at]->Uid);
    }
    // One copy per batch. Length multiplies by the number of copies, so the list has to keep
    // exactly this form.
    role.LianDanGive.assign(static_cast<size_t>(rate), recipe.Item);
    const int64_t seconds = SaturatingMultiply(static_cast<int64_t>(rate), static_cast<int64_t>(recipe.Times));
    // Held in seconds, whatever the field's name suggests. Five batches of 90 seconds started at
    // 1000 end at 1450.
    role.LianDanTimeMillsEnds = SaturatingAdd(nowSec, seconds);
    return seconds;
}

ItemList Collect(DataBase::RoleData& role) {
    if (!Running(role)) return {};
    // Emptied first: whatever the grant sets off finds no brew left to collect again.
    const std::vector<std::string> output = std::exchange(role.LianDanGive, {});
    ItemList items = Extend::GetItemList(output);
    role.AddItemToPackage(Extend::Copies(items), true);
    return items;
}

ItemList CollectIfDue(DataBase::RoleData& role, int64_t nowSec) {
    // Does nothing when no brew runs, so it may come before that test. It has to precede
    // Remaining, which reads the end it may move.
    KeepEndInReach(role, nowSec);
    if (!Running(role) || Remaining(role, nowSec) > 0) return {};
    return Collect(role);
}

std::optional<std::string> CheckFinish(const DataBase::RoleData& role, const Data::AdFlashTimeData& counters) {
    if (!Running(role)) return std::string(kNoBrewText);
    // After 9 finishes a tenth is still allowed; after 10 the answer is a refusal.
    if (counters.DrugFastTimes >= kFinishesADay) return std::string(kNoFinishText);
    return std::nullopt;
}

BrewMark MarkOf(const DataBase::RoleData& role) {
    return {.end = role.LianDanTimeMillsEnds, .output = role.LianDanGive};
}

ItemList Finish(DataBase::RoleData& role, Data::AdFlashTimeData& counters, const BrewMark& mark) {
    // Both the end and the output must match, so a different brew that happens to end in the same
    // second is told apart too. The day's limit is not asked here; CheckFinish did so before the
    // advert was shown.
    if (!Running(role) || role.LianDanTimeMillsEnds != mark.end || role.LianDanGive != mark.output) return {};
    ++counters.DrugFastTimes;
    return Collect(role);
}

// The top is reached where the table has no row for the level above.
const PlanTable::SynthesisLevel* NextLevel(const DataBase::RoleData& role) {
    return ConfigManager::GetConfigById<PlanTable::SynthesisLevel>(role.LianDanLuLevel + 1);
}

std::optional<std::string> CheckUpgrade(const DataBase::RoleData& role) {
    const auto* next = NextLevel(role);
    if (!next) return std::string(kTopLevelText);
    if (!HoldsAll(role, SumCells(next->ItemNeed, 1))) return std::string(kUpgradeShortText);
    return std::nullopt;
}

bool Upgrade(DataBase::RoleData& role) {
    if (CheckUpgrade(role)) return false;
    // CheckUpgrade has passed, so the row exists. The price is read before the level rises;
    // afterwards NextLevel would give the price of the level after it.
    DataBase::TakeItemFromPackage(NextLevel(role)->ItemNeed);
    ++role.LianDanLuLevel;
    return true;
}

}  // namespace Pages::Drug
