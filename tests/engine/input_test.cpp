/*
 * Checks how raw pointer, key and text input finds its way to nodes and components. Pointer calls
 * go in at screen points; the dispatch finds the topmost target there and climbs to the nearest
 * ancestor that handles the event, and small recording components write what arrives into one
 * shared trace. The tests compare that trace in order, since the sequence of enter, down, drag,
 * up, click and exit is part of what they check. Keyboard focus, the back key and the test of
 * whether a node can be tapped are covered on the same panel of overlapping buttons.
 */
#include "engine/input/input.h"

#include <gmock/gmock.h>

#include "engine/input/focus.h"
#include "engine/input/raycast.h"
#include "engine/input/triggers.h"
#include "engine/render/visual.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_mask.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Trace = std::vector<std::string>;

// Draws nothing, but being a Visual makes its node something that a raycast can hit.
struct Box final : Visual {
    void Draw(DrawList& /*list*/) const override {}
};

/// Writes down every pointer event that reaches its node, as "node:event".
struct Listener final : Component,
                        PointerEnterHandler,
                        PointerExitHandler,
                        PointerDownHandler,
                        PointerUpHandler,
                        PointerClickHandler,
                        BeginDragHandler,
                        DragHandler,
                        EndDragHandler,
                        DropHandler,
                        ScrollHandler {
    explicit Listener(Trace& into) : trace(into) {}
    // The event is written down before the hook runs, so whatever the hook sets off comes after it
    // in the trace.
    void Note(const char* what) {
        trace.push_back(GetNode().Name() + ":" + what);
        if (during) during(what);
    }
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
    void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
    void OnDrag(const PointerEvent& event) override {
        Note("drag");
        last_delta = event.delta;
    }
    void OnEndDrag(const PointerEvent&) override { Note("end"); }
    void OnDrop(const PointerEvent&) override { Note("drop"); }
    void OnScroll(const PointerEvent&) override { Note("scroll"); }

    Trace& trace;
    std::function<void(const std::string&)> during;
    Vec2 last_delta;
};

/// Only taps: it lets drags through to whatever lies above it.
struct Tapper final : Component, PointerClickHandler {
    explicit Tapper(Trace& into) : trace(into) {}
    void OnPointerClick(const PointerEvent&) override { trace.push_back(GetNode().Name() + ":click"); }
    Trace& trace;
};

class InputTest : public testing::Test {
protected:
    /// A trigger that writes down what it hears, but hears no drags.
    void Trigger(Node& node) {
        auto& trigger = node.AddComponent<PointerTrigger>();
        const auto note = [&](Event<const PointerEvent&>& event, const std::string& what) {
            // The name and the event's word are captured by value because the handler runs long
            // after this function has returned.
            event.Add([this, what, name = node.Name()](const PointerEvent&) { trace.push_back(name + ":" + what); });
        };
        note(trigger.entered, "enter");
        note(trigger.exited, "exit");
        note(trigger.pressed, "down");
        note(trigger.released, "up");
        note(trigger.clicked, "click");
    }

    /// A box whose lower left corner is at `at` in its parent, `size` large.
    static Node& Add(Node& parent, const std::string& name, Vec2 at, Vec2 size) {
        Node& node = parent.AddChild(name, {.anchor_min = {0, 0}, .anchor_max = {0, 0}, .pivot = {0, 0}});
        node.SetSize(size);
        node.SetAnchoredPosition(at);
        node.AddComponent<Box>();
        return node;
    }
    // Pointer 0 goes on hovering after its release, so its exit shows up only with a later event
    // elsewhere. The other pointers used here leave as soon as they are lifted, and their traces
    // end with the exit.
    static void Tap(Vec2 point, int pointer = 0) {
        input::PointerDown(pointer, point);
        input::PointerUp(pointer, point);
    }
    // Empties the trace as well, so each expectation sees only what happened since the one before.
    Trace Taken() { return std::exchange(trace, {}); }

