/*
 * Checks the stage map: the rules that give a stage's state and refuse or allow a move, and the
 * page that shows them on cards. The fixture prepares the role first, and a test may change it
 * again before Open builds the page. Taps go to the cards, and their effect is read from the
 * role's CurMap and from view_, which hands over the messages and questions raised so far.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/scene/node.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "pages/map_page.h"
#include "pages/map_rules.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const PlanTable::GameMap& Stage(int32_t id) {
    return *PlanTable::ConfigManager::GetConfigById<PlanTable::GameMap>(id);
}

// page_ is null until Open has run, and List, Card and TextOf go through it, so they work only
// after that. Card takes a stage id, counted from 1, and reads the binding at id - 1.
class StageMap : public support::PagesTest {
protected:
    /// A character of level 12 on stage 2, with stages 1 to 3 cleared.
    StageMap() {
        auto& role = DataBase::GetRoleData();
        role.Level = 12;
        role.CurMap = 2;
        for (const int32_t id : {1, 2, 3}) role.PassMap[id] = true;
    }

    engine::Node& Open() {
        page_ = &Show("mapPage/mapPage");
        Step(40);
        return *page_;
    }
    InfinityScrollView& List() const { return page_->Get<InfinityScrollView>("mapList"); }
    /// The card that shows the stage now.
    engine::Node& Card(int32_t id) const { return *List().Bound().at(id - 1); }
    std::string TextOf(int32_t id, const char* child) const { return Card(id).Get<engine::Text>(child).GetText(); }

    engine::Node* page_ = nullptr;
};

// Being current outranks being cleared: stage 2 is both and shows as being explored. Stage 4 is
// open because 3 is cleared, while 5 is locked because 4 is not.
TEST_F(StageMap, CardsShowEachStageByItsState) {
    Open();
    struct Case {
        int32_t id;
        const char* color;
        const char* state;
        bool marked;
    };
    for (const Case& c : std::vector<Case>{
             {1, "#fff6a7", "<color=#4eff00>已完成</color>", false},
             {2, "#fff6a7", "<color=#ff0000>探索中</color>", true},
             {3, "#fff6a7", "<color=#4eff00>已完成</color>", false},
             {4, "#434389", "<color=#4eff00>待探索</color>", false},
             {5, "#434389", "<color=#434389>未解锁</color>", false},
         }) {
        EXPECT_EQ(TextOf(c.id, "title"), "<color=" + std::string(c.color) + ">" + std::to_string(c.id) + "</color>");
        EXPECT_EQ(TextOf(c.id, "state"), c.state) << c.id;
        EXPECT_EQ(Card(c.id).At("onMap").ActiveSelf(), c.marked) << c.id;
    }
    EXPECT_EQ(TextOf(4, "name"), "<color=#434389>" + Pages::Map::ShownName(Stage(4).MapName) + "</color>");

    // Stage 1 that is neither current nor cleared is locked, though it can always be entered.
    auto& role = DataBase::GetRoleData();
    role.PassMap.clear();
    role.CurMap = 3;
    EXPECT_EQ(Pages::Map::StateOf(role, Stage(1)), Pages::Map::StageState::Locked);
    EXPECT_EQ(Pages::Map::CheckTravel(role, Stage(1)), std::nullopt);
}

TEST_F(StageMap, NamesAreTrimmedOnTheCardsButNotInTheQuestion) {
    const std::string& stored = Stage(7).MapName;
    // The stored name must end in a wide blank, or comparing card and question would prove
    // nothing.
    ASSERT_TRUE(stored.ends_with("\u3000"));
    const std::string shown = Pages::Map::ShownName(stored);
    EXPECT_FALSE(shown.ends_with("\u3000"));
    EXPECT_FALSE(shown.empty());
    // Both kinds of blank go from both ends, while the one between the characters stays.
    EXPECT_EQ(Pages::Map::ShownName(" \u3000甲 乙\u3000 "), "甲 乙");

    auto& role = DataBase::GetRoleData();
    // Stage 7 must be open, so that the tap brings the question and not a refusal. Starting at
    // stage 6 makes the list scroll near its card.
    for (int32_t id = 1; id <= 6; ++id) role.PassMap[id] = true;
    role.Level = 99;
    role.CurMap = 6;
    Open();
    Play(1);
    ASSERT_TRUE(List().Bound().at(6));
    TapOn(Card(7));
    EXPECT_THAT(view_.Take(), ElementsAre("confirm 确定更换地图" + stored));
}

TEST_F(StageMap, AMoveIsRefusedUntilThePreviousStageIsClearedAndTheLevelIsReached) {
    auto& role = DataBase::GetRoleData();
    const PlanTable::GameMap& fourth = Stage(4);
    ASSERT_GT(fourth.levelneed, 1);
    struct Case {
        int32_t level;
        bool thirdCleared;
        // No value means the move is allowed. The level limit is inclusive: one below it is
        // refused, the exact level passes.
        std::optional<std::string> refusal;
    };
    for (const Case& c : std::vector<Case>{
             {99, false, "前一关地图未通关"},
             {fourth.levelneed - 1, true, "等级不足" + std::to_string(fourth.levelneed) + "无法进入"},
             {fourth.levelneed, true, std::nullopt},
         }) {
        role.Level = c.level;
        if (c.thirdCleared) {
            role.PassMap[3] = true;
        } else {
            // The fixture has cleared stage 3, so the first case must take that back.
            role.PassMap.erase(3);
        }
        EXPECT_EQ(Pages::Map::CheckTravel(role, fourth), c.refusal) << c.level;
    }
}

TEST_F(StageMap, ConfirmingMovesTheBattleAndTheMarker) {
    auto& role = DataBase::GetRoleData();
    role.Level = 99;
    Open();
    TapOn(Card(4));
    EXPECT_THAT(view_.Take(), ElementsAre("confirm 确定更换地图" + Stage(4).MapName));
    EXPECT_EQ(role.CurMap, 2);
    view_.yes();
    EXPECT_EQ(role.CurMap, 4);
    EXPECT_FALSE(Card(2).At("onMap").ActiveSelf());
    EXPECT_TRUE(Card(4).At("onMap").ActiveSelf());
    EXPECT_EQ(TextOf(4, "state"), MapSlot::kCurrentText);

    // A tap on the current stage asks nothing; a refused one only says why.
    TapOn(Card(4));
    role.Level = 1;
    // Nothing was taken from view_ after the tap on stage 4, so the single entry expected below
    // covers both taps. Stage 2 is cleared, which leaves the level as the reason to refuse stage
    // 3.
    ASSERT_GT(Stage(3).levelneed, 1);
    TapOn(Card(3));
    EXPECT_THAT(view_.Take(), ElementsAre("fly 等级不足" + std::to_string(Stage(3).levelneed) + "无法进入"));
    EXPECT_EQ(role.CurMap, 4);
}

TEST_F(StageMap, TheCurrentStageIsKnownByItsIdNotByTheCardThatOnceShowedIt) {
    auto& role = DataBase::GetRoleData();
    role.Level = 99;
    Open();
    // The card of the current stage is reused for another stage, as the list does when it scrolls.
    engine::Node& card = Card(2);
    card.Get<MapSlot>().Show(Stage(3));
    // CurMap is still 2, so a page that remembered the card would take this for a tap on the
    // current stage and ask nothing.
    TapOn(card);
    EXPECT_THAT(view_.Take(), ElementsAre("confirm 确定更换地图" + Stage(3).MapName));
    EXPECT_FALSE(card.At("onMap").ActiveSelf());
}

TEST_F(StageMap, TheListScrollsToTheCurrentStageAndTheSecondTabIsNotOpen) {
    for (const int32_t current : {1, 60}) {
        DataBase::GetRoleData().CurMap = current;
        Open();
        Play(1);
        // Stage 1 expects 0 and stage 60 expects 59 / 60, about 0.983; the tolerance of 0.01 is
        // tight enough to reject 1.
        const float expected = static_cast<float>(current - 1) / 60;
        EXPECT_NEAR(page_->Get<engine::ScrollView>("mapList").NormalizedPosition().x, expected, 0.01) << current;
        engine::Node& tabs = page_->At("mapList/bg/btnGroup");
        ASSERT_EQ(tabs.ChildCount(), 2);
        EXPECT_EQ(tabs.Child(0).Get<engine::Text>("Text").GetText(), MapPage::kMainTab);
        EXPECT_EQ(tabs.Child(1).Get<engine::Text>("Text").GetText(), MapPage::kWantedTab);
        // The page goes before the next pass, so that Open starts from a new one.
        page_->DestroyNow();
    }
    DataBase::GetRoleData().CurMap = 1;
    Open();
    engine::Node& wanted = page_->At("mapList/bg/btnGroup").Child(1);
    TapOn(wanted);
    EXPECT_THAT(view_.Take(), ElementsAre("fly 敬请期待"));
    // The first card still has its state text, so the tap did not empty the main list.
    EXPECT_THAT(TextOf(1, "state"), testing::Not(IsEmpty()));
}

}  // namespace
