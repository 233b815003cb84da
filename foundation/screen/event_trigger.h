#pragma once

#include <functional>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
}

namespace UtilsExtend {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drop,
    BeginDrag,
    Drag,
    EndDrag
};

using PointerAction = std::function<void(const engine::PointerEvent&)>;

/// An ordered list of pointer events with the actions that they run, one entry a type.
class EventEntries {
public:
    struct Entry {
        EventTriggerType type;
        PointerAction callBack;
    };

    /// In place of the first entry of the type, or at the end.
    void Bind(EventTriggerType type, PointerAction callBack);
    /// The first entry of the type, or all of them.
    void Remove(EventTriggerType type);
    void Clear() { entries_.clear(); }
    const std::vector<Entry>& Entries() const { return entries_; }

protected:
    void Fire(EventTriggerType type, const engine::PointerEvent& event) const;

private:
    std::vector<Entry> entries_;
};

/// Presses, releases, clicks, drops and hovering.
class EventTrigger final : public engine::Component,
                           public EventEntries,
                           public engine::PointerEnterHandler,
                           public engine::PointerExitHandler,
                           public engine::PointerDownHandler,
                           public engine::PointerUpHandler,
                           public engine::PointerClickHandler,
                           public engine::DropHandler {
public:
    void OnPointerEnter(const engine::PointerEvent& event) override { Fire(EventTriggerType::PointerEnter, event); }
    void OnPointerExit(const engine::PointerEvent& event) override { Fire(EventTriggerType::PointerExit, event); }
    void OnPointerDown(const engine::PointerEvent& event) override { Fire(EventTriggerType::PointerDown, event); }
    void OnPointerUp(const engine::PointerEvent& event) override { Fire(EventTriggerType::PointerUp, event); }
    void OnPointerClick(const engine::PointerEvent& event) override { Fire(EventTriggerType::PointerClick, event); }
    void OnDrop(const engine::PointerEvent& event) override { Fire(EventTriggerType::Drop, event); }
};

/// Drags, apart from the rest because a node that hears drags takes them from the scroll view it lies in.
class DragEventTrigger final : public engine::Component,
                               public EventEntries,
                               public engine::BeginDragHandler,
                               public engine::DragHandler,
                               public engine::EndDragHandler {
public:
    void OnBeginDrag(const engine::PointerEvent& event) override { Fire(EventTriggerType::BeginDrag, event); }
    void OnDrag(const engine::PointerEvent& event) override { Fire(EventTriggerType::Drag, event); }
    void OnEndDrag(const engine::PointerEvent& event) override { Fire(EventTriggerType::EndDrag, event); }
};

/// Binds `callBack` to the event on the node, replacing an earlier binding of the same type.
void OnEvent(engine::Node& obj, EventTriggerType tp, PointerAction callBack);
/// Removes every binding.
engine::Node& EventCancel(engine::Node& obj);
/// Removes the binding of one type.
engine::Node& EventCancel(engine::Node& obj, EventTriggerType tp);

}  // namespace UtilsExtend
