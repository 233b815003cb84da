/*
 * Keeps the fighters of the field in roleMap_ by uid and in EnemyList or FriendList by camp, which
 * have to change together. The objects belong to all_ and pass through an idle queue, so a Role
 * pointer stays valid while the manager lives but may come to stand for another fighter. After
 * StartBattle, timers drive the field: WaveCheck refills it, UpdateTask runs the tick, and MonDie
 * turns deaths into kill counts, the boss button or a cleared stage. The current stage is looked
 * up through the player's record each time, because a login may replace that record.
 */
#include "core/battle/battle_manager.h"

#include <algorithm>

#include "core/config/config_manager.h"
#include "engine/base/log.h"
#include "foundation/random/random_values.h"
#include "foundation/text/characters.h"

// The field: set-up, the fighter pool, waves, the elite and the boss, a change of stage and the main fighter's death.
namespace battle {
namespace {

constexpr float kMonsterScale = 0.45F;
constexpr float kEliteScale = 0.7F;
constexpr float kBossScale = 1.5F;
constexpr float kMainScale = 1;

BattleManager* instance = nullptr;

const PlanTable::GameMap* CurrentMap(BattlePlayer& player) {
    return PlanTable::ConfigManager::GetConfigById<PlanTable::GameMap>(player.Record().CurMap);
}

}  // namespace

BattleManager::BattleManager(BattlePlayer& player, BattleTimers& timers, BattleView& view)
    : player_(player), timers_(timers), view_(view) {
    instance = this;
    view_.SetBossButton(nullptr);
    view_.SetBarShown(BattleView::Bar::Monster, false);
}

BattleManager::~BattleManager() {
    if (mainRoleInstance) player_.MainFighterChanged(this, nullptr);
    // A manager made later has taken the place over, and then it must stay.
    if (instance == this) instance = nullptr;
}

BattleManager* BattleManager::GetInstance() {
    return instance;
}

void BattleManager::StartBattle() {
    if (started_) return;
    started_ = true;
    roleMap_.clear();
    EnemyList.clear();
    FriendList.clear();

    timers_.After(rules::kOfflineCheckMills, Life(), [this] {
        // Set before the check, so that from now on the retry below and changes of focus count as
        // well.
        gameStart = true;
        OfflineRewardGiven();
    });
    timers_.Every(rules::kOfflineRetryMills, Life(), [this] {
        // A time of 0 means that the count of time away has not started; once it is set, the
        // retries do nothing.
        if (gameStart && player_.Record().OfflineTimeSec == 0) OfflineRewardGiven();
    });
    // Without a stage row the main fighter still comes, but WaveCheck adds no monsters, since it
    // needs waveMap_.
    waveMap_ = CurrentMap(player_);
    if (waveMap_) {
        view_.ShowMapName(waveMap_->Id, std::string(UtilsExtend::TrimSpace(waveMap_->MapName)));
        for (int32_t i = 0; i < waveMap_->MonMaxCnt; ++i) MakeMon(RoleKind::Monster, *waveMap_);
    } else {
        engine::log::Error("battle: no stage {}", player_.Record().CurMap);
    }
    timers_.Every(rules::kWaveCheckMills, Life(), [this] { WaveCheck(); });
    MakeMainRole();
    view_.HideRevival();
    timers_.Every(rules::kTickMills, Life(), [this] { UpdateTask(); });
}

Role* BattleManager::MakeMon(RoleKind kind, const PlanTable::GameMap& mapCnf) {
    float scale = kMonsterScale;
    int32_t experience = mapCnf.NormalMonExp;
    const std::string* name = &mapCnf.NormalMon;
    if (kind == RoleKind::Elite) {
        scale = kEliteScale, experience = mapCnf.EliteMonExp, name = &mapCnf.EliteMon;
    } else if (kind == RoleKind::Boss) {
        scale = kBossScale, experience = mapCnf.BossExp, name = &mapCnf.Boss;
    }
    // The row is looked up before a fighter is taken, so that an unknown name takes no object out
    // of the pool.
    const auto* row = PlanTable::ConfigManager::GetMonsterByName(*name);
    if (!row) {
        engine::log::Error("battle: stage {} names the unknown monster {}", mapCnf.Id, *name);
        return nullptr;
    }
    Role& role = getPlayerInsatnce();
    // A pooled object may last have stood for another kind, so the scale is set at every use.
    role.View().SetScale(scale);
    const int64_t uid = role.Init(*row, kind, experience, CampType::Enemy);
    Drops::DropList drops;
    // The drops are rolled when the monster is made, not when it dies.
    Drops::RollDropTables(*row, drops);
    role.SetDropList(std::move(drops));
    AddRoleMap(uid, role);
    return &role;
}

Role& BattleManager::MakeMainRole() {
    Role& role = getPlayerInsatnce();
    role.View().SetScale(kMainScale);
    const int64_t uid = role.Init(CampType::Friend);
    mainRoleInstance = &role;
    AddRoleMap(uid, role);
    player_.MainFighterChanged(this, &role);
    return role;
}

void BattleManager::AddRoleMap(int64_t uid, Role& role) {
    // When a uid passes to another object, the old one leaves both lists, or it would stay on the
    // field with no entry in the map. Adding the same object again changes nothing.
    if (Role** old = roleMap_.Find(uid); old && *old != &role) {
        std::erase(EnemyList, *old);
        std::erase(FriendList, *old);
    }
    roleMap_[uid] = &role;
    auto& side = role.camp == CampType::Enemy ? EnemyList : FriendList;
    if (std::ranges::find(side, &role) == side.end()) side.push_back(&role);
}

void BattleManager::RemoveRoleMap(int64_t uid) {
    Role** found = roleMap_.Find(uid);
    if (!found) return;
    // Copied out first, because `found` points into the map and the erase ends it. The list is
    // chosen by the camp of this moment, so a fighter must not change sides while it is on the
    // field.
    Role* role = *found;
    roleMap_.erase(uid);
    std::erase(role->camp == CampType::Enemy ? EnemyList : FriendList, role);
}

Role* BattleManager::GetRoleMapRole(int64_t uid) const {
    Role* const* found = roleMap_.Find(uid);
    return found ? *found : nullptr;
}

Role& BattleManager::getPlayerInsatnce() {
    // Objects are taken from the front and given back at the end, so the one idle longest is used
    // first.
    if (!roleInstanceQueue.empty()) {
        Role* role = roleInstanceQueue.front();
        roleInstanceQueue.pop_front();
        role->pooled_ = false;
        role->View().SetShown(true);
        return *role;
    }
    all_.push_back(std::make_unique<Role>(*this, view_.NewFighterView()));
    return *all_.back();
}

void BattleManager::putPlayerInsatnce(Role& role) {
    // A second entry in the queue would hand the same object out as two fighters.
    if (role.pooled_) return;
    role.pooled_ = true;
    roleInstanceQueue.push_back(&role);
}

// Keeps the whole figure inside the field: 1000 wide with a fighter of 100 gives x from -450 to
// 450.
engine::Vec2 BattleManager::GetRandomPositionInGroup(float width, float height) {
    const engine::Vec2 half = view_.FieldSize() / 2;
    const float w = width / 2;
    const float h = height / 2;
    const float x = UtilsExtend::RandomRange(w - half.x, half.x - w);
    const float y = UtilsExtend::RandomRange(h - half.y, half.y - h);
    return {x, y};
}

void BattleManager::WaveCheck() {
    // No wave comes during a boss fight, nor while the main fighter is dead and its side stands
    // empty.
    if (bossSummoned || FriendList.empty() || !waveMap_) return;
    // With MonMaxCnt 10 a wave comes once 4 or fewer enemies are left, and it brings the full 10,
    // so 14 may stand at once. The limit is that of the stage of the last wave; the row for the
    // new wave is read afterwards.
    if (static_cast<int32_t>(EnemyList.size()) >= waveMap_->MonMaxCnt / 2) return;
    const PlanTable::GameMap* map = CurrentMap(player_);
    if (!map) return;
    waveMap_ = map;

    Data::RoleData& record = player_.Record();
    int32_t wave = map->MonMaxCnt;
    // The drug's count takes the place of the stage's number and is not added to it.
    if (record.DrugBuff && record.DrugBuff->IncreaseMonsterCnt != 0) wave = record.DrugBuff->IncreaseMonsterCnt;
    for (int32_t i = 0; i < wave; ++i) MakeMon(RoleKind::Monster, *map);

    int32_t* kills = record.MapMonKillCnt.Find(record.CurMap);
    // The kills are looked at only when a wave is due, so the elite comes along with that wave,
    // and the count starts again from zero.
    if (kills && *kills >= map->MonMaxCnt) {
        *kills = 0;
        MakeMon(RoleKind::Elite, *map);
    }
}

void BattleManager::MonDie(RoleKind kind) {
    Data::RoleData& record = player_.Record();
    switch (kind) {
        case RoleKind::MainRole:
            // Cleared before the field is, so that nothing the other deaths set off finds the dead
            // fighter as the main one.
            mainRoleInstance = nullptr;
            player_.MainFighterChanged(this, nullptr);
            ClearAllMon();
            break;
        case RoleKind::Monster: ++record.MapMonKillCnt[record.CurMap]; break;
        case RoleKind::Elite:
            if (!player_.CheckMapPass(record.CurMap)) ShowBossButtonFor(CurrentMap(player_));
            break;
        case RoleKind::Boss:
            // Lets WaveCheck bring monsters again.
            bossSummoned = false;
            player_.NewEnterMap(record.CurMap);
            player_.Save();
            break;
    }
}

void BattleManager::ShowBossButtonFor(const PlanTable::GameMap* mapCnf) {
    if (!mapCnf) return view_.SetBossButton(nullptr);
    // The button keeps a pointer to the row, which must therefore outlive it.
    view_.SetBossButton([this, mapCnf] { CallBoss(*mapCnf); });
}

void BattleManager::CallBoss(const PlanTable::GameMap& mapCnf) {
    // Holds the waves back until the boss dies or the field is cleared; the monsters already there
    // stay.
    bossSummoned = true;
    MakeMon(RoleKind::Boss, mapCnf);
    view_.SetBossButton(nullptr);
}

void BattleManager::ChangeMap(const PlanTable::GameMap& curMap) {
    if (player_.CheckMapPass(curMap.Id)) {
        view_.SetBossButton(nullptr);
    } else {
        const auto* elite = PlanTable::ConfigManager::GetMonsterByName(curMap.EliteMon);
        // An elite beaten on an earlier visit still counts, so the button comes back without
        // another elite fight.
        const bool beaten = elite && player_.Record().MapBossKill.contains(elite->Id);
        ShowBossButtonFor(beaten ? &curMap : nullptr);
    }
    // With the enemies gone, a later WaveCheck finds too few and fills the field from the stage
    // that CurMap names.
    ClearAllMon();
    view_.ShowMapName(curMap.Id, std::string(UtilsExtend::TrimSpace(curMap.MapName)));
}

void BattleManager::ClearAllMon() {
    const int64_t main_uid = player_.Record().RoleUid;
    Role* kept = nullptr;
    // Copies: a death may reach back into the lists.
    std::vector<Role*> leaving = EnemyList;
    leaving.insert(leaving.end(), FriendList.begin(), FriendList.end());
    // Emptied before the deaths, so that a fighter removing itself finds no entry and does
    // nothing.
    EnemyList.clear();
    FriendList.clear();
    roleMap_.clear();
    for (Role* role : leaving) {
        // Only a living main fighter with the uid of the present record stays; one left from
        // another record goes with the rest.
        if (role->kindOfRole == RoleKind::MainRole && role->uid == main_uid && !role->dead) {
            kept = role;
        } else {
            role->RoleDead(false);
        }
    }
    bossSummoned = false;
    // It lost its place in the map and its list above, so it is entered again.
    if (kept) AddRoleMap(kept->uid, *kept);
}

void BattleManager::MainRoleDeadInvoker(float seconds) {
    DeadProgressSetActive(true);
    view_.ShowRevival(seconds, "复活中...");
}

void BattleManager::DeadProgressSetActive(bool on) {
    // Only hiding is done here; showing also needs a time and a text, which ShowRevival gets from
    // MainRoleDeadInvoker.
    if (!on) view_.HideRevival();
}

void BattleManager::FlashMainRoleState(bool fullHp) {
    // There is no main fighter between its death and its revival, and the call then does nothing.
    if (mainRoleInstance) mainRoleInstance->FlashMainRoleAttribute(fullHp);
}

void BattleManager::MainRoleLevelUp() {
    if (mainRoleInstance) mainRoleInstance->LevelUp();
}

void BattleManager::OnApplicationFocus(bool focused) {
    // Until the first offline check, 2000 ms after the start, a change of focus neither checks nor
    // saves.
    if (!gameStart) return;
    if (focused) {
        OfflineRewardGiven();
    } else {
        player_.Save();
    }
}

}  // namespace battle
