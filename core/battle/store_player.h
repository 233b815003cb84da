#pragma once

#include "core/battle/battle_player.h"
#include "core/player/player_links.h"

namespace battle {

/// The battle on the player store: the live record, its rules, and the link through which a level-up or a change of
/// equipment refreshes the main fighter. Tools that drive the battle on their own derive from it and change only
/// what they must.
class StorePlayer : public BattlePlayer {
public:
    StorePlayer() = default;
    StorePlayer(const StorePlayer&) = delete;
    StorePlayer& operator=(const StorePlayer&) = delete;
    ~StorePlayer() override;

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
    void MainFighterChanged(BattleManager* manager, Role* main) override;

private:
    class Link final : public Player::MainFighter {
    public:
        void FlashMainRoleAttribute(bool fullBlood) override;
        void LevelUp() override;

        BattleManager* manager = nullptr;
    };

    Link link_;
};

}  // namespace battle
