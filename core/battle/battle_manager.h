#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/battle/battle_kinds.h"
#include "core/battle/battle_player.h"
#include "core/battle/battle_timers.h"
#include "core/battle/battle_view.h"
#include "core/battle/role.h"
#include "foundation/ordered_map.h"

namespace battle {

/// Settings of the battle that the settings page keeps.
struct BattleSettings {
    /// Skill effects play only while this is on.
    static inline bool skillEffectSwitch = true;
    /// Fighters are placed over the field's size offset from its anchors, not its whole rectangle.
    static inline bool crazyMode = false;
};

/// The battle that runs by itself on the current stage: the fighters of the field, waves of monsters, the elite after
/// enough kills, the boss on request, a cleared stage, a change of stage, the main fighter's death and revival, and
/// what the bars show. There is one for the run.
///
/// It decides everything itself and shows it through `BattleView`; time and delayed work come from
/// `BattleTimers`, and the player's rules from `BattlePlayer`. So a seeded battle runs without a screen.
class BattleManager {
public:
    /// Effects play at this many frames a second, and a buff's picture follows its fighter every as many
    /// milliseconds.
    static constexpr int animationSpeed = 20;

    BattleManager(BattlePlayer& player, BattleTimers& timers, BattleView& view);
    BattleManager(const BattleManager&) = delete;
    BattleManager& operator=(const BattleManager&) = delete;
    ~BattleManager();

    /// The one that lives, or null.
    static BattleManager* GetInstance();

    // The field.

    /// Starts the battle on the player's current stage, with its timers. Once a run.
    void StartBattle();
    /// Null, after logging, when the stage names a monster that the tables lack.
    Role* MakeMon(RoleKind kind, const PlanTable::GameMap& mapCnf);
    Role& MakeMainRole();
    /// Switches the field to another stage. The caller has set the player's `CurMap` already.
    void ChangeMap(const PlanTable::GameMap& curMap);
    /// Every fighter but the main fighter leaves without rewards; a boss fight ends.
    void ClearAllMon();
    /// The manager's part of a death, after the fighter's own.
    void MonDie(RoleKind kind);
    /// Calls the boss of a stage, as the boss button does.
    void CallBoss(const PlanTable::GameMap& mapCnf);

    void AddRoleMap(int64_t uid, Role& role);
    /// An absent uid does nothing.
    void RemoveRoleMap(int64_t uid);
    Role* GetRoleMapRole(int64_t uid) const;
    const std::vector<Role*>& GetEnemyList() const { return EnemyList; }
    const std::vector<Role*>& GetFriendList() const { return FriendList; }
    /// The opponents of a side.
    const std::vector<Role*>& Opponents(CampType camp) const {
        return camp == CampType::Friend ? EnemyList : FriendList;
    }
    Role* MainRole() const { return mainRoleInstance; }

    /// An idle fighter object, or a new one.
    Role& getPlayerInsatnce();
    /// Gives one back; one already idle stays once.
    void putPlayerInsatnce(Role& role);
    /// A random place for a fighter of that size, from the field's centre.
    engine::Vec2 GetRandomPositionInGroup(float width, float height);

    // The tick.

    /// One battle tick: every living fighter's upkeep and decision.
    void UpdateTask();
    /// One fighter's decision: wait, step toward a target, or attack.
    void battleLogic(Role& role, const std::vector<Role*>& opponents, int64_t now);

    // The main fighter.

    void MainRoleDeadInvoker(float seconds);
    void DeadProgressSetActive(bool on);
    /// After a change of the player's attributes; `fullHp` refills.
    void FlashMainRoleState(bool fullHp);
    void MainRoleLevelUp();

    // Bars and buff lists.