    Trace trace;
    // Members are built in this order and destroyed in reverse: the nodes below are added once the
    // world is up, and the trace outlives the world and the handlers in it that refer to the
    // trace.
    World world;
    Node& screen = TheScenes().Root();
    // A panel with two overlapping buttons, the second over the first, and a label on the first.
    Node& panel = Add(screen, "panel", {100, 100}, {400, 300});
    // On screen the panel spans (100, 100) to (500, 400), this button (100, 100) to (300, 200),
    // its label (110, 110) to (160, 160) and the second button (250, 100) to (450, 200). The
    // buttons overlap from x 250 to 300.
    Node& first = Add(panel, "first", {0, 0}, {200, 100});
    Node& label = Add(first, "label", {10, 10}, {50, 50});
    Node& second = Add(panel, "second", {150, 0}, {200, 100});
};

TEST_F(InputTest, TheTopmostShownTargetTakesThePoint) {
    Node& passive = Add(panel, "passive", {0, 200}, {400, 100});
    passive.GetComponent<Box>()->SetRaycastTarget(false);
    Node& hidden = Add(panel, "hidden", {300, 150}, {100, 50});
    hidden.SetActive(false);
    Node& masked = Add(screen, "mask", {600, 100}, {100, 100});
    masked.AddComponent<RectMask>();
    Add(masked, "inside", {50, 50}, {100, 100});
    Add(screen, "disabled", {900, 100}, {100, 100}).GetComponent<Box>()->SetEnabled(false);

    // A rectangle's far edge is outside it: the second button ends at x 450, so (450, 150) hits
    // the panel. The child "inside" spans (650, 150) to (750, 250) but its mask ends at 700 and
    // 200, so (740, 240) hits nothing while (680, 180) still hits the child.
    const std::vector<std::pair<Vec2, std::string>> cases{
        {{120, 120}, "label"}, {{200, 150}, "first"}, {{260, 150}, "second"}, {{450, 150}, "panel"},
        {{120, 350}, "panel"}, {{420, 280}, "panel"}, {{680, 180}, "inside"}, {{620, 120}, "mask"},
        {{740, 240}, "none"},  {{950, 150}, "none"},  {{50, 50}, "none"},     {{-5, 700}, "none"}};
    for (const auto& [point, expected] : cases) {
        const Node* hit = input::Raycast(point);
        EXPECT_EQ(hit ? hit->Name() : "none", expected) << point.x << "," << point.y;
    }
}

TEST_F(InputTest, ATapClicksTheNearestHandlerAboveWhatItHits) {
    Trigger(first);
    panel.AddComponent<Tapper>(trace);

    Tap({120, 120});  // On the label, which has no handler of its own.
    EXPECT_THAT(Taken(), ElementsAre("first:enter", "first:down", "first:up", "first:click"));
    Tap({260, 150});  // The second button lies over the first and passes the click to the panel.
    EXPECT_THAT(Taken(), ElementsAre("first:exit", "panel:click"));
    Tap({900, 600});  // On nothing.
    EXPECT_THAT(Taken(), IsEmpty());

    // Released elsewhere: the press ends, and nothing is clicked.
    input::PointerDown(1, {120, 120});
    // No move comes before this release, yet the exit precedes the up: the pointer is first taken
    // to its new place and then let go.
    input::PointerUp(1, {450, 150});
    EXPECT_THAT(Taken(), ElementsAre("first:enter", "first:down", "first:exit", "first:up"));
    // A release back on the button still clicks it; a cancelled press never does.
    input::PointerDown(1, {120, 120});
    // Nothing above the button handles drags, so even this long move leaves the press able to
    // click.
    input::PointerMove(1, {450, 150});
    input::PointerUp(1, {125, 125});
    EXPECT_THAT(Taken(), ElementsAre("first:enter", "first:down", "first:exit", "first:enter", "first:up",
                                     "first:click", "first:exit"));
    input::PointerDown(1, {120, 120});
    // A cancel still sends the up, so that a pressed button does not stay down, but no click
    // follows.
    input::PointerCancel(1);
    EXPECT_THAT(Taken(), ElementsAre("first:enter", "first:down", "first:up", "first:exit"));
}

