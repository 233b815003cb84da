/*
 * Answers the storage box page from the config tables and the player's record, holding no state of
 * its own. Entries pairs each collection row with its catalogue item, and StateOf and Candidates
 * look such a pair up in the record. HandIn is the one function that writes: it moves a single
 * piece from the bag into BoxEquipCollection, keyed by row id, which StateOf and CollectedCount
 * then read.
 */
#include "pages/storage_box/storage_box_rules.h"

#include <memory>

#include "core/config/config_manager.h"
#include "core/player/player_links.h"
#include "pages/grid_rows.h"

namespace Pages::StorageBox {

namespace {

using PlanTable::ConfigManager;

}  // namespace

std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    for (const PlanTable::EquipShow* row : ConfigManager::GetConfigList<PlanTable::EquipShow>()) {
        // The row's key is its item's id; names repeat in the catalogue and one row's name is nobody's.
        entries.push_back({row, ConfigManager::GetConfigById<PlanTable::Item>(row->Id)});
    }
    return entries;
}

int32_t GridRows(size_t entries) {
    return Pages::GridRows(entries, kSlotsPerRow);
}

SlotState StateOf(const DataBase::RoleData& role, const Entry& entry) {
    // A pair without its item reads as neither collected nor owned, so it shows no icon and takes
    // no tap.
    if (!entry.row || !entry.item) return {};
    return {.collected = role.BoxEquipCollection.contains(entry.row->Id),
            .owned = role.HaveItemByItemId(entry.item->Id)};
}

ItemList Candidates(const DataBase::RoleData& role, const Entry& entry) {
    if (!entry.item) return {};
    return role.GetItemByItemId(entry.item->Id);
}

bool HandIn(DataBase::RoleData& role, int32_t rowId, int64_t uid) {
    const auto* row = ConfigManager::GetConfigById<PlanTable::EquipShow>(rowId);
    const auto* found = role.Package.Find(uid);
    if (!row || !found || !*found) return false;
    const std::shared_ptr<Data::GameItem> held = *found;
    if (held->ItemId != row->Id || held->Count <= 0) return false;

    // The box keeps its own record: the stack in the bag goes on counting down without it.
    auto kept = std::make_shared<Data::GameItem>(*held);
    // From a stack of 5, this copy records 1 while the bag is left with 4.
    kept->Count = 1;
    for (auto slot = role.OnPosWeapon.begin(); slot != role.OnPosWeapon.end(); ++slot) {
        if (slot->second == uid) {
            role.OnPosWeapon.erase(slot);
            break;
        }
    }
    DataBase::TakeItemFromPackage(uid, 1);
    role.BoxEquipCollection[rowId] = std::move(kept);
    role.CountCollections();
    // Computed only after the collection holds the piece, so that the new total can count it.
    role.GetRoleAttribute();
    if (auto* fighter = Player::PlayerLinks::mainFighter) fighter->FlashMainRoleAttribute(false);
    return true;
}

int32_t CollectedCount(const DataBase::RoleData& role) {
    return static_cast<int32_t>(role.BoxEquipCollection.size());
}

}  // namespace Pages::StorageBox
