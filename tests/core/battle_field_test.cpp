/*
 * Plays whole stages through a BattleManager with a fake player, a clock moved by hand and a view
 * that records what it is shown. A test sets the player's stage, starts the battle, fells fighters
 * directly or lets them fight, and moves the clock so that the timed rules for waves, offline
 * checks and revival can run. It then looks at the fighters on the field, the player's record and
 * the view. The player has to be set up before the battle starts, since the fighters are made from
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/battle_fixture.h"

namespace test {
namespace {

using battle::RoleKind;
using battle::rules::kTickMills;

/// Takes every hit and deals none, so the field stays as the rules leave it.
void MakeHarmless(FakePlayer& player) {
    player.attribute = {};
    player.attribute.Hp = 1'000'000'000;
    player.attribute.AtkSpeedVal = 1500;
    player.attribute.MoveSpeedVal = 0;
}

// Deals the fighter's whole current HP as one ordinary hit, so its death takes the normal path
// with rewards, counters and removal from the field.
void Kill(battle::Role& role) {
    role.roleDecHp(role.CurHp(), false, {});
}

class BattleField : public BattleTest {
protected:
    // Dereferences the lookup without a check, so the id must exist in the loaded tables.
    const PlanTable::GameMap& Stage(int32_t id) {
        return *PlanTable::ConfigManager::GetConfigById<PlanTable::GameMap>(id);
    }

    void StartOn(int32_t stage) {
        player.record.CurMap = stage;
        manager.StartBattle();
    }
    /// Kills normal monsters until `left` stand.
    void KillDownTo(size_t left) {
        while (manager.GetEnemyList().size() > left) Kill(*manager.GetEnemyList().front());
    }
};

TEST_F(BattleField, WavesComeWhenHalfTheStageIsDown) {
    MakeHarmless(player);
    StartOn(2);  // Five monsters a wave.
    ASSERT_EQ(Count(RoleKind::Monster), 5);
    ASSERT_TRUE(manager.MainRole());
    // Two of five left bring no new wave; one left does, and 1 + 5 makes the 6 below.
    KillDownTo(2);
    Play(1000);
    EXPECT_EQ(manager.GetEnemyList().size(), 2U);
    KillDownTo(1);
    Play(battle::rules::kWaveCheckMills);
    EXPECT_EQ(manager.GetEnemyList().size(), 6U);

    // A pill with a wave size of its own makes bigger waves; the elite still comes after five kills.
    player.record.DrugBuff = std::make_shared<Data::Buff>();
    player.record.DrugBuff->EndMills = kWallStart + 3'600'000;
    player.record.DrugBuff->IncreaseMonsterCnt = 8;
    // Four kills were counted above, and the elite comes after five, so the count starts afresh
    // here.
    player.record.MapMonKillCnt.clear();
    KillDownTo(1);
    EXPECT_EQ(player.record.MapMonKillCnt[2], 5);
    EXPECT_EQ(Count(RoleKind::Elite), 0);
    Play(battle::rules::kWaveCheckMills);
    // The pill's 8 replaces the stage's 5: 1 left + 8 = 9. The elite arrives with the wave check
    // after the fifth kill, and its arrival sets the count back to 0.
    EXPECT_EQ(Count(RoleKind::Monster), 9);
    EXPECT_EQ(Count(RoleKind::Elite), 1);
    EXPECT_EQ(player.record.MapMonKillCnt[2], 0);
}

TEST_F(BattleField, TimeAwayIsCheckedAfterTheStartAndAgainEachMinuteUntilItsCountHasBegun) {
    MakeHarmless(player);
    StartOn(2);
    Play(battle::rules::kOfflineCheckMills);
    EXPECT_EQ(player.offline_checks, 1);
    // That check got no answer, so the count has no start: the next minute asks again, and so on.
    Play(battle::rules::kOfflineRetryMills);
    EXPECT_EQ(player.offline_checks, 2);
    // A start time in the record, kept in seconds, is what ends the minute-by-minute asking.
    player.record.OfflineTimeSec = kWallStart / 1000;
    Play(2 * battle::rules::kOfflineRetryMills);
    EXPECT_EQ(player.offline_checks, 2) << "once counting, only a return to the game checks";
    manager.OnApplicationFocus(true);
    EXPECT_EQ(player.offline_checks, 3);
    manager.OfflineRewardGiven();
    EXPECT_EQ(player.offline_checks, 4);
}

TEST_F(BattleField, EliteBossAndClearing) {
    MakeHarmless(player);
    StartOn(2);
    KillDownTo(0);
    Play(battle::rules::kWaveCheckMills);
    ASSERT_EQ(Count(RoleKind::Elite), 1);
    EXPECT_FALSE(view.boss_button);
    for (battle::Role* role : manager.GetEnemyList()) {
        if (role->kindOfRole == RoleKind::Elite) {
            Kill(*role);
            break;
        }
    }
    ASSERT_TRUE(view.boss_button);
    // Keeps a copy, because the view's button is emptied when the boss comes and the same call is
    // used again further down.
    auto call = view.boss_button;
    call();
    EXPECT_FALSE(view.boss_button);
    EXPECT_TRUE(manager.bossSummoned);
    ASSERT_EQ(Count(RoleKind::Boss), 1);

    // No waves while the boss is up.
    KillDownTo(1);
    Play(2000);
    ASSERT_EQ(manager.GetEnemyList().size(), 1U);
    battle::Role& boss = *manager.GetEnemyList().front();
    ASSERT_EQ(boss.kindOfRole, RoleKind::Boss);
    // Taken before the kill, so that the differences below are the boss's reward alone.
    const size_t bag = player.bag.size();
    const int64_t exp = player.exp;
    Kill(boss);
    EXPECT_FALSE(manager.bossSummoned);
    EXPECT_TRUE(player.record.PassMap.contains(2));
    EXPECT_EQ(player.saves, 1);
    ASSERT_EQ(view.windows.size(), 1U);
    EXPECT_EQ(view.windows[0].first, "挑战成功");
    EXPECT_GT(player.bag.size(), bag);
    // The window keeps records of its own: the bag's stacks go on growing with the fight behind it.
    for (const auto& shown : view.windows[0].second) EXPECT_EQ(std::ranges::count(player.bag, shown), 0);
    EXPECT_EQ(player.exp - exp, Stage(2).BossExp);
    Play(battle::rules::kWaveCheckMills);
    EXPECT_EQ(Count(RoleKind::Monster), 5);

    // A second boss is only a fight: no window. An elite of a cleared stage offers no boss.
    call();
    for (battle::Role* role : manager.GetEnemyList()) {
        if (role->kindOfRole == RoleKind::Boss) Kill(*role);
    }
    EXPECT_EQ(view.windows.size(), 1U);
    // Makes the elite directly instead of earning it with kills; stage 2 is cleared by now, so its
    // death brings no button.
    manager.MakeMon(RoleKind::Elite, Stage(2));
    for (battle::Role* role : manager.GetEnemyList()) {
        if (role->kindOfRole == RoleKind::Elite) Kill(*role);
    }
    EXPECT_FALSE(view.boss_button);
}

TEST_F(BattleField, ChangingStageClearsTheFieldWithoutRewards) {
    MakeHarmless(player);
    StartOn(2);
    manager.CallBoss(Stage(2));
    const int kills = player.kills;
    const int64_t exp = player.exp;
    // The record's stage and the stage passed in have to agree, so CurMap is set first.
    player.record.CurMap = 3;
    manager.ChangeMap(Stage(3));
    EXPECT_TRUE(manager.GetEnemyList().empty());
    EXPECT_FALSE(manager.bossSummoned);
    EXPECT_FALSE(view.boss_button);  // Stage 3's elite was never beaten.
    EXPECT_EQ(view.map_name, "赤霞庄");
    EXPECT_EQ(player.kills, kills);
    EXPECT_EQ(player.exp, exp);
    ASSERT_TRUE(manager.MainRole());
    // The main fighter is on the new stage once, not beside a leftover of the old one.
    EXPECT_EQ(manager.GetFriendList().size(), 1U);
    Play(battle::rules::kWaveCheckMills);
    EXPECT_EQ(Count(RoleKind::Monster), 6);
    EXPECT_EQ(manager.GetEnemyList().front()->monName, "小偷");

    // Back on a stage whose elite was beaten before, the boss can be called at once.
    player.record.MapBossKill[62] = 1;
    player.record.CurMap = 2;
    manager.ChangeMap(Stage(2));
    EXPECT_TRUE(view.boss_button);
}

TEST_F(BattleField, TheMainFighterDiesAndRevives) {
    MakeHarmless(player);
    StartOn(2);
    const int kills = player.kills;
    battle::Role* main = manager.MainRole();
    // The fighter's death clears the whole field, and the monsters removed with it count as no
    // kills and give no experience. The pointer is not used after this; the revived fighter is
    // fetched again from the manager.
    Kill(*main);
    EXPECT_FALSE(manager.MainRole());
    EXPECT_TRUE(manager.GetEnemyList().empty());
    EXPECT_TRUE(manager.GetFriendList().empty());
    EXPECT_EQ(player.kills, kills);
    EXPECT_EQ(player.exp, 0);

    Play(battle::rules::kDeathFadeMills);
    EXPECT_TRUE(view.revival_shown);
    EXPECT_EQ(view.revival_text, "复活中...");
    EXPECT_FLOAT_EQ(view.revival_seconds, 5);
    // The wait counts from the end of the fade. One tick short of it the field is still empty; the
    // two ticks after that cross the limit.
    Play(battle::rules::kRevivalMills - kTickMills);
    EXPECT_FALSE(manager.MainRole());
    EXPECT_TRUE(manager.GetEnemyList().empty());
    Play(2 * kTickMills);
    ASSERT_TRUE(manager.MainRole());
    EXPECT_FALSE(view.revival_shown);
    EXPECT_EQ(manager.MainRole()->CurHp(), manager.MainRole()->hpMax);
    Play(battle::rules::kWaveCheckMills);
    EXPECT_EQ(Count(RoleKind::Monster), 5);
}

TEST_F(BattleField, ASeededFightClearsAStage) {
    player.MakeCharacter(1, 40);
    StartOn(3);
    // Waits for a state rather than a fixed time, since the length of a real fight depends on its
    // draws.
    ASSERT_TRUE(PlayUntil([&] { return static_cast<bool>(view.boss_button); }));
    EXPECT_GT(player.kills, 6);
    EXPECT_GT(player.exp, 0);
    view.boss_button();
    ASSERT_TRUE(PlayUntil([&] { return player.record.PassMap.contains(3); }));
    EXPECT_EQ(view.windows.size(), 1U);
    ASSERT_TRUE(PlayUntil([&] { return Count(RoleKind::Monster) > 0; }, 2000));
}

TEST_F(BattleField, EverySectFights) {
    for (int32_t sect = 1; sect <= 10; ++sect) {
        SCOPED_TRACE(sect);
        // A new player, clock and manager per sect keep one fight from affecting the next; the
        // view alone is shared. The manager is declared last and so is destroyed before the player
        // and clock it was given.
        FakePlayer fighter;
        fighter.MakeCharacter(sect, 40);
        fighter.record.CurMap = 5;
        battle::ManualTimers clock{kStart, kWallStart};
        battle::BattleManager field{fighter, clock, view};
        field.StartBattle();
        // Stops after ten kills or 9000 ticks, so a sect that cannot win fails the test instead of
        // hanging it.
        for (int step = 0; step < 9000 && fighter.kills < 10; ++step) clock.AdvanceTo(clock.NowMills() + kTickMills);
        EXPECT_GE(fighter.kills, 10);
        EXPECT_GT(fighter.exp, 0);
        ASSERT_TRUE(field.MainRole());
        EXPECT_FALSE(field.MainRole()->skillList.empty());
    }
}

}  // namespace
}  // namespace test
