/*
 * Checks the top bar's reward effects and texts in a started game: icons that fly to a counter,
 * the level-up animation and the role's figures. The number of icons follows from the item, the
 * amount and the stage, limited by how many are already in flight, which the static TopUI::maxCnt
 * tracks across calls. That counter goes up at launch and comes down as icons arrive, so virtual
 * time has to be played before the end callbacks and final counts can be checked.
 */
#include <gmock/gmock.h>

#include "foundation/effects/src_animator.h"
#include "shell/ui/top_ui.h"
#include "tests/shell/game_screen_fixture.h"

namespace {

class TopBar : public support::GameScreen {
protected:
    TopBar() {
        Make(true);
        Step(2);
        // Borrowed from the static instance, not owned, and fetched after the first two frames
        // have run.
        bar_ = TopUI::instance;
    }
    TopUI* bar_ = nullptr;
};

TEST_F(TopBar, GainsFlyWithinTheLimitsPerCallAndInFlight) {
    struct Case {
        int32_t item;
        int64_t count;
        int32_t stage;
        int64_t inFlight;
        int64_t flies;
    };
    // At stage 15, 10000 coins over 500 icons is 20 coins an icon, and the 500 are then cut to
    // 150. With 850 in flight the limit of 900 leaves room for 50; at 900 the answer is 0, not a
    // minimum of one.
    const Case cases[] = {
        {3000, 3, 1, 0, 1},         // less than one icon's worth of coins still flies one
        {3000, 10000, 15, 0, 150},  // 500 icons, capped per call
        {3001, 100, 1, 850, 50},    // premium currency counts one icon each, up to 900 in flight
        {3001, 100, 1, 900, 0},
    };
    for (const auto& [item, count, stage, inFlight, flies] : cases) {
        TopUI::maxCnt = inFlight;
        EXPECT_EQ(TopUI::IconCount(item, count, stage), flies) << item << " " << count;
    }
    // The counter is static and outlives the fixture; left at 900 it would leave later launches no
    // room.
    TopUI::maxCnt = 0;
}

TEST_F(TopBar, EachArrivingIconRunsTheEndOnceAndAnUndrawableItemCountsNothing) {
    ASSERT_TRUE(bar_);
    int arrived = 0;
    bar_->GoodsAnimation(999999, 5, [&] { ++arrived; });  // no catalogue row
    EXPECT_EQ(TopUI::maxCnt, 0);

    bar_->GoodsAnimation(3001, 3, [&] { ++arrived; });
    EXPECT_EQ(TopUI::maxCnt, 3);
    Play(2.2);
    // Exactly 3 also shows that the unknown item's callback never ran.
    EXPECT_EQ(arrived, 3);
    EXPECT_EQ(TopUI::maxCnt, 0);
}

TEST_F(TopBar, AnItemIconBurstsFromTheMiddleAndThenIsHandedOverWithItsTarget) {
    ASSERT_TRUE(bar_);
    int calls = 0;
    engine::Vec2 target;
    // Notes the call and the target but does not release the icon, so the test hands it back
    // itself at the end.
    const auto end = [&](engine::Node&, engine::Vec2 to) {
        ++calls;
        target = to;
    };
    EXPECT_FALSE(bar_->getItemFlyImage(end, 999999));
    engine::Node* icon = bar_->getItemFlyImage(end, 3000);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->LocalPosition(), (engine::Vec2{0, 0}));
    Play(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(icon->LocalPosition(), (engine::Vec2{0, 0})) << "on its way out";
    Play(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(target, world_.Root().At("game/root/topUI/goldCnt/bg").WorldPosition()) << "coins fly to the counter";
    bar_->releaseFlyImage(*icon);
}

TEST_F(TopBar, TheLevelUpPlaysOverTheBattleAndIsParkedForTheNext) {
    ASSERT_TRUE(bar_);
    const engine::Vec2 at{400, 300};
    engine::Node* layer = UIManager::GetUI(UIManager::UIType::BattlePage)->Find("hitTextPool");
    ASSERT_TRUE(layer);
    // The layer may hold other nodes already, so later sizes are compared with this one.
    const size_t before = layer->Children().size();
    bar_->LevelUpEffect(at);
    ASSERT_EQ(layer->Children().size(), before + 1);
    // Under the battle's rising texts, which go to the end of the layer.
    engine::Node& effect = *layer->Children().front();
    EXPECT_NEAR(effect.WorldPosition().x, at.x, 0.5);
    EXPECT_NEAR(effect.WorldPosition().y, at.y, 0.5);
    const auto* animator = effect.GetComponent<SrcAnimator>();
    ASSERT_TRUE(animator);
    EXPECT_GT(animator->ClipsCount(), 1);
    EXPECT_EQ(bar_->IdleEffects(), 0U);

    // Past its last frame it waits far off the screen, its frames stopped, and the next level-up takes it again.
    Play(3);
    EXPECT_EQ(bar_->IdleEffects(), 1U);
    EXPECT_GT(effect.WorldPosition().x, 1e6);
    EXPECT_FALSE(animator->Enabled());
    bar_->LevelUpEffect(at);
    // The size is the same as after the first effect: the parked node was taken and none was
    // added.
    EXPECT_EQ(layer->Children().size(), before + 1);
    EXPECT_EQ(bar_->IdleEffects(), 0U);
    EXPECT_TRUE(animator->Enabled());
    problems_.Take();
}

TEST_F(TopBar, ShowsTheRecordsCountersNameAndLevel) {
    auto& role = DataBase::GetRoleData();
    role.GoldCnt = 1234567;
    role.DiamondCnt = 880;
    role.Level = 12;
    // The record is changed in place, and Show has to read it again for the texts to follow.
    bar_->Show();
    const engine::Node& node = bar_->GetNode();
    EXPECT_EQ(TextAt(node, "NameLevel"), "令狐冲  Lv.12");
    EXPECT_EQ(TextAt(node, "diamondCnt/val"), "880");
    EXPECT_FALSE(TextAt(node, "goldCnt/val").empty());
}

}  // namespace
