#include <gtest/gtest.h>

#include <set>

#include "tests/core/battle_fixture.h"

// Deaths and changes that reach into work under way: the lists of a running tick, an attack in progress, a cast
// waiting for its picture, hits on their way.
namespace test {
namespace {

using battle::Role;

class BattleTraps : public BattleTest {
protected:
    const PlanTable::GameMap& Stage(int32_t id) {
        return *PlanTable::ConfigManager::GetConfigById<PlanTable::GameMap>(id);
    }

    /// Counts the deaths that pay: a fighter paid for twice is a fault.
    void CountPaidKills() {
        player.on_exp = [this](int64_t) { ++paid; };
    }

    int paid = 0;
};

TEST_F(BattleTraps, AreaDamageKillsMostOfTheFieldInOneTick) {
    // Stage 50: 150 monsters a wave. A pill's area damage kills all that stand near the main fighter at once.
    player.MakeCharacter(1, 60);
    player.attribute.Hp = 1'000'000'000'000;
    player.record.DrugBuff = std::make_shared<Data::Buff>();
    player.record.DrugBuff->Id = 1;
    player.record.DrugBuff->EndMills = kWallStart + 3'600'000;
    player.record.DrugBuff->BuffSecDmg = 1'000'000'000;
    player.record.CurMap = 50;
    CountPaidKills();
    manager.StartBattle();
    ASSERT_GT(manager.MainRole()->buffState.roundDmg, 0);
    for (Role* role : manager.GetEnemyList()) role->init_Position = {0, 0};
    manager.MainRole()->init_Position = {0, 0};
    Play(1000);
    EXPECT_GE(player.kills, 150);
    EXPECT_EQ(paid, player.kills);
    for (const Role* role : manager.GetEnemyList()) EXPECT_FALSE(role->dead);
    // Hits still on their way to the dead find nobody, even once their objects serve the next wave.
    Play(10'000);
    EXPECT_EQ(paid, player.kills);
    std::set<int64_t> uids;
    for (const Role* role : manager.GetEnemyList()) EXPECT_TRUE(uids.insert(role->uid).second);
}

TEST_F(BattleTraps, ReflectionKillsAttackersInMidAttack) {
    // Buff 1 reflects 40: with a vast maximum HP, every blow on the main fighter kills the one who struck it.
    player.MakeCharacter(1, 60);
    player.attribute.Hp = 1'000'000'000'000;
    player.attribute.Atk = player.attribute.NeiGong = player.attribute.Magic = 0;
    player.record.DrugBuff = std::make_shared<Data::Buff>();
    player.record.DrugBuff->Id = 1;
    player.record.DrugBuff->EndMills = kWallStart + 3'600'000;
    player.record.CurMap = 5;
    CountPaidKills();
    manager.StartBattle();
    ASSERT_EQ(manager.MainRole()->buffState.reflectDamage, 40);
    ASSERT_TRUE(PlayUntil([&] { return player.kills >= 30; }, 300'000));
    EXPECT_EQ(paid, player.kills);
    ASSERT_TRUE(manager.MainRole());
    for (const Role* role : manager.GetEnemyList()) EXPECT_FALSE(role->dead);
}

TEST_F(BattleTraps, ALevelUpRebuildsTheSkillsUnderARunningCast) {
    view.on_screen = true;
    player.MakeCharacter(1, 60);
    player.record.CurMap = 3;
    // Each kill is a level-up that rebuilds the main fighter's skills while its casts wait for their pictures.
    player.on_exp = [this](int64_t) {
        player.Learn(5, 3, 1);
        manager.FlashMainRoleState(false);
    };
    manager.StartBattle();
    for (int round = 0; round < 200; ++round) {
        Play(100);
        if (round % 3 == 0) view.FinishEffects();
    }
    EXPECT_GT(player.kills, 0);
    view.FinishEffects();
    Play(2000);
}

TEST_F(BattleTraps, AChangeOfStageInMidCast) {
    view.on_screen = true;
    player.MakeCharacter(1, 60);
    player.record.CurMap = 3;
    manager.StartBattle();
    ASSERT_TRUE(PlayUntil([&] { return view.effects.size() >= 3; }, 60'000));
    auto aimed_at_stage_3 = std::move(view.effects);
    view.effects.clear();
    const int kills = player.kills;

    player.record.CurMap = 4;
    manager.ChangeMap(Stage(4));
    // From here the main fighter only stands: whatever hurts stage 4 comes from the casts of before.
    Role& main = *manager.MainRole();
    main.attribute.AtkSpeedVal = main.attribute.MoveSpeedVal = 0;
    main.FlashBuffState();
    // Long enough for the cleared monsters to be back in the pool and serve stage 4's first wave.
    for (int i = 0; i < 40; ++i) {
        Play(100);
        view.FinishEffects();
    }
    ASSERT_FALSE(manager.GetEnemyList().empty());
    std::vector<std::pair<const Role*, int64_t>> before;
    for (const Role* role : manager.GetEnemyList()) before.emplace_back(role, role->CurHp());

    for (auto& done : aimed_at_stage_3) done(true);
    for (int i = 0; i < 20; ++i) {
        Play(100);
        view.FinishEffects();
    }
    for (const auto& [role, hp] : before) EXPECT_EQ(role->CurHp(), hp) << role->monName;
    EXPECT_EQ(player.kills, kills);
}

}  // namespace
}  // namespace test
