#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

    // Fighters are placed by the middle of their figures, so that whole figures stand within the field.
    Play(5);
    const engine::Rect field = page.At("battleField/rolePool").WorldBounds();
    for (const auto& fighter : page.At("battleField/rolePool").Children()) {
        if (!fighter->ActiveSelf()) continue;
        const engine::Rect figure = fighter->WorldBounds();
        EXPECT_GE(figure.min.y, field.min.y - 1) << fighter->Path();
        EXPECT_LE(figure.max.y, field.max.y + 1) << fighter->Path();
    }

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

// Rising texts in a crowd: each stays readable, clear of the others, of the name labels and of the bars, and on the
// screen.
TEST_F(BattleScreenTest, RisingTextsKeepClearOfOneAnotherOfLabelsAndOfTheBars) {
    engine::Node& page = Show("battle/battlePage");
    battle::BattleScreen screen(page);
    engine::Node& pool = page.At("hitTextPool");
    // Where the letters of the texts afloat are, which is narrower than their nodes.
    const auto afloat = [&pool] {
        std::vector<engine::Rect> shown;
        for (int i = 0; i < pool.ChildCount(); ++i) {
            const engine::Node& text = pool.Child(i);
            if (!text.ActiveSelf()) continue;
            const engine::Vec2 half = text.Get<engine::Text>().PreferredSize(2000) * text.Scale() / 2;
            shown.push_back({text.WorldPosition() - half, text.WorldPosition() + half});
        }
        return shown;
    };
    const auto apart = [](const engine::Rect& a, const engine::Rect& b) {
        return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
    };
    const engine::Vec2 middle = page.WorldBounds().Center();

    // One fighter's blows go side by side, up to its limit; another's at the same place wait for room.
    const auto lanes = std::make_shared<battle::BattleScreen::TextLanes>();
    for (int blow = 0; blow < battle::BattleScreen::kTextsPerFighter + 2; ++blow) {
        screen.RiseText("-123456", battle::TextTone::Damage, middle, false, lanes);
    }
    screen.RiseText("-654321", battle::TextTone::Damage, middle, false,
                    std::make_shared<battle::BattleScreen::TextLanes>());
    Play(0.5);
    std::vector<engine::Rect> shown = afloat();
    ASSERT_EQ(shown.size(), battle::BattleScreen::kTextsPerFighter);
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) EXPECT_TRUE(apart(shown[i], shown[j])) << i << " and " << j;
    }
    Play(1);
    EXPECT_TRUE(afloat().empty());

    // A text that would rise through a shown name label does not come; one that starts above it does.
    engine::Node& label = page.At("battleField").AddChild("label");
    label.SetSize({120, 34});
    label.SetWorldPosition(middle + engine::Vec2{0, 60});
    screen.KeepClear(label);
    screen.RiseText("-1", battle::TextTone::Damage, middle, false, nullptr);
    EXPECT_TRUE(afloat().empty());
    screen.RiseText("-1", battle::TextTone::Damage, middle + engine::Vec2{0, 80}, false, nullptr);
    EXPECT_EQ(afloat().size(), 1);
    Play(1.5);

    // At the screen's edge and under the bars with their strip of buffs, the whole rise stays on the field.
    const float bars = page.At("battleField/MainRoleHpBar/buffList").WorldBounds().min.y;
    const engine::Rect whole = page.WorldBounds();
    screen.RiseText("-987654321", battle::TextTone::Damage, {whole.min.x, bars - 10}, true, nullptr);
    screen.SideText("独孤九剑", {whole.max.x, bars - 10}, false);
    ASSERT_EQ(afloat().size(), 2);
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        for (const engine::Rect& text : afloat()) {
            EXPECT_GE(text.min.x, whole.min.x) << frame;
            EXPECT_LE(text.max.x, whole.max.x) << frame;
            EXPECT_LE(text.max.y, bars) << frame;
        }
    }
}