TEST_F(InputTest, APressThatMovesFarEnoughDragsInsteadOfClicking) {
    panel.AddComponent<Listener>(trace);
    first.AddComponent<Tapper>(trace);

    // Within the threshold it is still a tap.
    input::PointerDown(1, {120, 120});
    input::PointerMove(1, {120 + kDragThreshold - 1, 120});
    input::PointerUp(1, {120 + kDragThreshold - 1, 120});
    // Each kind of event looks for its own handler: down and up climb to the panel, while the
    // click stops at the button, which handles nothing else.
    EXPECT_THAT(Taken(), ElementsAre("panel:enter", "panel:down", "panel:up", "first:click", "panel:exit"));

    input::PointerDown(1, {120, 120});
    input::PointerMove(1, {125, 120});
    // This point is 15 from the press and starts the drag, which the move to 125 did not. The
    // delta is counted from the last position, 135 - 125 = 10, and not from the press.
    input::PointerMove(1, {135, 120});
    EXPECT_EQ(panel.GetComponent<Listener>()->last_delta, (Vec2{10, 0}));
    input::PointerMove(1, {135, 160});
    input::PointerUp(1, {135, 160});
    EXPECT_THAT(Taken(), ElementsAre("panel:enter", "panel:down", "panel:begin", "panel:drag", "panel:drag", "panel:up",
                                     "panel:drop", "panel:end", "panel:exit"));

    // A button pressed in a list lets go when the list takes the drag.
    Trigger(label);
    // The label takes the press and the panel the drag, so the label gets its up before the drag
    // begins and the panel gets none at the end. In the drag before, one node had both roles and
    // its up came with the release. The single move of 20 brings both the begin and the first
    // drag.
    input::PointerDown(1, {120, 120});
    input::PointerMove(1, {120, 140});
    input::PointerUp(1, {120, 140});
    EXPECT_THAT(Taken(), ElementsAre("panel:enter", "label:enter", "label:down", "label:up", "panel:begin",
                                     "panel:drag", "panel:drop", "panel:end", "label:exit", "panel:exit"));

    // The wheel goes to the nearest scroll handler under the mouse, and needs no press.
    input::Wheel({120, 120}, {0, 1});
    input::Wheel({900, 600}, {0, 1});
    EXPECT_THAT(Taken(), ElementsAre("panel:scroll"));
}

TEST_F(InputTest, PointersPressAndDragApart) {
    first.AddComponent<Listener>(trace);
    second.AddComponent<Listener>(trace);

    input::PointerDown(1, {20 + 100, 150});
    input::PointerDown(2, {300, 150});
    input::PointerMove(2, {300, 190});
    // The other pointer is in the middle of a drag here, and this one must still click.
    input::PointerUp(1, {120, 150});
    input::PointerUp(2, {300, 190});
    EXPECT_THAT(Taken(), ElementsAre("first:enter", "first:down", "second:enter", "second:down", "second:begin",
                                     "second:drag", "first:up", "first:click", "first:exit", "second:up", "second:drop",
                                     "second:end", "second:exit"));
}

TEST_F(InputTest, HandlersMayDestroyNodesAndReachTheDispatchAgain) {
    auto& listener = first.AddComponent<Listener>(trace);
    panel.AddComponent<Listener>(trace);
    // The tap inside "down" uses pointer 0 while pointer 1 is still being dispatched, so the panel
    // is entered twice, once for each. Destroying the panel takes the button with it before the
    // click and the exits are sent, and the trace therefore stops at "first:up".
    listener.during = [&](const std::string& what) {
        if (what == "down") Tap({450, 150});  // Another finger, on the panel.
        if (what == "up") panel.DestroyNow();
    };

    Tap({120, 120}, 1);
    EXPECT_THAT(Taken(), ElementsAre("panel:enter", "first:enter", "first:down", "panel:enter", "panel:down",
                                     "panel:up", "panel:click", "first:up"));
    EXPECT_EQ(input::Raycast({120, 120}), nullptr);
    Tap({120, 120}, 1);
    EXPECT_THAT(Taken(), IsEmpty());
}

