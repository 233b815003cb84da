/*
 * Checks the meridian points, from the rules alone up to the chart and its panel on the training
 * page. Exercise levels give stars, stars give points, and what PulseLevelMap records as spent is
 * taken off that one budget, whatever group it lies in. The Meridians fixture sets levels with
 * Train and calls the rules directly; MeridianChart builds on it and needs Open before its
 * helpers. Messages gather in view_ until Take reads them, so the tests take them where they
 * expect them.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/bytes/color_hex.h"
#include "foundation/tasks/task_helper.h"
#include "pages/meridians/meridian_page.h"
#include "pages/meridians/meridian_rules.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::ElementsAre;
namespace Rules = Pages::Meridians;

// Expected colours, compared as exact values. For a slot, grey stands for closed, white for open
// and gold for full; a channel turns gold with the first point.
constexpr engine::Color kGold{1, 0.922F, 0.016F, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kGrey{0.5F, 0.5F, 0.5F, 1};

const PlanTable::Pulse& Point(int32_t id) {
    return *PlanTable::ConfigManager::GetConfigById<PlanTable::Pulse>(id);
}

class Meridians : public support::PagesTest {
protected:
    static DataBase::RoleData& Role() { return DataBase::GetRoleData(); }
    /// Exercises at these levels: their stars pay for the points.
    static void Train(const std::vector<int32_t>& levels) {
        // Earlier exercises are dropped and kinds are numbered from 1 in list order, so Train({40,
        // 20}) gives kind 1 level 40 and kind 2 level 20. Points already spent are left alone.
        Role().KongFuLevel.clear();
        int32_t kind = 1;
        for (const int32_t level : levels) {
            Role().KongFuLevel[kind] =
                std::make_shared<Data::KongFuInfo>(Data::KongFuInfo{.CnfId = kind, .Level = level});
            ++kind;
        }
    }
};

TEST_F(Meridians, TwoPointsAStarOfEveryExerciseSharedByAllGroups) {
    struct Case {
        std::vector<int32_t> levels;
        int32_t points;
    };
    // A star takes 20 full levels, and each exercise is rounded down by itself: 99, 60 and 5 give
    // 4 + 3 + 0 stars, so 14 points. Pooled, the 164 levels would give 8 stars and 16 points.
    for (const Case& c : std::vector<Case>{{{}, 0}, {{19}, 0}, {{20}, 2}, {{39}, 2}, {{40}, 4}, {{99, 60, 5}, 14}}) {
        Train(c.levels);
        EXPECT_EQ(Rules::MaxPoints(Role()), c.points) << c.levels.size();
    }
    Role().PulseLevelMap[1] = 5;
    Role().PulseLevelMap[22] = 3;
    // A point the tables no longer have still counts as spent: nothing is refunded.
    Role().PulseLevelMap[999] = 2;
    // 5 + 3 + 2 points are spent across the groups; the last Train left a budget of 14, hence the
    // 4 in the text below.
    EXPECT_EQ(Rules::UsedPoints(Role()), 10);
    EXPECT_EQ(Rules::LeftPointsText(Role()), "剩余点数:4\n点击查看");
}

TEST_F(Meridians, APointNeedsFivePointsInTheOneBeforeItThenAPointLeftThenRoom) {
    // The budgets of the cases are 0, 8, 2, 40 and 32 points. The first case fails on both premise
    // and budget, and the premise is reported. The fourth has 40 - 25 = 15 points left, so only
    // the limit of 20 stops it.
    struct Case {
        std::vector<int32_t> levels;
        int32_t premise;  ///< Points in point 1, which point 2 needs.
        int32_t own;      ///< Points in point 2.
        std::optional<std::string> refusal;
    };
    // Point 2 takes 20; the tests run in this order, so the first that fails speaks.
    for (const Case& c : std::vector<Case>{
             {{}, 4, 0, "前置经脉最低需要5点"},
             {{99}, 4, 0, "前置经脉最低需要5点"},
             {{20}, 5, 0, "没有剩余点数了"},
             {{99, 99, 99, 99, 99}, 5, 20, "经脉上限"},
             {{99, 99, 99, 99}, 5, 19, std::nullopt},
         }) {
        Train(c.levels);
        Role().PulseLevelMap.clear();
        Role().PulseLevelMap[1] = c.premise;
        Role().PulseLevelMap[2] = c.own;
        EXPECT_EQ(Rules::CheckAdd(Role(), Point(2)), c.refusal) << c.premise << " " << c.own;
    }
    // A character without stars cannot open even the first point.
    Role().KongFuLevel.clear();
    Role().PulseLevelMap.clear();
    EXPECT_EQ(Rules::CheckAdd(Role(), Point(1)), "没有剩余点数了");
    EXPECT_FALSE(Rules::AddPoint(Role(), Point(1)));
    // A refused add must not even leave an entry with zero points behind.
    EXPECT_TRUE(Role().PulseLevelMap.empty());
}

// AddPoint itself brings OldPulseAttribute up to date: nothing else is called between the two adds
// and the check of 2 * 500 health.
TEST_F(Meridians, AddingAPointAddsOneAndItsAttributesCount) {
    Train({40});
    ASSERT_TRUE(Rules::AddPoint(Role(), Point(1)));
    ASSERT_TRUE(Rules::AddPoint(Role(), Point(1)));
    EXPECT_EQ(Rules::LevelOf(Role(), 1), 2);
    // Point 1 gives 500 health a point.
    EXPECT_EQ(Role().OldPulseAttribute->Hp, 1000);
    EXPECT_EQ(Rules::LevelText(Role(), Point(1)), "2/5");
}

TEST_F(Meridians, PointsAndChannelsTakeTheColoursOfTheirState) {
    // With point 1 empty, point 2 is grey at 0 but white with one point of its own, so own points
    // are enough to leave grey. Gold needs the full limit: 20 for point 2, 1 for point 11.
    struct Case {
        int32_t point;
        int32_t level;
        engine::Color color;
    };
    // 1 starts its group; 11 takes one point.
    for (const Case& c : std::vector<Case>{
             {1, 0, kWhite}, {1, 5, kGold}, {2, 0, kGrey}, {2, 1, kWhite}, {2, 20, kGold}, {11, 1, kGold}}) {
        Role().PulseLevelMap.clear();
        Role().PulseLevelMap[c.point] = c.level;
        EXPECT_EQ(Rules::SlotColor(Role(), Point(c.point)), c.color) << c.point << " " << c.level;
    }
    const engine::Color dim = UtilsExtend::HexToColor("273858");
    struct Line {
        int32_t premise;
        int32_t own;
        engine::Color color;
    };
    // The premise decides first: with 4 points there the channel stays dim even if point 2 holds
    // 3. From 5 on, a single point in point 2 is enough for gold, unlike the slot, which must be
    // full.
    for (const Line& c : std::vector<Line>{{4, 0, dim}, {4, 3, dim}, {5, 0, kWhite}, {5, 1, kGold}}) {
        Role().PulseLevelMap.clear();
        Role().PulseLevelMap[1] = c.premise;
        Role().PulseLevelMap[2] = c.own;
        EXPECT_EQ(Rules::LineColor(Role(), Point(2)), c.color) << c.premise << " " << c.own;
    }
}

TEST_F(Meridians, EveryChannelJoinsNeighbouringCellsOfOneGroup) {
    // The chart's channels have one length, that of the step from a cell to the next.
    for (const PlanTable::Pulse* point : PlanTable::ConfigManager::GetConfigList<PlanTable::Pulse>()) {
        const Rules::Cell cell = Rules::CellOf(*point);
        EXPECT_TRUE(cell.row >= 1 && cell.row <= 5 && cell.column >= 1 && cell.column <= 5) << point->Id;
        if (point->Premise == 0) {
            EXPECT_TRUE(point->Default) << point->Id;
            continue;
        }
        const PlanTable::Pulse& premise = Point(point->Premise);
        const Rules::Cell other = Rules::CellOf(premise);
        EXPECT_EQ(premise.Group, point->Group) << point->Id;
        // Row and column distances add up to 1 only for cells that share an edge, so diagonal or
        // longer links fail.
        EXPECT_EQ(std::abs(cell.row - other.row) + std::abs(cell.column - other.column), 1) << point->Id;
    }
    EXPECT_EQ(Rules::SlotSize({450, 450}), 50);
    // Twice the height gives the same slot, so extra height does not enlarge it.
    EXPECT_EQ(Rules::SlotSize({450, 900}), 50);
    EXPECT_EQ(Rules::CellCentre({1, 1}, 50), (engine::Vec2{25, -25}));
    // For slots of 50 the centres lie 90 apart. Column 3 gives x = 25 + 2 * 90 = 205, and row 5
    // gives y = -(25 + 4 * 90) = -385, as y falls going down.
    EXPECT_EQ(Rules::CellCentre({5, 3}, 50), (engine::Vec2{205, -385}));
}

/// The training page on screen with its chart shown.
class MeridianChart : public Meridians {
protected:
    MeridianChart() { world_.Root().AddComponent<TaskHelper>(); }

    void Open() {
        page_ = &Show("strengthBody/exercisePage");
        Step(2);
        TapOn(page_->At("thisRole/jingMaiBtn"));
        Step();
    }
    RoleGiftPage& Chart() const { return page_->Get<RoleGiftPage>("jingMaiInfo"); }
    // SlotOf gives null for a point outside the shown group, so ask only for points of that group.
    engine::Node& Slot(int32_t point) const { return *Chart().SlotOf(point); }
    std::string LevelShown(int32_t point) const { return Slot(point).Get<engine::Text>("Level").GetText(); }
    std::string LeftShown() const { return page_->Get<engine::Text>("jingMaiInfo/LeftPointText").GetText(); }
    /// The shown channels, each by the colour it has.
    std::vector<engine::Node*> Lines() const {
        std::vector<engine::Node*> lines;
        for (const auto& child : page_->At("jingMaiInfo/GiftLayout").Children()) {
            if (child->ActiveSelf() && child->Name() == "line") lines.push_back(child.get());
        }
        return lines;
    }
    void Press() { TapOn(page_->At("info2/info/btn")); }

    engine::Node* page_ = nullptr;
};

TEST_F(MeridianChart, AGroupIsDrawnOnItsGridWithAChannelToEachPointItNeeds) {
    Train({40});
    Open();
    EXPECT_EQ(Chart().ShownGroup(), 1);
    const std::vector<const PlanTable::Pulse*> group = Rules::GroupOf(1);
    ASSERT_EQ(group.size(), 21);
    for (const PlanTable::Pulse* point : group) {
        engine::Node& slot = Slot(point->Id);
        EXPECT_EQ(slot.Get<engine::Text>("Text").GetText(), point->Name);
        EXPECT_EQ(slot.AnchoredPosition(), Rules::CellCentre(Rules::CellOf(*point), 50)) << point->Id;
    }
    EXPECT_EQ(LevelShown(1), "0/5");
    EXPECT_EQ(LeftShown(), "剩余点数:4\n点击查看");
    // Twenty channels, each midway between its two points and turned towards the one needed.
    const std::vector<engine::Node*> lines = Lines();
    // Of the 21 points one starts the group and needs no channel; the other 20 have one each.
    ASSERT_EQ(lines.size(), 20);
    for (const engine::Node* line : lines) {
        const engine::Vec2 at = line->LocalPosition();
        bool between = false;
        for (const PlanTable::Pulse* point : group) {
            if (point->Premise == 0) continue;
            // A line does not say which points it joins, so its centre is matched against the
            // midpoint of each point and its premise; one match within 0.01 is enough.
            const engine::Vec2 mid = (Slot(point->Id).LocalPosition() + Slot(point->Premise).LocalPosition()) * 0.5F;
            between |= std::abs(mid.x - at.x) < 0.01F && std::abs(mid.y - at.y) < 0.01F;
        }
        EXPECT_TRUE(between) << at.x << " " << at.y;
        // Neighbours share a row or a column, so a channel lies at a multiple of 90 degrees.
        EXPECT_EQ(std::fmod(std::abs(line->Rotation()), 90.0F), 0.0F);
    }
    // The channels lie beneath the points.
    EXPECT_LT(lines.front()->SiblingIndex(), Slot(1).SiblingIndex());
}

TEST_F(MeridianChart, ThePanelAddsPointsUntilARefusal) {
    // Two stars and one star give 6 points: five fill point 1 and the last goes to point 2.
    Train({40, 20});
    Open();
    TapOn(Slot(2));
    // The panel opens silently even on a closed point; the refusal comes with the press.
    EXPECT_THAT(view_.Take(), testing::IsEmpty());
    EXPECT_EQ(page_->Get<engine::Text>("info2/info/slot/name").GetText(), "廉泉");
    EXPECT_EQ(page_->Get<engine::Text>("info2/info/attribute").GetText(), "每点增加属性:\n气血:500\n内力:50\n外功:50");
    Press();
    EXPECT_THAT(view_.Take(), ElementsAre("fly 前置经脉最低需要5点"));

    TapOn(page_->At("info2/bg"));
    EXPECT_FALSE(page_->At("info2").ActiveSelf());
    TapOn(Slot(1));
    for (int i = 0; i < 5; ++i) Press();
    EXPECT_EQ(LevelShown(1), "5/5");
    // Full, the point stays white under the press, and turns gold when its group is drawn again.
    EXPECT_EQ(Slot(1).Get<engine::Image>().GetColor(), kWhite);
    TapOn(page_->At("info2/bg"));
    TapOn(page_->At("jingMaiInfo/btnGroup/btn2"));
    TapOn(page_->At("jingMaiInfo/btnGroup/btn1"));
    EXPECT_EQ(Slot(1).Get<engine::Image>().GetColor(), kGold);
    TapOn(Slot(1));
    EXPECT_EQ(LeftShown(), "剩余点数:1\n点击查看");
    // One point is still left, so the refusal comes from the limit of 5 and not from the budget.
    Press();
    EXPECT_THAT(view_.Take(), ElementsAre("fly 经脉上限"));
    EXPECT_EQ(page_->Get<engine::Text>("thisRole/Attribute/Viewport/Content/row").GetText(), "气血:2500");

    // Point 1 full: its channel to point 2 opens, and turns gold once point 2 has a point.
    TapOn(page_->At("info2/bg"));
    TapOn(Slot(2));
    Press();
    EXPECT_EQ(LevelShown(2), "1/20");
    EXPECT_EQ(Slot(2).Get<engine::Image>().GetColor(), kWhite);
    bool gold = false;
    for (const engine::Node* line : Lines()) gold |= line->Get<engine::Image>().GetColor() == kGold;
    EXPECT_TRUE(gold);
    Press();
    EXPECT_THAT(view_.Take(), ElementsAre("fly 没有剩余点数了"));
    EXPECT_EQ(Rules::UsedPoints(Role()), 6);
}

TEST_F(MeridianChart, ThePanelAddsToTheRecordItWasGivenAndThenRunsItsAfterPlus) {
    Train({40});
    Open();
    const auto* point = PlanTable::ConfigManager::GetConfigById<PlanTable::Pulse>(1);
    ASSERT_TRUE(point);
    int after = 0;
    Chart().OpenInfoPage(*point, Role(), [&] { ++after; });
    EXPECT_TRUE(page_->At("info2").ActiveSelf());
    EXPECT_EQ(page_->Get<engine::Text>("info2/info/slot/name").GetText(), point->Name);
    Press();
    Press();
    EXPECT_EQ(after, 2);
    EXPECT_EQ(Role().PulseLevelMap.at(1), 2);
    EXPECT_EQ(LevelShown(1), "0/5") << "the chart's own after-plus was not asked for";
    // Two of the four points remain, so two of these presses add and the third is refused.
    for (int i = 0; i < 3; ++i) Press();
    EXPECT_THAT(view_.Take(), ElementsAre("fly 没有剩余点数了"));
    EXPECT_EQ(after, 4) << "a refusal runs nothing after";
}

TEST_F(MeridianChart, TabsShareTheBudgetAndTrainingRaisesItWhenTheChartShowsAgain) {
    Train({40});
    Role().PulseLevelMap[1] = 3;
    Open();
    TapOn(page_->At("jingMaiInfo/btnGroup/btn2"));
    EXPECT_EQ(Chart().ShownGroup(), 2);
    EXPECT_EQ(LeftShown(), "剩余点数:1\n点击查看");
    EXPECT_EQ(Chart().SlotOf(1), nullptr);
    EXPECT_EQ(LevelShown(22), "0/5");

    // Training earns two more while the chart is hidden; they show when it is shown again.
    TapOn(page_->At("thisRole/jingMaiBtn"));
    Role().KongFuLevel[1]->Level = 60;
    TapOn(page_->At("thisRole/jingMaiBtn"));
    // Level 60 is three stars, so 6 points less the 3 spent in group 1 leaves 3, whichever group
    // is shown.
    EXPECT_EQ(LeftShown(), "剩余点数:3\n点击查看");

    TapOn(page_->At("jingMaiInfo/LeftPointText"));
    EXPECT_THAT(view_.Take(), ElementsAre("alert 练功等级每颗星获得2点"));
}

TEST_F(MeridianChart, ThePanelCountsAgainstTheBudgetOfItsOpeningAndNoneLeftShowsNoLowerThanZero) {
    Train({20});
    Open();
    TapOn(Slot(1));
    // Training earns a star while the panel stands open: its presses still count against the two points it opened with.
    Role().KongFuLevel[1]->Level = 40;
    // The budget is now 4, yet the panel keeps the 2 it opened with: two presses add and the third
    // is refused.
    Press();
    Press();
    Press();
    EXPECT_THAT(view_.Take(), ElementsAre("fly 没有剩余点数了"));
    EXPECT_EQ(Rules::LevelOf(Role(), 1), 2);
    // Opened again, it takes the new budget.
    TapOn(page_->At("info2/bg"));
    TapOn(Slot(1));
    Press();
    EXPECT_EQ(Rules::LevelOf(Role(), 1), 3);

    // Points spent under a budget that a save no longer reaches stay spent, and none are left, not fewer.
    Role().KongFuLevel[1]->Level = 20;
    // A budget of 2 less 3 spent would be -1, and the text stops at 0. Switching the group below
    // makes the page draw its own count anew.
    EXPECT_EQ(Rules::LeftPointsText(Role()), "剩余点数:0\n点击查看");
    TapOn(page_->At("info2/bg"));
    TapOn(page_->At("jingMaiInfo/btnGroup/btn2"));
    EXPECT_EQ(LeftShown(), "剩余点数:0\n点击查看");
}

}  // namespace
