#pragma once

#include "engine/base/geometry.h"
#include "engine/base/handle.h"

namespace engine {

class Node;

/// How far, in design units, a pressed pointer moves before the press becomes a drag. About a fingertip.
constexpr float kDragThreshold = 10;

/// What a pointer handler is told. Points are in design units on the screen.
struct PointerEvent {
    /// The mouse is 0; touches count from 1.
    int pointer = 0;
    Vec2 position;
    /// Where the pointer went down; its present position while it is up.
    Vec2 press_position;
    /// The move since the last event of this pointer.
    Vec2 delta;
    /// For the wheel: positive y scrolls up, one unit a notch.
    Vec2 scroll;
    /// The node that the pointer went down on, and the one it lies over now; either may be null.
    Handle<Node> pressed;
    Handle<Node> hovered;
    /// Whether a drag has begun with this press.
    bool dragging = false;
};

// A component takes part in input by implementing one or more of these. An event goes to the topmost node under the
// pointer, or to the nearest node above it that has an enabled component implementing the interface; every such
// component of that node hears it. Enter and exit reach each node that the pointer comes onto or leaves, itself or
// through one of its children.

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};

/// The handler that takes a press also hears its release, wherever that is, and decides where the click goes.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

/// A press and a release on the same handler, with no drag between them.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

/// Once the pointer has moved kDragThreshold from its press, the nearest drag handler above the pressed node begins,
/// hears every move until the release, and ends. A press that became a drag clicks nothing, and a down handler other
/// than the drag's hears its release as the drag begins.
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

/// A drag was released over this node.
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(const PointerEvent& event) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& event) = 0;
};

/// Told when a pointer goes down on the node or below it, before any drag can begin: a scroll view stops coasting.
class InitializeDragHandler {
public:
    virtual ~InitializeDragHandler() = default;
    virtual void OnInitializeDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