// Depth: those lower on the field cover those above, and the fighter brought to front stays on top.
TEST_F(BattleScreenTest, FightersLowerOnTheFieldAreDrawnOverThoseAbove) {
    engine::Node& page = Show("battle/battlePage");
    battle::BattleScreen screen(page);
    engine::Node& field = page.At("battleField/rolePool");
    std::vector<std::unique_ptr<battle::FighterView>> fighters;
    for (const float y : {-80.0F, 60.0F, -200.0F, 10.0F}) {
        fighters.push_back(screen.NewFighterView());
        fighters.back()->SetPosition({0, y});
    }
    const auto drawn = [&field] {
        std::vector<float> feet;
        for (const auto& child : field.Children()) feet.push_back(child->AnchoredPosition().y);
        return feet;
    };
    screen.SortByDepth();
    std::vector<float> feet = drawn();
    EXPECT_TRUE(std::is_sorted(feet.rbegin(), feet.rend()));

    fighters[0]->BringToFront();
    fighters[3]->SetPosition({0, -300});
    screen.SortByDepth();
    feet = drawn();
    // The others by depth, the one that moved to the bottom last among them; the one in front over them all.
    const float half = fighters[0]->Size().y / 2;
    EXPECT_EQ(feet, (std::vector<float>{60 - half, -200 - half, -300 - half, -80 - half}));
}

// Healing is merged per fighter and kept to a few over the field, so that a regenerating crowd leaves room for blows.
TEST_F(BattleScreenTest, HealingIsMergedAndKeptFew) {
    engine::Node& page = Show("battle/battlePage");
    battle::BattleScreen screen(page);
    engine::Node& pool = page.At("hitTextPool");
    const auto shown = [&pool] {
        std::vector<std::string> texts;
        for (const auto& text : pool.Children()) {
            if (text->ActiveSelf()) texts.push_back(text->Get<engine::Text>().GetText());
        }
        return texts;
    };
    const engine::Rect whole = page.WorldBounds();
    const auto lanes = std::make_shared<battle::BattleScreen::TextLanes>();
    const engine::Vec2 middle = whole.Center();
    screen.RiseHeal("", 40, middle, lanes);
    screen.RiseHeal("", 2, middle, lanes);
    screen.RiseHeal("吸血", 5, middle, lanes);
    EXPECT_EQ(shown(), (std::vector<std::string>{"+42", "吸血+5"}));
    // The sum is the fighter's, not read back from what is shown. It grows within the room its text was placed with;
    // beyond, the next one rises apart.
    screen.RiseHeal("吸血", 400, middle, lanes);
    screen.RiseHeal("吸血", 5000, middle, lanes);
    EXPECT_EQ(shown(), (std::vector<std::string>{"+42", "吸血+405", "吸血+5000"}));
    Play(1.5);
    EXPECT_TRUE(shown().empty());
    // Once landed, the next healing starts afresh; a sum stops at the top of a count.
    screen.RiseHeal("吸血", INT64_MAX - 1, middle, lanes);
    screen.RiseHeal("吸血", 3, middle, lanes);
    EXPECT_EQ(shown(), (std::vector<std::string>{"吸血+" + std::to_string(INT64_MAX)}));
    Play(1.5);

    // A crowd spread over the field heals at once.
    for (int fighter = 0; fighter < 15; ++fighter) {
        const engine::Vec2 at{whole.min.x + 80 + 80 * static_cast<float>(fighter), middle.y - 100};
        screen.RiseHeal("", 7, at, std::make_shared<battle::BattleScreen::TextLanes>());
    }
    EXPECT_EQ(shown().size(), battle::BattleScreen::kHealsAfloat);
    // Blows still rise beside them.
    screen.RiseText("-99", battle::TextTone::Damage, middle + engine::Vec2{0, 100}, false, nullptr);
    EXPECT_EQ(shown().size(), battle::BattleScreen::kHealsAfloat + 1);
}
