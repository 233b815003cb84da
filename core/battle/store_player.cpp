/*
 * Joins the battle to the player store in both directions. Calls from the battle go on to the live
 * record, the item functions and the save; calls back from the store reach the battle through
 * link_, which MainFighterChanged puts into PlayerLinks and takes out again.
 */
#include "core/battle/store_player.h"

#include <string>

#include "core/battle/battle_manager.h"
#include "core/player/data_base.h"
#include "core/player/offline_earnings.h"
#include "core/player/role_data.h"

namespace battle {

StorePlayer::~StorePlayer() {
    // Another StorePlayer may have registered since, and its link must stay.
    if (Player::PlayerLinks::mainFighter == &link_) Player::PlayerLinks::mainFighter = nullptr;
}

Data::RoleData& StorePlayer::Record() {
    return DataBase::GetRoleData();
}

Data::Attribute StorePlayer::RoleAttribute() {
    // Returned by value, so the fighter keeps its own copy until the next refresh.
    return *DataBase::GetRoleData().GetRoleAttribute();
}

void StorePlayer::AddExp(int64_t exp) {
    DataBase::GetRoleData().AddExp(exp);
}

std::vector<std::shared_ptr<Data::GameItem>> StorePlayer::NewGameItem(int32_t item_id, int64_t count) {
    return DataBase::NewGameItem(item_id, count);
}

std::vector<std::shared_ptr<Data::GameItem>> StorePlayer::GetItemList(const PlanTable::TextList& cells) {
    return Extend::GetItemList(cells);
}

void StorePlayer::AddItemToPackage(const std::vector<std::shared_ptr<Data::GameItem>>& items, bool show) {
    DataBase::GetRoleData().AddItemToPackage(items, show);
}

void StorePlayer::CountKill(int32_t monster_id) {
    DataBase::RoleData& role = DataBase::GetRoleData();
    // One kill counts twice: toward map points and toward the achievement for this monster id.
    role.AddMapPoint(monster_id);
    role.CompleteAchievement(DataBase::RoleData::AchievenmentType::KillMon, 1, std::to_string(monster_id));
}

bool StorePlayer::CheckMapPass(int32_t map) {
    return DataBase::GetRoleData().CheckMapPass(map);
}

void StorePlayer::NewEnterMap(int32_t map) {
    DataBase::GetRoleData().NewEnterMap(map);
}

void StorePlayer::Save() {
    DataBase::Save();
}

void StorePlayer::OfflineRewardGiven() {
    Offline::CheckOfflineEarnings();
}

void StorePlayer::MainFighterChanged(BattleManager* manager, Role* main) {
    // Without a main fighter the manager is cleared too, so a call that still reaches the link
    // does nothing.
    link_.manager = main ? manager : nullptr;
    if (main) {
        Player::PlayerLinks::mainFighter = &link_;
    } else if (Player::PlayerLinks::mainFighter == &link_) {
        Player::PlayerLinks::mainFighter = nullptr;
    }
}

void StorePlayer::Link::FlashMainRoleAttribute(bool fullBlood) {
    if (manager) manager->FlashMainRoleState(fullBlood);
}

void StorePlayer::Link::LevelUp() {
    if (manager) manager->MainRoleLevelUp();
}

}  // namespace battle
