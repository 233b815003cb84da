#pragma once

#include "engine/base/event.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace engine {

/// Events for the pointer on a node, for code that wants to listen without a component of its own. `<PointerTrigger/>`.
class PointerTrigger final : public Component,
                             public PointerEnterHandler,
                             public PointerExitHandler,
                             public PointerDownHandler,
                             public PointerUpHandler,
                             public PointerClickHandler {
public:
    Event<const PointerEvent&> entered;
    Event<const PointerEvent&> exited;
    Event<const PointerEvent&> pressed;
    Event<const PointerEvent&> released;
    Event<const PointerEvent&> clicked;

    void OnPointerEnter(const PointerEvent& event) override { entered(event); }
    void OnPointerExit(const PointerEvent& event) override { exited(event); }
    void OnPointerDown(const PointerEvent& event) override { pressed(event); }
    void OnPointerUp(const PointerEvent& event) override { released(event); }
    void OnPointerClick(const PointerEvent& event) override { clicked(event); }
};

/// Events for drags and the wheel on a node. Kept apart from PointerTrigger because a node that hears drags takes them
/// from the scroll view it lies in. `<DragTrigger/>`.
class DragTrigger final : public Component,
                          public BeginDragHandler,
                          public DragHandler,
                          public EndDragHandler,
                          public DropHandler,
                          public ScrollHandler {
public:
    Event<const PointerEvent&> drag_began;
    Event<const PointerEvent&> dragged;
    Event<const PointerEvent&> drag_ended;
    Event<const PointerEvent&> dropped;
    Event<const PointerEvent&> scrolled;

    void OnBeginDrag(const PointerEvent& event) override { drag_began(event); }
    void OnDrag(const PointerEvent& event) override { dragged(event); }
    void OnEndDrag(const PointerEvent& event) override { drag_ended(event); }
    void OnDrop(const PointerEvent& event) override { dropped(event); }
    void OnScroll(const PointerEvent& event) override { scrolled(event); }
};

}  // namespace engine
