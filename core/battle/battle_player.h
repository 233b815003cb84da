#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/config/rows.h"
#include "net/records/role_data.h"

namespace battle {

class BattleManager;
class Role;

/// What the battle asks of the player's rules. The player store implements it; the battle reads and changes the
/// live record in place through `Record` and goes through the rest for every rule that is not its own.
class BattlePlayer {
public:
    virtual ~BattlePlayer() = default;

    /// The live record. It may be replaced between calls (a login), so hold no reference across them.
    virtual Data::RoleData& Record() = 0;
    /// The player's attribute total from every source, computed afresh.
    virtual Data::Attribute RoleAttribute() = 0;

    /// May raise the player's level, which refreshes the main fighter (BattleManager::FlashMainRoleState).
    virtual void AddExp(int64_t exp) = 0;
    /// Bag records for `count` of an item: one stack, or one record for each piece of equipment.
    virtual std::vector<std::shared_ptr<Data::GameItem>> NewGameItem(int32_t item_id, int64_t count) = 0;
    /// Bag records for "item id#count" cells.
    virtual std::vector<std::shared_ptr<Data::GameItem>> GetItemList(const PlanTable::TextList& cells) = 0;
    /// Into the bag, with the flying icons when `show`.
    virtual void AddItemToPackage(const std::vector<std::shared_ptr<Data::GameItem>>& items, bool show) = 0;

    /// A kill of a monster: its kill count, atlas points and the kill achievement.
    virtual void CountKill(int32_t monster_id) = 0;
    virtual bool CheckMapPass(int32_t map) = 0;
    /// Marks the stage cleared.
    virtual void NewEnterMap(int32_t map) = 0;
    virtual void Save() = 0;
    /// The offline-earnings check.
    virtual void OfflineRewardGiven() = 0;
    /// The main fighter came, or went (null).
    virtual void MainFighterChanged(BattleManager* /*manager*/, Role* /*main*/) {}
};

}  // namespace battle
