#pragma once

#include <string_view>

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/input/input.h"

namespace engine {

class Component;
class Node;

/// A component that takes the keyboard while it has the focus, such as a text field.
class KeyboardTarget {
public:
    virtual ~KeyboardTarget() = default;

    /// True when it used the key; the back key that it leaves goes on to `back_pressed`.
    virtual bool OnKeyDown(input::Key key) = 0;
    virtual void OnTextInput(std::string_view text) = 0;
    virtual void OnTextEditing(std::string_view composition, int cursor) = 0;
    /// Where its caret is on the screen.
    virtual Rect CaretRect() const = 0;
    virtual void OnFocusChanged(bool focused) = 0;
};

}  // namespace engine

namespace engine::input {

/// Gives `target`, a component that implements KeyboardTarget, the keyboard; null takes it away. The one that loses
/// it hears so first. A press anywhere but on the focused node or below it takes the focus away.
void SetFocus(Component* target);
/// Null when nothing has it, or it is gone or disabled.
Component* Focused();

/// The node that the last press selected: the nearest node at or above the one it hit with a component that takes
/// presses, such as a control or a field, or the node of the field given the focus since. A press on nothing that
/// takes it selects nothing. Null also once the node is gone or hidden.
Node* SelectedNode();

/// Raised when the back key goes down and no focused field uses it.
Event<>& BackPressed();

}  // namespace engine::input
