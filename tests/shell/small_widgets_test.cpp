#include <gmock/gmock.h>

#include <cmath>

#include "core/battle/battle_manager.h"
#include "engine/physics/contacts_2d.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "foundation/effects/src_animator.h"
#include "foundation/screen/event_trigger.h"
#include "shell/ui/small_widgets.h"
#include "shell/ui/ui_manager.h"
#include "tests/shell/game_screen_fixture.h"

namespace {

class Widgets : public support::GameScreen {
protected:
    Widgets() {
        Make(false);
        engine::Node& node = world_.Root().AddChild("bar");
        node.AddComponent<engine::Scrollbar>();
        node.AddChild("value").AddComponent<engine::Text>();
        bar_ = &node.AddComponent<ProgressBarInvoker>();
    }
    ProgressBarInvoker* bar_ = nullptr;
};

TEST_F(Widgets, AProgressBarEndsOnWholeSecondsOfItsMove) {
    int ends = 0;
    EXPECT_FALSE(bar_->Show("复活中...", 0.3F, 0, [&] { ++ends; }).Active());
    EXPECT_EQ(ends, 1) << "without a move the end runs at once";
    EXPECT_FLOAT_EQ(bar_->GetNode().GetComponent<engine::Scrollbar>()->Size(), 0.3F);
    EXPECT_EQ(TextAt(bar_->GetNode(), "value"), "复活中...");

    bar_->SetSize(1);
    bar_->Show("甲", 0, 0.5F, [&] { ++ends; });
    Step();
    EXPECT_EQ(ends, 2) << "half a second counts as none";

    bar_->Show("乙", 1, 2.7F, [&] { ++ends; });
    Play(0.1);
    const engine::Tween second = bar_->Show("丙", 0, 2.7F, [&] { ++ends; });
    Play(1.85);
    EXPECT_EQ(ends, 2);
    Play(0.1);
    EXPECT_EQ(ends, 3) << "the replaced move's end still runs after 2000 ms";
    Play(0.1);
    EXPECT_EQ(ends, 4);
    EXPECT_TRUE(second.Active()) << "the move itself takes the full 2.7 s";
}

TEST_F(Widgets, ABarWhoseHandleIsFilledShowsItsSizeAsTheFill) {
    engine::Node& node = world_.Root().AddChild("filled", {.size_delta = {200, 20}});
    engine::Node& handle = node.AddChild("bar", engine::Placement::Fill());
    auto& fill = handle.AddComponent<engine::Image>();
    fill.SetType(engine::Image::Type::Filled);
    node.AddComponent<engine::Scrollbar>().SetHandle(&handle);
    node.AddChild("value").AddComponent<engine::Text>();
    auto& bar = node.AddComponent<ProgressBarInvoker>();
    bar.SetSize(1);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1);
    bar.Show("复活中...", 0, 1);
    Play(0.5);
    EXPECT_NEAR(fill.FillAmount(), 0.5F, 0.05F) << "it drains evenly";
    EXPECT_FLOAT_EQ(node.GetComponent<engine::Scrollbar>()->Size(), 1);
    Play(0.6);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0);
}

TEST_F(Widgets, AColliderTesterLogsEachContactOfItsNode) {
    engine::Node& probe = world_.Root().AddChild("probe", {.size_delta = {50, 50}});
    probe.AddComponent<engine::Collider2D>();
    probe.AddComponent<TestClioder>();
    engine::Node& wall = world_.Root().AddChild("wall", {.size_delta = {50, 50}});
    wall.SetLocalPosition({500, 500});
    wall.AddComponent<engine::Collider2D>();
    Play(0.1);
    EXPECT_THAT(problems_.Take(), testing::Not(testing::Contains(testing::HasSubstr("Collision2D"))));

    wall.SetLocalPosition(probe.LocalPosition() + engine::Vec2{20, 0});
    Play(0.05);
    std::vector<std::string> lines = problems_.Take();
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines[0], "enterCollision2D with wall");
    EXPECT_EQ(lines[1], "stayCollision2D with wall") << "at every physics step after the first";
    wall.SetLocalPosition({500, 500});
    Play(0.05);
    lines = problems_.Take();
    EXPECT_EQ(lines.back(), "leave");
    EXPECT_EQ(std::ranges::count(lines, "leave"), 1);
}

/// The battle page of a started game.
class RevivalBar : public support::GameScreen {
protected:
    RevivalBar() { Make(true); }
};

TEST_F(RevivalBar, TheBattlesRevivalBarDrainsFromFullOverTheRevivalTime) {
    Step(2);
    battle::BattleManager* battle = battle::BattleManager::GetInstance();
    ASSERT_NE(battle, nullptr);
    battle->MainRoleDeadInvoker(4);
    const engine::Node& dead = UIManager::GetUI(UIManager::UIType::BattlePage)->At("deadProgress");
    EXPECT_TRUE(dead.ActiveSelf());
    EXPECT_EQ(TextAt(dead, "value"), "复活中...");
    const auto& fill = dead.Get<engine::Image>("Area/bar");
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1);
    Play(2);
    EXPECT_NEAR(fill.FillAmount(), 0.5F, 0.05F);
    Play(2.1);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0);
    battle->DeadProgressSetActive(false);
    EXPECT_FALSE(dead.ActiveSelf());
}

