/*
 * Keeps a node's pointer actions in up to two components, one for drags and one for the rest, and
 * runs them when the engine reports an event. OnEvent adds the component that a type needs, while
 * EventCancel only empties those that exist and leaves them on the node. Binding and removing a
 * single type both choose by IsDrag, so they meet in the same list.
 */
#include "foundation/screen/event_trigger.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace UtilsExtend {
namespace {

bool IsDrag(EventTriggerType type) {
    return type == EventTriggerType::BeginDrag || type == EventTriggerType::Drag || type == EventTriggerType::EndDrag;
}

// Null when the node has no such component. It must not add one, since a drag component would take
// drags from the scroll view around the node even with no entries.
EventEntries* EntriesFor(engine::Node& obj, EventTriggerType type) {
    if (IsDrag(type)) return obj.GetComponent<DragEventTrigger>();
    return obj.GetComponent<EventTrigger>();
}

}  // namespace

void EventEntries::Bind(EventTriggerType type, PointerAction callBack) {
    const auto found = std::ranges::find(entries_, type, &Entry::type);
    if (found != entries_.end()) {
        found->callBack = std::move(callBack);
    } else {
        entries_.push_back({type, std::move(callBack)});
    }
}

void EventEntries::Remove(EventTriggerType type) {
    const auto found = std::ranges::find(entries_, type, &Entry::type);
    // Erasing end() is undefined, so a type that was never bound is passed over.
    if (found != entries_.end()) entries_.erase(found);
}

void EventEntries::Fire(EventTriggerType type, const engine::PointerEvent& event) const {
    // A copy, since the action may bind again.
    const std::vector<Entry> entries = entries_;
    for (const Entry& entry : entries) {
        // A type can be bound to an empty action, and calling an empty std::function throws.
        if (entry.type == type && entry.callBack) entry.callBack(event);
    }
}

void OnEvent(engine::Node& obj, EventTriggerType tp, PointerAction callBack) {
    // The cast gives the conditional one type; references to two different component classes would
    // not compile here.
    EventEntries& entries = IsDrag(tp) ? static_cast<EventEntries&>(obj.GetOrAddComponent<DragEventTrigger>())
                                       : obj.GetOrAddComponent<EventTrigger>();
    entries.Bind(tp, std::move(callBack));
}

engine::Node& EventCancel(engine::Node& obj) {
    if (auto* pointer = obj.GetComponent<EventTrigger>()) pointer->Clear();
    if (auto* drag = obj.GetComponent<DragEventTrigger>()) drag->Clear();
    return obj;
}

engine::Node& EventCancel(engine::Node& obj, EventTriggerType tp) {
    if (EventEntries* entries = EntriesFor(obj, tp)) entries->Remove(tp);
    return obj;
}

}  // namespace UtilsExtend
