/*
 * Turns pointer, wheel and key reports into calls on the components under the pointer or holding
 * the keyboard. A pointer call raycasts, updates that pointer's entry in the shared InputState,
 * and passes the hit node to Hover, Release or Send, which run the handlers before they return.
 * PointerDown fixes the targets of a press, and later moves and the release refer back to them.
 * Keys and text go to whatever Focused returns. Handlers may call back into these functions, so
 * state is copied before the calls or checked again after them.
 */
#include "engine/input/input.h"

#include <map>
#include <vector>

#include "engine/base/log.h"
#include "engine/input/focus.h"
#include "engine/input/pointer_event.h"
#include "engine/input/raycast.h"
#include "engine/scene/node.h"

namespace engine::input {
namespace {

// One pointer's state between calls. Release clears the targets of a press but leaves
// press_position, which is why EventOf looks at `down` before using it.
struct PointerState {
    bool down = false;
    bool dragging = false;
    Vec2 position;
    Vec2 press_position;
    /// What lay under the press, and the nodes whose handlers took it.
    Handle<Node> pressed;
    Handle<Node> down_target;
    Handle<Node> click_target;
    Handle<Node> drag_target;
    /// The node under the pointer and all above it, from the bottom up.
    std::vector<Handle<Node>> hovered;
};

struct InputState {
    /// Entries are never erased, so a reference to one survives handlers that reach the dispatch again.
    std::map<int, PointerState> pointers;
    // May refer to a component that has since been disabled; Focused filters that out.
    Handle<Component> focus;
    // Set by each press to its down target, which may be none, and by SetFocus to the node of the
    // component that gained the keyboard.
    Handle<Node> selected;
    bool back_held = false;
    Event<> back_pressed;
};

InputState& State() {
    static InputState state;
    return state;
}

template <typename Handler>
std::vector<Handle<Component>> HandlersOn(const Node& node) {
    // Handles rather than pointers, because a handler run from this list may destroy components
    // that come later in it.
    std::vector<Handle<Component>> found;
    for (const auto& component : node.Components()) {
        if (component->ActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) found.emplace_back(*component);
    }
    return found;
}

/// The node itself or the nearest above it that has a live Handler.
template <typename Handler>
Node* NearestWith(Node* node) {
    while (node && HandlersOn<Handler>(*node).empty()) node = node->Parent();
    return node;
}

/// Tells every live Handler of the node. Each may destroy anything, or call the dispatch again.
template <typename Handler>
void Send(Node* node, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
    if (!node) return;
    for (const Handle<Component>& handle : HandlersOn<Handler>(*node)) {
        // Checked again, since an earlier handler in this loop may have destroyed or disabled this
        // one.
        Component* component = handle.Get();
        if (!component || !component->ActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<Handler*>(component);
        log::Guard("pointer handler", [&] { (handler->*method)(event); });
    }
}

PointerEvent EventOf(int pointer, const PointerState& state, Node* hit, Vec2 delta = {}) {
    return {.pointer = pointer,
            .position = state.position,
            .press_position = state.down ? state.press_position : state.position,
            .delta = delta,
            .pressed = state.pressed,
            .hovered = hit,
            .dragging = state.dragging};
}

bool Contains(const std::vector<Handle<Node>>& chain, const Node* node) {
    for (const Handle<Node>& link : chain) {
        if (link.Get() == node) return true;
    }
    return false;
}

/// Tells the nodes that the pointer left, deepest first, and those it came onto, topmost first.
void Hover(int pointer, Node* hit) {
    PointerState& state = State().pointers[pointer];
    std::vector<Handle<Node>> chain;
    for (Node* node = hit; node; node = node->Parent()) chain.emplace_back(node);
    // The new chain is stored before any handler runs, so a handler that reaches Hover for this
    // pointer is compared with the new chain and does not repeat these calls.
    const std::vector<Handle<Node>> old = std::exchange(state.hovered, chain);

    const PointerEvent event = EventOf(pointer, state, hit);
    // If the pointer goes from one button to another in the same panel, the old chain is button
    // one, panel, root and the new one button two, panel, root. Button one hears the exit, button
    // two the enter, and the panel and root nothing.
    for (const Handle<Node>& left : old) {
        if (left && !Contains(chain, left.Get())) Send(left.Get(), &PointerExitHandler::OnPointerExit, event);
    }
    for (auto came = chain.rbegin(); came != chain.rend(); ++came) {
        if (*came && !Contains(old, came->Get())) Send(came->Get(), &PointerEnterHandler::OnPointerEnter, event);
    }
}

/// Ends a press: the release, then the click or the drop and the end of the drag.
void Release(int pointer, Node* hit, bool clicks) {
    PointerState& state = State().pointers[pointer];
    // A second release for the same press, for instance after a handler has cancelled it, ends
    // here.
    if (!state.down) return;
    // Built before the state is cleared, so the handlers still see `pressed`, `press_position` and
    // `dragging` as they were during the press.
    const PointerEvent event = EventOf(pointer, state, hit);
    // The targets are copied and the state cleared before the first Send, because a handler may
    // begin a new press on this pointer, and that one's targets must not be wiped or mixed with
    // these.
    const Handle<Node> down_target = state.down_target;
    const Handle<Node> click_target = state.click_target;
    const Handle<Node> drag_target = state.drag_target;
    const bool dragged = state.dragging;
    state.down = false;
    state.dragging = false;
    state.pressed = state.down_target = state.click_target = state.drag_target = nullptr;

    Send(down_target.Get(), &PointerUpHandler::OnPointerUp, event);
    // The node that would take a click under the release must be the one chosen at the press.
    // Pressing a button's label and releasing on its icon still clicks, as both lead up to the
    // button.
    if (clicks && !dragged && click_target && NearestWith<PointerClickHandler>(hit) == click_target.Get()) {
        Send(click_target.Get(), &PointerClickHandler::OnPointerClick, event);
    }
    // A cancelled drag hears its end but causes no drop. Otherwise the drop comes before the end.
    if (dragged) {
        if (clicks) Send(NearestWith<DropHandler>(hit), &DropHandler::OnDrop, event);
        Send(drag_target.Get(), &EndDragHandler::OnEndDrag, event);
    }
}

KeyboardTarget* FocusedTarget() {
    return dynamic_cast<KeyboardTarget*>(Focused());
}

}  // namespace

void PointerDown(int pointer, Vec2 point) {
    // A second down with no up between them ends the earlier press as a cancel, without a click.
    if (State().pointers[pointer].down) PointerCancel(pointer);
    PointerState& state = State().pointers[pointer];
    state.position = point;
    Node* hit = Raycast(point);
    Hover(pointer, hit);

    // A press outside the focused component's node takes the keyboard away; one on that node or
    // below it does not. This comes before the press handlers, so one of them can set the focus
    // anew.
    if (const Component* focused = Focused(); focused && !(hit && hit->IsWithin(focused->GetNode()))) {
        SetFocus(nullptr);
    }

    state.down = true;
    state.dragging = false;
    state.press_position = point;
    state.pressed = hit;
    // The three targets are searched for separately and may be different nodes: a button in a list
    // can take the down and the click while the list takes the drag.
    state.down_target = NearestWith<PointerDownHandler>(hit);
    State().selected = state.down_target;
    state.click_target = NearestWith<PointerClickHandler>(hit);
    state.drag_target = NearestWith<DragHandler>(hit);

    const PointerEvent event = EventOf(pointer, state, hit);
    // This handler may end the press, hence the check of `down` before OnPointerDown.
    Send(state.drag_target.Get(), &InitializeDragHandler::OnInitializeDrag, event);
    if (state.down) Send(state.down_target.Get(), &PointerDownHandler::OnPointerDown, event);
}

void PointerMove(int pointer, Vec2 point) {
    PointerState& state = State().pointers[pointer];
    // Must be taken before the stored position is overwritten.
    const Vec2 delta = point - state.position;
    state.position = point;
    Node* hit = Raycast(point);
    // A finger that is not touching hovers over nothing.
    if (pointer == 0 || state.down) Hover(pointer, hit);
    if (!state.down) return;

    // With a threshold of 10, a press at (100, 100) is still a press at (106, 106), about 8.5
    // away, and becomes a drag at (106, 108), exactly 10 away. Without a drag target it stays a
    // press however far it moves.
    if (!state.dragging && state.drag_target && Distance(point, state.press_position) >= kDragThreshold) {
        state.dragging = true;
        // A button in a list lets go once the list takes the drag, rather than look pressed while it scrolls.
        if (const Handle<Node> released = state.down_target; released && released != state.drag_target) {
            // Cleared before the Send, so that Release does not send a second up for this press.
            state.down_target = nullptr;
            Send(released.Get(), &PointerUpHandler::OnPointerUp, EventOf(pointer, state, hit));
        }
        if (state.down) {
            Send(state.drag_target.Get(), &BeginDragHandler::OnBeginDrag, EventOf(pointer, state, hit, delta));
        }
    }
    // The move that begins a drag is also its first OnDrag, with the same delta. Movement made
    // before that event is not in the delta; it shows only against press_position.
    if (state.dragging && state.down) {
        Send(state.drag_target.Get(), &DragHandler::OnDrag, EventOf(pointer, state, hit, delta));
    }
}

void PointerUp(int pointer, Vec2 point) {
    PointerState& state = State().pointers[pointer];
    // A release at a new point is first played as a move, so a jump can begin or advance a drag
    // before Release chooses between click and drop.
    if (state.down && point != state.position) PointerMove(pointer, point);
    state.position = point;
    Node* hit = Raycast(point);
    Release(pointer, hit, true);
    // Comes after Release, so the up and the click are heard before any exit. A lifted finger
    // hovers over nothing, while the mouse stays where it is.
    Hover(pointer, pointer == 0 ? hit : nullptr);
}

void PointerCancel(int pointer) {
    Release(pointer, nullptr, false);
    Hover(pointer, nullptr);
}

Vec2 PointerPosition() {
    return TouchPosition().value_or(MousePosition());
}

Vec2 MousePosition() {
    return State().pointers[0].position;
}

std::optional<Vec2> TouchPosition() {
    // The map is ordered by pointer number, so with touches 1 and 2 down this gives touch 1 even
    // if 2 landed first.
    for (const auto& [pointer, state] : State().pointers) {
        if (pointer > 0 && state.down) return state.position;
    }
    return std::nullopt;
}

void Wheel(Vec2 point, Vec2 delta) {
    Node* hit = Raycast(point);
    // No PointerState is touched, so the wheel changes neither the hover nor the stored mouse
    // position.
    PointerEvent event{.position = point, .press_position = point, .scroll = delta, .hovered = hit};
    Send(NearestWith<ScrollHandler>(hit), &ScrollHandler::OnScroll, event);
}

void KeyDown(Key key) {
    if (key == Key::Back) State().back_held = true;
    bool used = false;
    if (KeyboardTarget* target = FocusedTarget()) {
        log::Guard("key handler", [&] { used = target->OnKeyDown(key); });
    }
    // The event fires only when no focused target used the key, whereas `back_held` is set in
    // either case.
    if (key == Key::Back && !used) State().back_pressed();
}

void KeyUp(Key key) {
    if (key == Key::Back) State().back_held = false;
}

bool BackHeld() {
    return State().back_held;
}

void TextInput(std::string_view text) {
    if (KeyboardTarget* target = FocusedTarget()) log::Guard("text input", [&] { target->OnTextInput(text); });
}

void TextEditing(std::string_view composition, int cursor) {
    if (KeyboardTarget* target = FocusedTarget()) {
        log::Guard("text input", [&] { target->OnTextEditing(composition, cursor); });
    }
}

bool TextFieldFocused() {
    return FocusedTarget() != nullptr;
}

Rect TextFieldRect() {
    const KeyboardTarget* target = FocusedTarget();
    return target ? target->CaretRect() : Rect{};
}

void SetFocus(Component* target) {
    Component* old = Focused();
    if (old == target) return;
    // A target that is not a KeyboardTarget clears the focus, as null does.
    State().focus = target && dynamic_cast<KeyboardTarget*>(target) ? target : nullptr;
    // A field that takes the keyboard is the one selected, however it came to take it.
    if (Component* focused = State().focus.Get()) State().selected = &focused->GetNode();
    if (auto* lost = dynamic_cast<KeyboardTarget*>(old)) log::Guard("focus", [&] { lost->OnFocusChanged(false); });
    // The component that lost the focus may have moved it again from its handler; `target` is then
    // not told of a focus it does not have.
    if (auto* gained = FocusedTarget(); gained && gained == dynamic_cast<KeyboardTarget*>(target)) {
        log::Guard("focus", [&] { gained->OnFocusChanged(true); });
    }
}

Node* SelectedNode() {
    Node* selected = State().selected.Get();
    return selected && selected->ActiveInHierarchy() ? selected : nullptr;
}

Component* Focused() {
    Component* focused = State().focus.Get();
    // A disabled holder counts as no focus, but the handle is kept, so the keyboard returns to it
    // if it is enabled again before the focus goes elsewhere.
    return focused && focused->ActiveAndEnabled() ? focused : nullptr;
}

Event<>& BackPressed() {
    return State().back_pressed;
}

}  // namespace engine::input