TEST_F(Widgets, AFadeOutHidesTheScreenAndAFadeInIsOpaqueAlmostAtOnce) {
    engine::Node& screen = world_.Root().AddChild("fade");
    auto& image = screen.AddComponent<engine::Image>();
    FadeHelper& fade = screen.AddComponent<FadeHelper>();
    EXPECT_EQ(FadeHelper::GetInstance(), &fade);
    int ends = 0;
    fade.FadeOut([&] { ++ends; });
    Play(FadeHelper::kSeconds + 0.1);
    EXPECT_FALSE(screen.ActiveSelf());
    EXPECT_EQ(ends, 1);

    fade.FadeIn([&] { ++ends; });
    EXPECT_TRUE(screen.ActiveSelf());
    Play(0.1);
    EXPECT_GE(image.Alpha(), 1) << "past opaque after a twentieth of the fade";
    EXPECT_EQ(ends, 1);
    Play(FadeHelper::kSeconds);
    EXPECT_FLOAT_EQ(image.Alpha(), FadeHelper::kFadeInAlpha);
    EXPECT_EQ(ends, 2);
}

TEST_F(Widgets, AnExperienceBarHelperHoldsItsChildBar) {
    engine::Node& exp = world_.Root().AddChild("exp");
    auto& bar = exp.AddChild("Scrollbar").AddComponent<engine::Scrollbar>();
    EXPECT_EQ(exp.AddComponent<ExpBarHelper>().Bar(), &bar);

    EXPECT_EQ(world_.Root().AddChild("bare").AddComponent<ExpBarHelper>().Bar(), nullptr);
    EXPECT_THAT(problems_.Take(), testing::ElementsAre(testing::HasSubstr("Scrollbar of parent bare not found")));
}

TEST_F(Widgets, AnAnimationActionRunsOnceForEachSettingAndAtTheEndOfAPass) {
    engine::Node& node = world_.Root().AddChild("effect");
    int runs = 0;
    AnimationHelper& first = AnimationHelper::GetInstance(node, {}, [&] { ++runs; });
    EXPECT_NE(&AnimationHelper::GetInstance(node, {}, {}), &first) << "a new helper each call";
    first.Call();
    first.Call();
    EXPECT_EQ(runs, 1);
    first.SetAction([&] { runs += 10; });
    first.Call();
    EXPECT_EQ(runs, 11);

    // On an animator with frames the last frame calls the helper.
    engine::Node& animated = world_.Root().AddChild("animated");
    std::vector<engine::SpritePtr> frames(3);
    for (engine::SpritePtr& frame : frames) frame = std::make_shared<engine::Sprite>();
    animated.AddComponent<SrcAnimator>().SetClips(frames, 10, true);
    AnimationHelper::GetInstance(animated, frames, [&] { ++runs; });
    Step();
    EXPECT_EQ(runs, 11) << "not before the last frame";
    Play(0.5);
    EXPECT_EQ(runs, 12);
    Play(1);
    EXPECT_EQ(runs, 12) << "later passes find no action";
}

/// The picture check: a 400 wide picture and a 100 wide piece leave the piece 300 units to slide.
class PictureCheck : public Widgets {
protected:
    PictureCheck() {
        engine::Node& picture = node_.AddChild("bigImg");
        picture.SetSize({400, 200});
        picture.AddComponent<engine::Image>();
        engine::Node& gap = picture.AddChild("Empty");
        gap.SetLocalPosition({0, 30});
        gap.AddChild("color").AddComponent<engine::Image>();
        engine::Node& piece = picture.AddChild("ShowNode");
        piece.SetSize({100, 100});
        piece.AddChild("bigImg").AddComponent<engine::Image>();
        slider_ = &picture.AddChild("Slider").AddComponent<engine::Slider>();
        mark_ = &node_.AddComponent<CodeMark>();
    }

    /// Drags the piece to `offset` from the picture's middle and lets go.
    void ReleaseAt(float offset) {
        slider_->SetValue(offset / 300 + 0.5F);
        slider_->GetNode().Get<UtilsExtend::EventTrigger>().OnPointerUp({});
    }

    engine::Node& node_ = world_.Root().AddChild("codeMark");
    engine::Slider* slider_ = nullptr;
    CodeMark* mark_ = nullptr;
};

TEST_F(PictureCheck, OnlyAReleaseWithinFiveUnitsOfTheGapFits) {
    EXPECT_FLOAT_EQ(mark_->PieceOffset(), -150) << "the piece starts at the left edge";
    int fits = 0;
    auto sprite = std::make_shared<engine::Sprite>();
    mark_->Check([&] { ++fits; }, sprite);
    const float gap = mark_->GapOffset();
    EXPECT_GE(gap, -90);
    EXPECT_LE(gap, 150);
    const engine::Node& picture = node_.At("bigImg");
    EXPECT_EQ(picture.At("ShowNode/bigImg").LocalPosition(), (engine::Vec2{-gap, -30})) << "shows what the gap hides";
    EXPECT_EQ(picture.At("ShowNode/bigImg").Get<engine::Image>().GetSprite(), sprite);
    EXPECT_EQ(picture.Get<engine::Image>().GetSprite(), sprite);
    EXPECT_FLOAT_EQ(picture.At("Empty/color").Get<engine::Image>().GetColor().a, 1);

    ReleaseAt(gap + 5.1F);
    Play(0.3);
    EXPECT_EQ(fits, 0);
    EXPECT_FLOAT_EQ(slider_->Value(), 0) << "the slider returns for another try";
    EXPECT_FLOAT_EQ(mark_->PieceOffset(), -150);

    ReleaseAt(gap - 4.9F);
    EXPECT_EQ(fits, 1);
}

}  // namespace
