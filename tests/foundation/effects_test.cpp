/*
 * Drives the visual effects through a real world and checks what ends up on their nodes: pictures,
 * sizes, angles, texts and the calls they make. The fixture advances a clock by hand, so a test
 * can count fixed steps exactly, or plays for a span of seconds where an effect runs on time.
 * Pointer events are fed straight into the trigger components that the effects listen to. The last
 * test builds the effects from markup instead and checks that the attributes reach their fields.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/effects/fly_text.h"
#include "foundation/effects/motions.h"
#include "foundation/effects/move_stick.h"
#include "foundation/effects/press_button.h"
#include "foundation/effects/src_animator.h"
#include "foundation/screen/event_trigger.h"
#include "foundation/text/counting_text.h"
#include "foundation/time/screen_delay.h"
#include "tests/support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Each sprite is named after its index, so a test can tell which frame shows by reading the name.
// All are 10 by 10.
std::vector<engine::SpritePtr> Frames(int count) {
    std::vector<engine::SpritePtr> sprites;
    for (int i = 0; i < count; ++i) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = std::to_string(i);
        sprite->size = {10, 10};
        sprites.push_back(sprite);
    }
    return sprites;
}

class Effects : public support::EngineTest {
protected:
    /// One frame of exactly one fixed step.
    void FixedSteps(int steps) {
        for (int i = 0; i < steps; ++i) {
            // The clock moves by exactly one fixed step before the world does, so one call of Step
            // holds one tick. A larger advance would let several ticks pass unseen between two
            // looks at the picture.
            clock_.Advance(engine::kFixedStepSeconds);
            world_.Step();
        }
    }
    /// The frames shown, one a fixed step.
    std::vector<std::string> Shown(SrcAnimator& animator, int steps) {
        std::vector<std::string> shown;
        for (int i = 0; i < steps; ++i) {
            // The step comes before the look, so the first entry is the picture after one tick,
            // not the one SetClips put up.
            FixedSteps(1);
            shown.push_back(animator.GetNode().Get<engine::Image>().GetSprite()->name);
        }
        return shown;
    }

    // The members are built in this order, and the animator is added to the node, so node_ has to
    // stay above animator_. Both use world_ of the base class, which is built before them.
    engine::Node& node_ = world_.Root().AddChild("effect");
    SrcAnimator& animator_ = node_.AddComponent<SrcAnimator>();
    std::vector<std::string> events_;
};

TEST_F(Effects, TheSpeedIsInFramesASecondOnFiftyStepsASecond) {
    FixedSteps(1);
    animator_.SetClips(Frames(3), 20, true);
    // 50 steps a second over 20 frames a second is 2.5 steps a frame. A picture can only change on
    // a whole step, so the changes below fall on steps 6 and 9, three apart.
    EXPECT_FLOAT_EQ(animator_.Period(), 2.5F);
    // Frame 0 shows at once, and again at the first tick, so it stays a period longer.
    EXPECT_THAT(Shown(animator_, 11), ElementsAre("0", "0", "0", "0", "0", "1", "1", "1", "2", "2", "2"));

    // Rate 50 gives a period of 1 step and rate 100 one of 0.5, yet both show the same: at most
    // one frame passes in a step, and none is skipped to keep up.
    for (const int rate : {50, 100}) {
        animator_.SetClips(Frames(3), rate, true);
        EXPECT_THAT(Shown(animator_, 4), ElementsAre("0", "1", "2", "0")) << rate;
    }
    // A rate of 0 cannot divide the 50 steps, so it has a rule of its own: eight frames get a
    // period of 16 steps.
    animator_.SetClips(Frames(8), 0, true);
    EXPECT_FLOAT_EQ(animator_.Period(), 16);
}

TEST_F(Effects, ASpriteOfTheWorldPlaysOnItsRendererAtItsOwnSize) {
    engine::Node& flame = world_.Root().AddChild("flame");
    // The renderer is on the node before the animator is given its clips, so the frames have a
    // place to play and no image is made.
    auto& render = flame.AddComponent<engine::SpriteRenderer>();
    auto& animator = flame.AddComponent<SrcAnimator>();
    std::vector<engine::SpritePtr> frames = Frames(2);
    // A copy of frame 1 keeps the name "1" but has another size, so the checks below can tell that
    // the size follows the frame.
    auto wide = std::make_shared<engine::Sprite>(*frames[1]);
    wide->size = {40, 20};
    frames[1] = wide;
    // The factor goes into the node's scale, not its size: the size stays the sprite's own 10 by
    // 10 and the scale becomes 2.
    animator.SetClips(frames, 50, true).setNativeSize(2);
    EXPECT_EQ(flame.GetComponent<engine::Image>(), nullptr) << "a node of the world gets no image";
    EXPECT_EQ(render.GetSprite()->name, "0");
    EXPECT_EQ(flame.Size(), (engine::Vec2{10, 10}));
    EXPECT_EQ(flame.Scale(), (engine::Vec2{2, 2}));
    // At rate 50 the first tick shows frame 0 again and the second shows frame 1.
    FixedSteps(2);
    EXPECT_EQ(render.GetSprite()->name, "1");
    EXPECT_EQ(flame.Size(), (engine::Vec2{40, 20})) << "each frame at its own size";
    EXPECT_FALSE(render.RaycastTarget());

    // A control of the screen plays on its image, made for it.
    EXPECT_NE(node_.GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(node_.GetComponent<engine::SpriteRenderer>(), nullptr);
}

TEST_F(Effects, OffTheScreenTheFramesCountOnWithoutChangingThePicture) {
    FixedSteps(1);
    animator_.SetClips(Frames(4), 50, true);
    // With false the action stays registered, so it runs on each pass and not just the first.
    animator_.OnComplete([this] { events_.push_back("pass"); }, false);
    // The twin gets the same frames with no step in between and never leaves the screen, so it
    // shows at each moment what the hidden one should be showing.
    engine::Node& twin_node = world_.Root().AddChild("twin");
    auto& twin = twin_node.AddComponent<SrcAnimator>();
    twin.SetClips(Frames(4), 50, true);
    Shown(animator_, 2);

    engine::Lifecycle::Visibility(node_, false);
    // Two steps have shown 0 and 1. The six hidden ones would show 2, 3, 0, 1, 2, 3, so the last
    // frame comes up twice and its action runs twice, while the picture stays at 1.
    EXPECT_THAT(Shown(animator_, 6), ElementsAre("1", "1", "1", "1", "1", "1")) << "as it left the screen";
    EXPECT_THAT(events_, SizeIs(2)) << "the last frame's action runs on time";
    // No step follows before the comparison, so the return to the screen itself has to put up the
    // frame that is due.
    engine::Lifecycle::Visibility(node_, true);
    const auto& image = node_.Get<engine::Image>();
    EXPECT_EQ(image.GetSprite()->name, twin_node.Get<engine::Image>().GetSprite()->name) << "the frame due";
    for (int step = 0; step < 5; ++step) {
        FixedSteps(1);
        EXPECT_EQ(image.GetSprite()->name, twin_node.Get<engine::Image>().GetSprite()->name) << step;
    }

    // New frames while away show at once, as the first of a sequence always does.
    engine::Lifecycle::Visibility(node_, false);
    animator_.SetClips(Frames(2), 50, true);
    EXPECT_EQ(image.GetSprite()->name, "0");
}

TEST_F(Effects, ActionsOnTheLastFrame) {
    FixedSteps(1);
    animator_.SetClips(Frames(3), 50, false);
    animator_.OnComplete([this] { events_.push_back("once"); }, true);
    // Without a loop the last frame comes on the third step and stays. The action was registered
    // with true, so it runs on the first of those four steps alone.
    EXPECT_THAT(Shown(animator_, 6), ElementsAre("0", "1", "2", "2", "2", "2"));
    EXPECT_THAT(events_, ElementsAre("once"));

    events_.clear();
    animator_.SetClips(Frames(3), 50, false);
    animator_.OnComplete([this] { events_.push_back("kept"); }, false);
    Shown(animator_, 5);
    // An action that is kept runs on every step that ends on the last frame, not just on arrival:
    // 0, 1, 2, 2, 2 makes three calls.
    EXPECT_THAT(events_, SizeIs(3));

    events_.clear();
    // New clips drop the actions of the old ones. Nine steps are three passes of three frames, and
    // a total of three calls leaves no room for one of "kept".
    animator_.SetClips(Frames(3), 50, true);
    animator_.OnComplete([this] { events_.push_back("cycle"); }, false);
    Shown(animator_, 9);
    EXPECT_THAT(events_, SizeIs(3));
}

TEST_F(Effects, ASecondActionOnAFrameRunsTheFirstAtOnce) {
    animator_.SetClips(Frames(5), 50, true);
    animator_.OnEvent(
        3, [this] { events_.push_back("first"); }, true);
    // A frame holds one action. Registering another does not lose the earlier one: it runs inside
    // this call, before any step.
    animator_.OnEvent(
        3, [this] { events_.push_back("second"); }, true);
    EXPECT_THAT(events_, ElementsAre("first"));
    Shown(animator_, 10);
    // Ten steps pass frame 3 twice, on the fourth and the ninth, but "second" was registered to
    // run once.
    EXPECT_THAT(events_, ElementsAre("first", "second"));

    // With no frames there is no last one to wait for, so OnComplete runs its action before it
    // returns and logs a problem. A caller must be ready for the action to run that early.
    animator_.SetClips({}, 50, true);
    animator_.OnComplete([this] { events_.push_back("at once"); }, true);
    EXPECT_EQ(events_.back(), "at once");
    EXPECT_THAT(problems_.Take(), ElementsAre("frame img length is 0,so this event is happened now"));
}

TEST_F(Effects, APressedButtonRepeatsWhileHeld) {
    auto& button = node_.AddComponent<BtnPress>();
    int presses = 0;
    // The gap is in milliseconds.
    button.OnPressStart([&] { ++presses; }, 300);
    button.OnPressCancel([this] { events_.push_back("up"); });
    // The test adds no EventTrigger itself, so it asks for one only after a step has let the
    // button set itself up.
    Step();
    auto& trigger = node_.Get<UtilsExtend::EventTrigger>();
    trigger.OnPointerDown({});
    Play(1);
    // One press at once and others after 300, 600 and 900 ms make four in the first second.
    EXPECT_EQ(presses, 4);
    // A drop ends the repeating without the cancel action; letting the pointer go is what calls
    // it.
    trigger.OnDrop({});
    Play(1);
    EXPECT_EQ(presses, 4);
    EXPECT_THAT(events_, IsEmpty());
    trigger.OnPointerDown({});
    trigger.OnPointerUp({});
    EXPECT_THAT(events_, ElementsAre("up"));
}

TEST_F(Effects, TheStickReportsItsDirectionAndStaysInItsCircle) {
    node_.SetSizeDelta({100, 100});
    node_.SetWorldPosition({200, 200});
    engine::Node& knob = node_.AddChild("knob");
    auto& stick = node_.AddComponent<MoveStick>();
    std::vector<float> angles;
    stick.OnDrag([&](float angle) { angles.push_back(angle); });
    Step();
    // The radius is half the node's size of 100.
    EXPECT_EQ(stick.GetRadius(), 50);

    // Angles run from 0 to 360 degrees, counted from the right towards up, so straight down is 270
    // and not -90. The last offset is 500 long, ten times the radius: its angle is kept, and the
    // knob is drawn back along it to (30, 40), which is 50 from the centre.
    for (const engine::Vec2 offset : {engine::Vec2{0, -50}, engine::Vec2{-50, 0}, engine::Vec2{300, 400}}) {
        engine::input::PointerMove(0, engine::Vec2{200, 200} + offset);
        // The event carries no position, so the stick has to take it from the pointer moved just
        // before. Swapping the two lines would report the previous place.
        node_.Get<UtilsExtend::DragEventTrigger>().OnDrag({});
        Step();
    }
    EXPECT_THAT(angles, ElementsAre(270, 180, testing::FloatNear(53.13F, 0.01F)));
    EXPECT_NEAR(knob.LocalPosition().x, 30, 1e-3);
    EXPECT_NEAR(knob.LocalPosition().y, 40, 1e-3);
    node_.Get<UtilsExtend::EventTrigger>().OnPointerUp({});
    EXPECT_EQ(knob.LocalPosition(), (engine::Vec2{}));
}

TEST_F(Effects, ALineBetweenTwoPoints) {
    engine::Node& label = node_.AddChild("label");
    auto& mark = node_.AddComponent<RootMark>();
    mark.SetStartPoint({0, 0});
    mark.SetEndPoint({3, 4});
    mark.FlashPosition();
    // From (0, 0) to (3, 4) is a distance of 5, drawn 500 wide. The node sits at the middle, (1.5,
    // 2), and turns by the slope of 53.13 degrees; its child gets the opposite angle.
    EXPECT_EQ(node_.SizeDelta(), (engine::Vec2{500, 12}));
    EXPECT_NEAR(node_.LocalPosition().x, 1.5, 1e-4);
    EXPECT_NEAR(node_.LocalPosition().y, 2, 1e-4);
    EXPECT_NEAR(node_.Rotation(), 53.13, 0.01);
    EXPECT_NEAR(label.Rotation(), -53.13, 0.01);
}

TEST_F(Effects, ABlinkingImageTurnsAtTheEnds) {
    engine::Node& blinking = world_.Root().AddChild("blinking");
    auto& image = blinking.AddComponent<engine::Image>();
    blinking.AddComponent<Shrink>();
    image.SetAlpha(0.5F);
    FixedSteps(1);
    // The default step is 0.01 of alpha for each fixed step, upwards at first. At 1 the direction
    // turns, so the next step gives 0.99 instead of going past the end.
    EXPECT_NEAR(image.Alpha(), 0.51, 1e-4);
    image.SetAlpha(1);
    FixedSteps(1);
    EXPECT_NEAR(image.Alpha(), 0.99, 1e-4);
}

TEST_F(Effects, RollingAndListening) {
    auto& rolling = node_.AddComponent<Rolling>();
    rolling.perAngle = 1;
    rolling.z = true;
    FixedSteps(5);
    // Five steps turn the node by 10 degrees, so a perAngle of 1 comes to 2 degrees a fixed step.
    EXPECT_NEAR(node_.Rotation(), 10, 1e-3);

    engine::Node& other = world_.Root().AddChild("other");
    auto& listener = other.AddComponent<ActiveStateListener>();
    listener.ListenEnableDisableEvent([this](bool on) { events_.push_back(on ? "on" : "off"); });
    other.SetActive(false);
    other.SetActive(true);
    EXPECT_THAT(events_, ElementsAre("off", "on"));
    // The world goes after this fixture's members, and disables the node as it goes.
    listener.ListenEnableDisableEvent({});
}

TEST_F(Effects, FloatingTextsRiseAndComeBackToThePool) {
    auto& flyer = node_.AddComponent<FlyText>();
    // Before Set has given a template and a layer, a text is dropped silently: nothing is thrown
    // and no child appears.
    flyer.TextFly("-100", {1, 0, 0, 1});
    EXPECT_EQ(node_.ChildCount(), 0);

    // The template stands outside the world, so the layer's children are just the texts that fly.
    engine::Node text_template("hit");
    text_template.AddComponent<engine::Text>();
    engine::Node& layer = world_.Root().AddChild("layer");
    flyer.Set(text_template, layer);
    flyer.TextFly("-100", {1, 0, 0, 1});
    ASSERT_EQ(layer.ChildCount(), 1);
    EXPECT_EQ(layer.Child(0).Get<engine::Text>().GetText(), "-100");
    // A text starts 10 above the flyer's own position.
    EXPECT_EQ(layer.Child(0).LocalPosition(), (node_.LocalPosition() + engine::Vec2{0, 10}));
    Play(0.9);
    EXPECT_FALSE(layer.Child(0).ActiveSelf());
    // A finished text is switched off and waits in the pool but stays a child of the layer. The
    // next call takes it out again, so the count of children remains 1. The pool is asked through
    // the class, not through one flyer.
    EXPECT_EQ(FlyText::PoolSize(), 1U);
    flyer.TextFly("-5", {1, 1, 1, 1});
    EXPECT_EQ(layer.ChildCount(), 1);
    EXPECT_TRUE(layer.Child(0).ActiveSelf());
}

TEST_F(Effects, NumbersCountUpToTheirNewValue) {
    auto& text = node_.AddComponent<engine::Text>();
    text.SetText("1,000");
    // The starting number is read from the text itself, with its commas taken out: from 1,000 to
    // 2,000,000.
    UtilsExtend::NumTo(text, int64_t{2000000}, 1);
    Play(0.5);
    EXPECT_THAT(text.GetText(), testing::MatchesRegex("[0-9,]+"));
    Play(0.6);
    EXPECT_EQ(text.GetText(), "2,000,000");

    text.SetText("1.5");
    // The text already shows the target, so no tween starts.
    UtilsExtend::NumTo(text, 1.5, 1);
    EXPECT_EQ(engine::tween::Count(), 0);
    UtilsExtend::NumTo(text, 3.25, 1);
    Play(1.1);
    EXPECT_EQ(text.GetText(), "3.25");
    text.SetText("none");
    // A text that is no number gives no value to start from, so the call throws instead of
    // counting from 0.
    EXPECT_THROW(UtilsExtend::NumTo(text, 2.0F, 1), std::invalid_argument);
}

TEST_F(Effects, ADelayEndsWithItsNode) {
    UtilsExtend::WaitForSeconds(node_, 3).OnComplete([this] { events_.push_back("first"); });
    Play(2.9);
    EXPECT_THAT(events_, IsEmpty());
    Play(0.2);
    EXPECT_THAT(events_, ElementsAre("first"));

    UtilsExtend::WaitForSeconds(node_, 3).OnComplete([this] { events_.push_back("second"); });
    Play(1);
    // The delay is a tween that belongs to the node, so killing the node's tweens drops it. Four
    // seconds pass in all, more than the three it waited for, and "second" never comes.
    engine::tween::Kill(node_);
    Play(3);
    EXPECT_THAT(events_, ElementsAre("first"));
}

TEST_F(Effects, EveryEffectIsPlacedByATemplateWithItsFields) {
    // The loader asks this function for markup by name; an empty optional says there is none by
    // that name.
    engine::TemplateLoader loader([](const std::string& name) -> std::optional<std::string> {
        if (name != "effects") return std::nullopt;
        return R"(<node name="effects">
            <node name="hold"><BtnPress gap="300"/></node>
            <node name="hits"><FlyText template="../line" parent="../texts"/></node>
            <node name="line"><Text/></node>
            <node name="texts"/>
            <node name="stick" width="100" height="100"><MoveStick/><node name="knob"/></node>
            <node name="mark"><RootMark start="0 0" end="3 4"/><node name="tip"/></node>
            <node name="drift"><Floating x="true" gap="4" time="2"/></node>
            <node name="watch"><ActiveStateListener/></node>
            <node name="blink"><Image/><Shrink alpha-step="0.02" revert="true"/></node>
            <node name="pulse"><PunchScale speed="0.5"/></node>
            <node name="wheel"><Rolling angle="2" z="true"/></node>
            <node name="fire"><SrcAnimator atlas="effect_p/none" loop="false"/></node>
            <node name="moth"><FadeShow atlas="effect_p/none"/></node>
        </node>)";
    });
    engine::Node& effects = engine::Instantiate(*loader.Load("effects"), world_.Root());
    // The step lets the new components set themselves up before their state is read.
    Step();

    EXPECT_EQ(effects.Get<BtnPress>("hold").GapMills(), 300);
    FlyText& hits = effects.Get<FlyText>("hits");
    // The paths are relative to the node that holds the component, so "../line" goes from "hits"
    // up to "effects" and down to "line".
    EXPECT_EQ(hits.Template().Get(), &effects.At("line"));
    ASSERT_TRUE(hits.GetHitText());
    EXPECT_EQ(hits.GetHitText()->GetNode().Parent(), &effects.At("texts"));
    EXPECT_FLOAT_EQ(effects.Get<MoveStick>("stick").GetRadius(), 50);
    effects.Get<RootMark>("mark").FlashPosition();
    EXPECT_EQ(effects.At("mark").SizeDelta(), (engine::Vec2{500, 12}));
    const Floating& drift = effects.Get<Floating>("drift");
    EXPECT_TRUE(drift.x);
    EXPECT_FALSE(drift.y);
    EXPECT_EQ(drift.gap, 4);
    EXPECT_FLOAT_EQ(drift.time, 2);
    EXPECT_TRUE(effects.At("watch").GetComponent<ActiveStateListener>());
    EXPECT_FLOAT_EQ(effects.Get<Shrink>("blink").perUpdateAlpha, 0.02F);
    EXPECT_TRUE(effects.Get<Shrink>("blink").revert);
    EXPECT_FLOAT_EQ(effects.Get<PunchScale>("pulse").speed, 0.5F);
    EXPECT_FLOAT_EQ(effects.Get<Rolling>("wheel").perAngle, 2);
    EXPECT_TRUE(effects.Get<Rolling>("wheel").z);
    // The path is kept as written even though no such atlas exists.
    EXPECT_EQ(effects.Get<SrcAnimator>("fire").Path(), "effect_p/none");
    EXPECT_FALSE(effects.Get<SrcAnimator>("fire").Looping());
    EXPECT_TRUE(effects.At("moth").GetComponent<FadeShow>());
    EXPECT_EQ(effects.Get<SrcAnimator>("moth").ClipsCount(), 0) << "an atlas that is not there plays nothing";
    // Empties the log without checking what it holds.
    problems_.Take();
}

}  // namespace
