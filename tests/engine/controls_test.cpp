/*
 * Drives buttons and toggles with simulated pointers on the root of a bare world and checks their
 * colours, callbacks and group rules. Add builds a node with an image for the pointer to hit, and
 * the tests then add the control to it. Input takes effect at once, while Frame is needed for what
 * the world does in a step, such as a group choosing its first toggle.
 */
#include <gmock/gmock.h>

#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/input/raycast.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

using testing::ElementsAre;

class ControlsTest : public testing::Test {
protected:
    /// A node with an image, `size` large, whose lower left corner is at `at` in its parent.
    static Node& Add(Node& parent, const std::string& name, Vec2 at, Vec2 size) {
        // With both anchors and the pivot at zero, the anchored position is the lower left corner
        // itself.
        Node& node = parent.AddChild(name, {.anchor_min = {0, 0}, .anchor_max = {0, 0}, .pivot = {0, 0}});
        node.SetSize(size);
        node.SetAnchoredPosition(at);
        node.AddComponent<Image>();
        return node;
    }
    void Frame() {
        clock.Advance(1.0 / 60);
        world.Step();
    }

    VirtualClock clock;
    World world;
    // Declared after the world, so that the world exists when the root is asked for.
    Node& screen = TheScenes().Root();
};

TEST_F(ControlsTest, AButtonClicksWhileInteractableAndTintsItsStates) {
    Node& node = Add(screen, "ok", {100, 100}, {200, 80});
    auto& image = *node.GetComponent<Image>();
    image.SetColor({1, 0.5F, 1, 1});
    auto& button = node.AddComponent<Button>();
    // The tints are for the normal, hovered, pressed and disabled states, and each is multiplied
    // with the image's own colour.
    button.SetTints({1, 1, 1, 1}, {0.5F, 1, 1, 1}, {0.5F, 0.5F, 0.5F, 1}, {1, 1, 1, 0.5F});
    int clicks = 0;
    button.on_click.Add([&] { ++clicks; });

    input::PointerMove(0, {150, 150});
    EXPECT_EQ(image.GetColor(), (Color{0.5F, 0.5F, 1, 1}));
    input::PointerDown(0, {150, 150});
    EXPECT_EQ(button.CurrentState(), Selectable::State::Pressed);
    // Worked out from the image's own colour, {1, 0.5, 1}, times 0.5. Tinting the hovered colour
    // again would give a red of 0.25.
    EXPECT_EQ(image.GetColor(), (Color{0.5F, 0.25F, 0.5F, 1}));
    input::PointerUp(0, {150, 150});
    EXPECT_EQ(clicks, 1);
    input::PointerMove(0, {600, 600});
    EXPECT_EQ(image.GetColor(), (Color{1, 0.5F, 1, 1}));

    button.SetInteractable(false);
    EXPECT_EQ(image.GetColor(), (Color{1, 0.5F, 1, 0.5F}));
    // Neither this tap nor the one on the disabled component may count, so the total stays at 1.
    input::Tap(node, 0);
    button.SetInteractable(true);
    button.SetEnabled(false);
    input::Tap(node, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, TogglesInAGroupKeepOneOn) {
    Node& bar = screen.AddChild("bar");
    auto& group = bar.AddComponent<ToggleGroup>();
    std::vector<std::string> changes;
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        Node& node = Add(bar, std::to_string(i), {100.0F * static_cast<float>(i), 0}, {90, 90});
        Node& mark = Add(node, "mark", {10, 10}, {20, 20});
        // The mark lies over its toggle, so it must not catch the pointer itself.
        mark.GetComponent<Image>()->SetRaycastTarget(false);
        auto& toggle = node.AddComponent<Toggle>();
        toggle.SetGraphic(mark.GetComponent<Image>());
        toggle.SetGroup(&group);
        // The index is captured by value because it changes with the loop, and the list by
        // reference because it is shared.
        toggle.on_value_changed.Add(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&toggle);
    }
    Frame();  // The group starts with the first toggle on.
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(bar.At("0/mark").GetComponent<Image>()->Enabled());
    EXPECT_FALSE(bar.At("1/mark").GetComponent<Image>()->Enabled());

    input::Tap(bar.At("2"));
    input::Tap(bar.At("2"));  // The one on stays on.
    // Refused without a callback, since it would leave the group with none on.
    toggles[2]->SetIsOn(false);
    toggles[1]->SetIsOnWithoutNotify(true);
    // The tap on the third toggle tells the first one's "off" before its own "on". Switching the
    // second on without notice also silences the third's going off, so no "2-" follows.
    EXPECT_THAT(changes, ElementsAre("0+", "0-", "2+"));
    EXPECT_EQ(group.ActiveToggle(), toggles[1]);
    EXPECT_FALSE(toggles[2]->IsOn());

    group.SetAllowSwitchOff(true);
    // With switching off allowed, a tap on the one that is on leaves none on.
    input::Tap(bar.At("1"));
    EXPECT_FALSE(group.AnyTogglesOn());
    // A toggle that leaves the group switches freely beside it.
    toggles[0]->SetGroup(nullptr);
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(toggles[0]->IsOn());
    // The group lists just its remaining members, and the one that left stayed on when the second
    // was switched on.
    EXPECT_THAT(group.Toggles(), ElementsAre(toggles[1], toggles[2]));
}

}  // namespace
}  // namespace engine