struct Field final : Component, KeyboardTarget {
    explicit Field(Trace& into) : trace(into) {}
    // True means that the field has used the key up. Back is refused, so it goes on to the
    // BackPressed handlers.
    bool OnKeyDown(input::Key key) override {
        // The key is written as its number in the enum, so the expected "key 3" for Backspace and
        // "key 0" for Back change if the enum is reordered.
        trace.push_back("key " + std::to_string(static_cast<int>(key)));
        return key != input::Key::Back;
    }
    void OnTextInput(std::string_view text) override { trace.push_back("text " + std::string(text)); }
    void OnTextEditing(std::string_view text, int) override { trace.push_back("editing " + std::string(text)); }
    Rect CaretRect() const override { return GetNode().WorldBounds(); }
    void OnFocusChanged(bool focused) override { trace.emplace_back(focused ? "focus" : "blur"); }
    Trace& trace;
};

TEST_F(InputTest, TheFocusedFieldTakesKeysAndAPressElsewhereEndsIt) {
    auto& field = first.AddComponent<Field>(trace);
    int backs = 0;
    input::BackPressed().Add([&] { ++backs; });

    input::TextInput("lost");
    input::SetFocus(&field);
    EXPECT_TRUE(input::TextFieldFocused());
    // CaretRect gives the whole node, so the rectangle is that of the first button.
    EXPECT_EQ(input::TextFieldRect(), (Rect{{100, 100}, {300, 200}}));
    input::TextEditing("ni", 2);
    input::TextInput("你");
    input::KeyDown(input::Key::Backspace);
    input::KeyDown(input::Key::Back);
    EXPECT_TRUE(input::BackHeld());
    input::KeyUp(input::Key::Back);
    EXPECT_FALSE(input::BackHeld());
    EXPECT_EQ(backs, 1);

    Tap({120, 120});  // On the field's own child: it keeps the focus.
    Tap({450, 150});
    EXPECT_FALSE(input::TextFieldFocused());
    EXPECT_THAT(Taken(), ElementsAre("focus", "editing ni", "text 你", "key 3", "key 0", "blur"));
}

TEST_F(InputTest, ANodeCanBeTappedWhenShownOnScreenAndUncovered) {
    first.AddComponent<Tapper>(trace);
    Node& mask = Add(screen, "mask", {600, 100}, {100, 100});
    mask.AddComponent<RectMask>();
    Node& clipped = Add(mask, "clipped", {150, 0}, {40, 40});
    Node& offscreen = Add(screen, "offscreen", {1300, 100}, {40, 40});
    Node& bare = screen.AddChild("bare");  // It shows nothing, so nothing covers it.
    Node& hidden = Add(panel, "hidden", {0, 0}, {10, 10});
    hidden.SetActive(false);
    const Node loose("loose");
    Add(screen, "cover", {150, 120}, {100, 60});  // Over the first button's centre.

    // The cover spans (150, 120) to (250, 180) and so hides the button's centre at (200, 150), but
    // not the label's at (135, 135). The clipped box starts at x 750, beyond its mask's edge at
    // 700, and counts as off screen just like one outside the window. A node that belongs to no
    // scene counts as hidden.
    const std::vector<std::pair<const Node*, input::Reach>> cases{
        {&first, input::Reach::Covered},   {&label, input::Reach::Reachable},   {&second, input::Reach::Reachable},
        {&panel, input::Reach::Reachable}, {&clipped, input::Reach::OffScreen}, {&offscreen, input::Reach::OffScreen},
        {&hidden, input::Reach::Hidden},   {&loose, input::Reach::Hidden},      {&bare, input::Reach::Reachable}};
    for (const auto& [node, reach] : cases) EXPECT_EQ(input::CheckReach(*node), reach) << node->Name();

    // The label has no click handler, so the tap climbs to the button, which is reached this way
    // although its own centre is covered.
    input::Tap(label);
    EXPECT_THAT(Taken(), ElementsAre("first:click"));
}

}  // namespace
}  // namespace engine
