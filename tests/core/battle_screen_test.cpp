#include <gtest/gtest.h>

#include <functional>

#include "core/battle/battle_screen.h"
#include "core/player/role_data.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "foundation/tasks/task_helper.h"
#include "tests/support/engine_test.h"
#include "tests/support/shipped_config.h"

// The battle on the battle page's template, in a world without a window, on the task scheduler.
namespace {

int CountNodes(const engine::Node& node) {
    int count = 1;
    for (const auto& child : node.Children()) count += CountNodes(*child);
    return count;
}

class BattleScreenTest : public support::EngineTest {
protected:
    BattleScreenTest() {
        test::LoadShippedConfig();
        DataBase::ClearData(*PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(3), "试剑客");
        int64_t need = 0;
        for (int32_t level = 1; level < 30; ++level) {
            need += PlanTable::ConfigManager::GetConfigById<PlanTable::LevelHP>(level)->upNeed;
        }
        DataBase::GetRoleData().AddExp(need);
        DataBase::GetRoleData().CurMap = 3;
    }

    engine::Node& ui_ = world_.Root().AddChild("ui");
    TaskHelper& tasks_ = ui_.AddComponent<TaskHelper>();
};

TEST_F(BattleScreenTest, TheBattleRunsOnItsPageAndLeavesNothingBehind) {
    engine::Node& page = Show("battle/battlePage");
    battle::BattleManager* manager = battle::BattleManager::GetInstance();
    ASSERT_TRUE(manager);
    manager->StartBattle();
    Play(1);
    EXPECT_EQ(page.Get<engine::Text>("battleField/mapName").GetText(), "赤霞庄");
    EXPECT_EQ(page.At("battleField/rolePool").ChildCount(), 7);
    EXPECT_NE(page.Get<engine::Text>("battleField/MainRoleHpBar/Text").GetText().find("试剑客"), std::string::npos);

    ASSERT_TRUE(PlayUntil([&] { return !DataBase::GetRoleData().MapBossKill.empty(); }, 120));
    Play(120);
    const int nodes = CountNodes(page);
    const int tweens = engine::tween::Count();
    Play(240);
    EXPECT_LE(CountNodes(page), nodes + 10);
    EXPECT_LE(engine::tween::Count(), tweens + 50);
    for (const auto& problem : problems_.Take()) {
        EXPECT_EQ(problem.find("prefab"), std::string::npos) << problem;
    }
}

}  // namespace
