/*
 * Connects the battle with the player's record in both directions. BattleRules forwards the
 * battle's requests to the store, while BattleMainFighter passes refreshes and level-ups on to the
 * battle manager.
 */
#include "core/player/battle_rules.h"

#include "core/battle/battle_manager.h"
#include "core/player/offline_earnings.h"
#include "core/player/role_data.h"

namespace Player {

// The reference is to the live record. The store can put another record in its place, so fetch it
// anew instead of keeping it.
Data::RoleData& BattleRules::Record() {
    return DataBase::GetRoleData();
}

// Rebuilds the whole total on each call and returns a copy, so the battle can change its own
// without touching the kept one.
Data::Attribute BattleRules::RoleAttribute() {
    return *DataBase::GetRoleData().GetRoleAttribute();
}

void BattleRules::AddExp(int64_t exp) {
    DataBase::GetRoleData().AddExp(exp);
}

std::vector<std::shared_ptr<Data::GameItem>> BattleRules::NewGameItem(int32_t item_id, int64_t count) {
    return DataBase::NewGameItem(item_id, count);
}

std::vector<std::shared_ptr<Data::GameItem>> BattleRules::GetItemList(const PlanTable::TextList& cells) {
    return Extend::GetItemList(cells);
}

void BattleRules::AddItemToPackage(const std::vector<std::shared_ptr<Data::GameItem>>& items, bool show) {
    DataBase::GetRoleData().AddItemToPackage(items, show);
}

void BattleRules::CountKill(int32_t monster_id) {
    DataBase::RoleData& role = DataBase::GetRoleData();
    role.AddMapPoint(monster_id);
    role.CompleteAchievement(DataBase::RoleData::AchievenmentType::KillMon, 1, std::to_string(monster_id));
}

bool BattleRules::CheckMapPass(int32_t map) {
    return DataBase::GetRoleData().CheckMapPass(map);
}

void BattleRules::NewEnterMap(int32_t map) {
    DataBase::GetRoleData().NewEnterMap(map);
}

void BattleRules::Save() {
    DataBase::Save();
}

void BattleRules::OfflineRewardGiven() {
    Offline::CheckOfflineEarnings();
}

void BattleMainFighter::FlashMainRoleAttribute(bool fullBlood) {
    // Without a battle manager there is no fighter to refresh, and the call does nothing.
    if (auto* manager = battle::BattleManager::GetInstance()) manager->FlashMainRoleState(fullBlood);
}

void BattleMainFighter::LevelUp() {
    if (auto* manager = battle::BattleManager::GetInstance()) manager->MainRoleLevelUp();
}

}  // namespace Player
