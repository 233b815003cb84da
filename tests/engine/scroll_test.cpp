#include <gmock/gmock.h>

#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/input/raycast.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0F / 60;

class ScrollTest : public testing::Test {
protected:
    ScrollTest() {
        // A viewport 300 by 200 at (100, 100) onto a column 1000 high, pinned at its top, with a button in it.
        viewport.SetSize({300, 200});
        viewport.SetAnchoredPosition({100, 100});
        viewport.AddComponent<Image>();
        viewport.AddComponent<RectMask>();
        content.SetSize({300, 1000});
        Node& row = content.AddChild("row", {.anchor_min = {0, 1}, .anchor_max = {1, 1}, .pivot = {0.5F, 1}});
        row.SetSizeDelta({0, 100});
        row.AddComponent<Image>();
        row.AddComponent<Button>().on_click.Add([this] { ++clicks; });
        scroll.SetContent(&content);
        Frame();
    }

    void Frame() {
        clock.Advance(kFrame);
        world.Step();
    }
    /// A finger that goes down at `from` and moves by `step` each frame for `frames` frames, then lifts.
    void Swipe(Vec2 from, Vec2 step, int frames) {
        input::PointerDown(1, from);
        for (int i = 1; i <= frames; ++i) {
            input::PointerMove(1, from + step * static_cast<float>(i));
            Frame();
        }
        input::PointerUp(1, from + step * static_cast<float>(frames));
    }
    float Top() const { return content.WorldBounds().max.y; }

    VirtualClock clock;
    World world;
    Node& viewport = TheScenes().Root().AddChild("view", {.anchor_min = {0, 0}, .anchor_max = {0, 0}, .pivot = {0, 0}});
    Node& content = viewport.AddChild("content", {.anchor_min = {0, 1}, .anchor_max = {1, 1}, .pivot = {0.5F, 1}});
    ScrollView& scroll = viewport.AddComponent<ScrollView>();
    int clicks = 0;
};

TEST_F(ScrollTest, ADragScrollsWithoutClickingAndAFlickCoastsToRest) {
    input::Tap(content.At("row"));
    EXPECT_EQ(clicks, 1);

    // Slow and steady: the content follows the finger, less the threshold, and the button is not clicked.
    Swipe({200, 250}, {0, 5}, 20);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(Top(), 300 + 100 - kDragThreshold, 0.01);

    // A flick: the content runs on after the finger lifts, slows down and stops.
    Swipe({200, 150}, {0, 15}, 4);
    const float released = Top();
    Frame();
    EXPECT_GT(scroll.Velocity().y, 300);
    for (int i = 0; i < 600 && scroll.Velocity() != Vec2{}; ++i) Frame();
    EXPECT_EQ(scroll.Velocity(), (Vec2{}));
    const float rested = Top();
    EXPECT_GT(rested, released + 100);
    Frame();
    EXPECT_EQ(Top(), rested);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, ContentPulledPastAnEdgeResistsAndSpringsBack) {
    Swipe({200, 250}, {0, -10}, 10);  // Down, past the top.
    const float pulled = 300 - Top();
    EXPECT_GT(pulled, 5);
    EXPECT_LT(pulled, 100 - kDragThreshold);
    EXPECT_GT(scroll.NormalizedPosition().y, 1);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(Top(), 300, 0.5);
    EXPECT_NEAR(scroll.NormalizedPosition().y, 1, 0.001);

    // Clamped content stops at the edge.
    scroll.SetMovement(ScrollView::Movement::Clamped);
    Swipe({200, 250}, {0, -10}, 10);
    EXPECT_EQ(Top(), 300);
}

TEST_F(ScrollTest, TheWheelAndTheBarMoveItAndFollowIt) {
    Node& track = TheScenes().Root().AddChild("track", {.anchor_min = {0, 0}, .anchor_max = {0, 0}, .pivot = {0, 0}});
    track.SetSize({20, 200});
    track.SetAnchoredPosition({400, 100});
    track.AddComponent<Image>();
    Node& handle = track.AddChild("handle", Placement::Fill());
    handle.AddComponent<Image>();
    auto& bar = track.AddComponent<Scrollbar>();
    bar.SetHandle(&handle);
    bar.SetDirection(BarDirection::BottomToTop);
    scroll.SetScrollbars(nullptr, &bar);
    std::vector<float> told;
    scroll.on_value_changed.Add([&](Vec2 position) { told.push_back(position.y); });
    Frame();
    EXPECT_FLOAT_EQ(bar.Size(), 0.2F);
    EXPECT_FLOAT_EQ(bar.Value(), 1);

    input::Wheel({200, 200}, {0, -2});  // Two notches down.
    EXPECT_EQ(Top(), 400);
    input::Wheel({200, 200}, {0, 5});  // Up, and no further than the top.
    EXPECT_EQ(Top(), 300);
    input::Wheel({200, 200}, {0, -100});
    EXPECT_EQ(content.WorldBounds().min.y, 100);
    Frame();
    EXPECT_FLOAT_EQ(bar.Value(), 0);
    EXPECT_FLOAT_EQ(told.back(), 0);

    // Halfway along the bar is halfway down the content.
    input::Tap(track, 1);
    EXPECT_FLOAT_EQ(bar.Value(), 0.5F);
    EXPECT_EQ(Top(), 300 + 400);
    scroll.SetVerticalNormalizedPosition(1);
    Frame();
    EXPECT_EQ(Top(), 300);
    EXPECT_FLOAT_EQ(bar.Value(), 1);
    const size_t count = told.size();
    Frame();
    EXPECT_EQ(told.size(), count);  // Nothing moved, so nothing is told.
}

TEST_F(ScrollTest, ASliderInAScrollViewTakesItsOwnDragsAndSteps) {
    Node& node = content.AddChild("slider", {.anchor_min = {0, 1}, .anchor_max = {0, 1}, .pivot = {0, 1}});
    node.SetSize({200, 40});
    node.SetAnchoredPosition({0, -150});  // At (100, 110) to (300, 150) on the screen.
    node.AddComponent<Image>();
    Node& fill = node.AddChild("fill", Placement::Fill());
    Node& handle = node.AddChild("handle", {});
    handle.SetSize({20, 40});
    handle.AddComponent<Image>();
    auto& slider = node.AddComponent<Slider>();
    slider.SetFill(&fill);
    slider.SetHandle(&handle);
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    slider.on_value_changed.Add([&](float value) { values.push_back(value); });
    // Code that fills the slider takes care not to be told.
    slider.SetValueWithoutNotify(2);
    EXPECT_EQ(handle.WorldBounds().Center().x, 140);
    EXPECT_EQ(fill.WorldBounds().max.x, 140);

    input::Tap(node, 1);  // Halfway along.
    EXPECT_EQ(slider.Value(), 5);
    // Held by the handle, which stays under the finger, and dragged up and right: the content does not scroll.
    input::PointerDown(1, {205, 130});
    for (int x = 205; x <= 239; x += 17) {
        input::PointerMove(1, {static_cast<float>(x), 160});
        Frame();
    }
    input::PointerUp(1, {239, 160});
    EXPECT_EQ(slider.Value(), 7);
    EXPECT_EQ(Top(), 300);

    input::PointerDown(1, {100, 130});
    input::PointerMove(1, {900, 130});
    input::PointerUp(1, {900, 130});
    EXPECT_EQ(slider.Value(), 10);
    slider.SetMaxValue(8);
    EXPECT_THAT(values, testing::ElementsAre(5, 6, 7, 0, 10, 8));
}

}  // namespace
}  // namespace engine
