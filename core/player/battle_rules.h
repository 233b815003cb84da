#pragma once

#include "core/battle/battle_player.h"
#include "core/player/player_links.h"

namespace Player {

/// The player's rules as the battle asks for them, on the live record of the store.
class BattleRules final : public battle::BattlePlayer {
public:
    Data::RoleData& Record() override;
    Data::Attribute RoleAttribute() override;
    void AddExp(int64_t exp) override;
    std::vector<std::shared_ptr<Data::GameItem>> NewGameItem(int32_t item_id, int64_t count) override;
    std::vector<std::shared_ptr<Data::GameItem>> GetItemList(const PlanTable::TextList& cells) override;
    void AddItemToPackage(const std::vector<std::shared_ptr<Data::GameItem>>& items, bool show) override;
    void CountKill(int32_t monster_id) override;
    bool CheckMapPass(int32_t map) override;
    void NewEnterMap(int32_t map) override;
    void Save() override;
    void OfflineRewardGiven() override;
};

/// Lets the player's rules refresh the battle's main fighter, while the battle has one.
class BattleMainFighter final : public MainFighter {
public:
    void FlashMainRoleAttribute(bool fullBlood) override;
    void LevelUp() override;
};

}  // namespace Player