    void ShowMainRoleHpBar(float hpRateOld, float hpRate, const std::string& name);
    void ShowMonsterHpBar(const Role& role, float hpRateOld, float hpRate);
    void FlashMainRoleBuffList(const Role& role);
    void FlashMonsterBuffList(const Role& role);
    /// Draws both bars and buff lists as they stand, once the battle page shows again: while it is hidden nothing draws
    /// them, so that a battle playing on behind another page costs no drawing. Nothing before the battle starts.
    void RedrawBars();

    // Effects: each plays only while the switch is on and the page is shown, and tells `done` whether it played.

    void BattleReleaseSkillEffect(const PlanTable::Skill* skill, engine::Vec2 at, std::function<void(bool)> done);
    void BattleFlyEffect(const PlanTable::Skill* skill, engine::Vec2 from, engine::Vec2 to,
                         std::function<void(bool)> done);
    void BattleHitEffect(const PlanTable::Skill* skill, engine::Vec2 at);
    void BattleSkillRangeEffect(const PlanTable::Skill* skill, engine::Vec2 at);
    /// A buff's looping picture "skill_p/<name>/buff" that follows `target` for `duration` milliseconds or until it
    /// dies, then runs `done`. Nothing when the atlas has no frames.
    void BuffEffect(const std::string& name, Role& target, int64_t duration, std::function<void()> done);

    /// The offline-earnings check, which the player's rules run.
    void OfflineRewardGiven() { player_.OfflineRewardGiven(); }
    /// The application came to the foreground, or left it.
    void OnApplicationFocus(bool focused);
    /// The offline check ran for the first time.
    void SetGameStarted() { gameStart = true; }

    // For the fighters.

    int64_t Now() const { return timers_.NowMills(); }
    BattleTimers& Timers() { return timers_; }
    BattlePlayer& Player() { return player_; }
    BattleView& View() { return view_; }
    /// Fighter objects made so far; they are never destroyed.
    size_t FighterObjects() const { return all_.size(); }
    /// The fighter objects out of the pool now.
    size_t FightersInUse() const { return all_.size() - roleInstanceQueue.size(); }

    /// The owner of the battle's own delayed work.
    engine::Owner Life() const { return life_; }

    bool bossSummoned = false;
    bool gameStart = false;
    /// A revival of the main fighter is on its way.
    bool mainRoleDeading = false;
    RoleKind tmpKind = RoleKind::MainRole;

private:
    bool EffectsOn(const PlanTable::Skill* skill) const;
    void WaveCheck();
    void FollowTarget(int effect, Role& target, uint64_t serial, int64_t end, std::function<void()> done);
    void ShowBossButtonFor(const PlanTable::GameMap* mapCnf);
    void TickSide(std::vector<Role*>& side, const std::vector<Role*>& opponents, int64_t now);
    /// The attack of a cast whose release has ended, on the targets as they were when it was decided.
    void Release(Role& role, const std::shared_ptr<BattleSkill>& skill,
                 const std::vector<std::pair<Role*, uint64_t>>& aimed, engine::Vec2 oldPosition, bool haveEffect);

    engine::Lifetime life_;
    BattlePlayer& player_;
    BattleTimers& timers_;
    BattleView& view_;

    OrderedMap<int64_t, Role*> roleMap_;
    std::vector<Role*> EnemyList;
    std::vector<Role*> FriendList;
    Role* mainRoleInstance = nullptr;
    const PlanTable::GameMap* waveMap_ = nullptr;
    bool started_ = false;

    std::vector<std::unique_ptr<Role>> all_;
    std::deque<Role*> roleInstanceQueue;
    /// Renewed with each change of the boss bar, which ends the hiding of the previous one.
    engine::Lifetime bossBarLife_;
    /// The fighter whose HP the boss bar shows while it shows, with the serial of that use of its object.
    const Role* barRole_ = nullptr;
    uint64_t barSerial_ = 0;
    /// Copies of a side's list for one pass of the tick, kept for their memory.
    std::vector<std::pair<Role*, uint64_t>> pass_;
};

}  // namespace battle
