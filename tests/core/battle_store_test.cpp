/*
 * Runs the battle loop against the stored character record. StorePlayer links the two:
 * BattleManager fights through it, and kills come back as experience, kill counts and items in
 * Role(). Both tests raise a character, set CurMap, start the battle, then advance ManualTimers by
 * kTickMills until the record shows the outcome, so no real time passes.
 */
#include <gtest/gtest.h>

#include "core/battle/battle_manager.h"
#include "core/battle/store_player.h"
#include "core/player/role_data.h"
#include "tests/core/player_fixture.h"

// The battle on the player's real rules: attribute totals, experience and levels, the bag, kills and the atlas.
namespace test {
namespace {

using battle::rules::kTickMills;

class BattleOnTheStore : public PlayerTest {
protected:
    // Start with no main fighter registered, so that a pointer found after StartBattle can only
    // have been set by the battle.
    BattleOnTheStore() { Player::PlayerLinks::mainFighter = nullptr; }

    /// A new character of the sect, raised to `level` by experience.
    void NewCharacter(int32_t sect, int32_t level) {
        DataBase::ClearData(*PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(sect), "试剑客");
        int64_t need = 0;
        // Reaching a level costs the needs of the levels below it, so the sum stops at `level -
        // 1`. For level 4 that is 30 + 100 + 200 = 330, which leaves CurExp at 0.
        for (int32_t l = 1; l < level; ++l)
            need += PlanTable::ConfigManager::GetConfigById<PlanTable::LevelHP>(l)->upNeed;
        Role().AddExp(need);
    }

    battle::StorePlayer store;
    battle::NullBattleView screen;
};

TEST_F(BattleOnTheStore, EverySectFightsAndLevelsUp) {
    for (int32_t sect = 1; sect <= 10; ++sect) {
        SCOPED_TRACE(sect);
        NewCharacter(sect, 20);
        ASSERT_EQ(Role().Level, 20);
        Role().CurMap = 2;
        // A kill or two from the next level.
        Role().CurExp = PlanTable::ConfigManager::GetConfigById<PlanTable::LevelHP>(20)->upNeed - 1;
        battle::ManualTimers timers{1'000'000, 1'800'000'000'000};
        // Built after the timers, so it is destroyed before them at the end of each round. That
        // teardown must also clear mainFighter, as the check after the loop expects.
        battle::BattleManager manager{store, timers, screen};
        manager.StartBattle();
        ASSERT_EQ(Player::PlayerLinks::mainFighter != nullptr, true);
        const int32_t level = Role().Level;
        // The step limit makes a battle that gains nothing fail at the check below instead of
        // running for ever.
        for (int step = 0; step < 30'000 && Role().Level == level; ++step)
            timers.AdvanceTo(timers.NowMills() + kTickMills);
        EXPECT_GT(Role().Level, level);
        EXPECT_GT(Role().MapBossKill.size(), 0U);
        const int32_t kills = Role().MapBossKill.begin()->second;
        for (int step = 0; step < 3'000; ++step) timers.AdvanceTo(timers.NowMills() + kTickMills);
        EXPECT_GT(Role().MapBossKill.begin()->second, kills);
        // A level-up refreshes the main fighter with full health, from the new total.
        ASSERT_TRUE(manager.MainRole());
        EXPECT_EQ(manager.MainRole()->attribute.Hp, Role().GetRoleAttribute()->Hp);
        EXPECT_FALSE(manager.MainRole()->skillList.empty());
    }
    EXPECT_EQ(Player::PlayerLinks::mainFighter, nullptr);
}

TEST_F(BattleOnTheStore, ClearingAStageOnTheRecord) {
    NewCharacter(8, 45);
    Role().CurMap = 3;
    battle::ManualTimers timers{1'000'000, 1'800'000'000'000};
    struct Button final : battle::NullBattleView {
        void SetBossButton(std::function<void()> action) override { press = std::move(action); }
        std::function<void()> press;
    } button;
    battle::BattleManager manager{store, timers, button};
    manager.StartBattle();
    // Asks `done` once more after the loop, so a condition met by the very last step still counts.
    const auto play_until = [&](const std::function<bool()>& done) {
        for (int step = 0; step < 60'000 && !done(); ++step) timers.AdvanceTo(timers.NowMills() + kTickMills);
        return done();
    };
    ASSERT_TRUE(play_until([&] { return static_cast<bool>(button.press); }));
    // The boss's first kill gives item 901.
    const int64_t held = Role().GetItemCountByItemId(901);
    // Pressing runs the action that the manager handed to the view, which brings on the boss
    // fight.
    button.press();
    ASSERT_TRUE(play_until([&] { return Role().CheckMapPass(3); }));
    EXPECT_EQ(Role().GetItemCountByItemId(901), held + 1);
    EXPECT_TRUE(Role().MapBossKill.contains(PlanTable::ConfigManager::GetMonsterByName("百日剑")->Id));
    ASSERT_TRUE(storage.Get(DataBase::roleDataKey));
}

}  // namespace
}  // namespace test
