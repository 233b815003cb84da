/*
 * Tests the achievement ladders, both through the rules and through the page that shows them. A
 * ladder is a group of rungs under one key; the role holds a counter for each key and a set of
 * rung ids already taken. Page tests fill the role first, then open the page and read cells by
 * ladder index, while the rule tests call Claim directly on the role.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "pages/achievements/achievement_rules.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::ElementsAre;
namespace Rules = Pages::Achievements;

// The page pointer is null until Open has run, so Cell, TextOf and TotalLines may be used only
// after it.
class Achievements : public support::PagesTest {
protected:
    static DataBase::RoleData& Role() { return DataBase::GetRoleData(); }

    engine::Node& Open() {
        page_ = &Show("shiMenPage/AchievementPage");
        Step(2);
        return *page_;
    }
    /// The cell of ladder `index`, as the list shows it now.
    engine::Node& Cell(int index) const {
        const auto& bound = page_->Get<InfinityScrollView>("List").Bound();
        // Ladders fill the rows from left to right. With two cells in a row, ladder 5 is in row 5
        // / 2 = 2, at place 5 % 2 = 1. The cell is looked up anew at each call, as a claim may
        // change what the list shows.
        return bound.at(static_cast<size_t>(index / Rules::kCellsPerRow))->Child(index % Rules::kCellsPerRow);
    }
    std::string TextOf(int index, const char* child) const { return Cell(index).Get<engine::Text>(child).GetText(); }
    std::vector<std::string> TotalLines() const {
        std::vector<std::string> lines;
        const engine::Node& content = page_->At("AttributeInfo/AttributeNode/Attribute/Viewport/Content");
        for (const auto& row : content.Children()) {
            // Inactive rows are skipped, since they are not part of what the player sees.
            if (row->ActiveSelf()) lines.push_back(row->GetComponent<engine::Text>()->GetText());
        }
        return lines;
    }

    engine::Node* page_ = nullptr;
};

TEST_F(Achievements, TenLaddersInFiveRowsInTheOrderOfTheTable) {
    std::vector<std::string> keys;
    for (const auto* group : Rules::Groups()) keys.push_back(Rules::KeyOf(*group->front()));
    // A ladder is known by the key of its first rung. Two ladders share the leading 4 and are told
    // apart by what follows it.
    EXPECT_THAT(keys, ElementsAre("1-1#61#121", "2", "3", "4-3001", "5", "6", "7", "8", "9", "4-3009"));
    Open();
    EXPECT_EQ(Rules::RowCount(keys.size()), 5);
    EXPECT_EQ(TextOf(0, "Name"), "单手Quennic");
    EXPECT_EQ(TextOf(9, "Name"), "探险家【1】");
}

TEST_F(Achievements, ACellShowsItsCounterAgainstTheRungItHasReached) {
    Role().AchievementData["6"] = 15;  // past the first target of 10
    Role().AchievementData["3"] = 4;   // short of 10
    // These ids are all the rungs of the ladder with key "2", which stands at index 1.
    for (const int32_t id : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) Role().AchievementTake[id] = true;
    Role().AchievementData["2"] = 100;  // the level ladder, all taken
    Open();
    struct Case {
        int index;
        const char *name, *info, *bar;
        float fill;
        bool button;
    };
    // The bar shows the raw counter but its fill stops at 1, so 15 of 10 is full and 4 of 10 is
    // 0.4. A finished ladder falls back to its first rung, hence 100/10 with the button still
    // there. Key "7" has no counter and counts as 0.
    for (const Case& c : std::vector<Case>{
             {5, "押镖致富【1】", "完成押镖任务10次", "15/10", 1, true},
             {2, "险些弃坑【1】", "累计离线时长达到10小时", "4/10", 0.4F, false},
             {1, "初出茅庐", "已完成全部成就", "100/10", 1, true},
             {6, "收藏品【1】", "藏宝阁收集进度完成至10%", "0/5", 0, false},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextOf(c.index, "Name"), c.name);
        EXPECT_EQ(TextOf(c.index, "Info"), c.info);
        EXPECT_EQ(TextOf(c.index, "bar/Text"), c.bar);
        EXPECT_FLOAT_EQ(Cell(c.index).Get<engine::Image>("bar/val").FillAmount(), c.fill);
        EXPECT_EQ(Cell(c.index).At("btn").ActiveSelf(), c.button);
    }
}

TEST_F(Achievements, ClaimsTakeOneRungAtATimeAndAddTheirRewards) {
    Role().AchievementData["4-3001"] = 2000;  // past the first two targets, 500 and 1500
    Open();
    EXPECT_THAT(TotalLines(), ElementsAre());
    TapOn(Cell(3).At("btn"));
    EXPECT_THAT(view_.Take(), ElementsAre("fly 完成略有小钱【1】"));
    EXPECT_EQ(TextOf(3, "Name"), "略有小钱【2】");
    // The counter is not used up by a claim: 2000 still covers the second target of 1500. The
    // third rung is out of reach, so its button goes.
    ASSERT_TRUE(Cell(3).At("btn").ActiveSelf());
    TapOn(Cell(3).At("btn"));
    EXPECT_THAT(view_.Take(), ElementsAre("fly 完成略有小钱【2】"));
    EXPECT_EQ(TextOf(3, "Name"), "腰包满满【3】");
    EXPECT_FALSE(Cell(3).At("btn").ActiveSelf());
    // These are sums over both claimed rungs, not the reward of the last one.
    EXPECT_EQ(Role().OldAchievementAttribute->HpRateUp, 20);
    EXPECT_EQ(Role().OldAchievementAttribute->ExpRateUp, 4);
    EXPECT_EQ(Role().OldAttribute->ExpRateUp, 4) << "the total counts it at once";
    EXPECT_THAT(TotalLines(), ElementsAre("气血百分比:20", "经验增强:4%"));
}

TEST_F(Achievements, AClaimBelowTheTargetChangesNothing) {
    const auto* first = Rules::Groups()[5]->front();
    Role().AchievementData["6"] = 9;
    // The counter is one short of 10, so the claim returns nothing and marks nothing.
    EXPECT_EQ(Rules::Claim(Role(), *first), std::nullopt);
    EXPECT_FALSE(Role().AchievementTake.contains(first->Id));
    Role().AchievementData["6"] = 10;
    EXPECT_EQ(Rules::Claim(Role(), *first), "完成押镖致富【1】");
    // A ladder that is all taken shows its first rung, whose button only says so again.
    EXPECT_EQ(Rules::Claim(Role(), *first), "完成押镖致富【1】");
    // The repeated claim gave the same text but added no second entry.
    EXPECT_EQ(Role().AchievementTake.size(), 1U);
}

TEST_F(Achievements, ATargetIsReachedOnlyByTheWholeCount) {
    // One short of a target too large for a float to tell from it.
    PlanTable::Success far = *Rules::Groups()[5]->front();
    // A float near 100 million moves in steps of 8, so 100,000,001 would round to 100,000,000 and
    // the target would seem reached. The comparison has to be made in whole numbers. Only the copy
    // of the table row is changed.
    far.Count = 100'000'001;
    Role().AchievementData["6"] = 100'000'000;
    EXPECT_FALSE(Rules::Reached(100'000'000, far.Count));
    EXPECT_EQ(Rules::Claim(Role(), far), std::nullopt);
    EXPECT_FALSE(Role().AchievementTake.contains(far.Id));
    Role().AchievementData["6"] = 100'000'001;
    EXPECT_EQ(Rules::Claim(Role(), far), "完成押镖致富【1】");
}

}  // namespace
