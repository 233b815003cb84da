/*
 * Brings components into step with their nodes and calls their hooks. Settle compares what a
 * component should be with its flags, runs the wake, enable or disable hook for the difference,
 * and enters live components in the lists that RunStarts and Run walk each time. Flags change
 * before the hook they belong to is called, so a hook may hide, show or destroy nodes and re-enter
 * this code without running twice.
 */
#include "engine/scene/lifecycle.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {

template <typename... Args>
void Lifecycle::Call(Component& component, void (Component::*hook)(Args...), Args... args) {
    // A hook that throws a std::exception is logged and the caller goes on with the next
    // component.
    try {
        (component.*hook)(args...);
    } catch (const std::exception& error) {
        log::Error("Hook failed on {}: {}", component.GetNode().Path(), error.what());
    }
}

template <typename... Args>
void Lifecycle::Broadcast(Node& root, void (Component::*hook)(Args...), Args... args) {
    // The list is complete before the first hook runs, so components added by a hook are not told.
    // The flags are read at each turn, which skips those that an earlier hook destroyed.
    for (Component* component : root.GetComponentsInChildren<Component>()) {
        if (component->awake_ && !component->ending_) Call(*component, hook, args...);
    }
}

void Lifecycle::Settle(Component& component) {
    const auto shown = [&] { return component.node_->ActiveInHierarchy() && !component.ending_; };
    // awake_ is touched only while the component is shown, so one on a hidden node wakes later,
    // when it is first shown.
    if (shown() && !std::exchange(component.awake_, true)) Call(component, &Component::Awake);

    // Waking may have hidden the node again, so this is decided only now.
    const bool live = shown() && component.enabled_;
    if (live == std::exchange(component.live_, live)) return;
    // A visual comes or goes, or a fade or a mask over all below.
    if (component.AsVisual() || component.ShapesDrawingBelow()) {
        component.node_->MarkDrawChange(component.ShapesDrawingBelow());
    }
    if (live) {
        // Leaving the lists is not done here: Sweep drops members that are no longer live.
        Lifecycle& self = TheWorld().Hooks();
        for (List* list : {&self.starts_, &self.updates_, &self.late_updates_, &self.fixed_updates_}) {
            list->Add(component);
        }
    }
    Call(component, live ? &Component::OnEnable : &Component::OnDisable);
}

void Lifecycle::End(Component& component) {
    if (std::exchange(component.ending_, true)) return;
    // With ending_ set, the component no longer counts as shown, so this runs OnDisable if it was
    // live and never wakes it. OnDestroy follows, for woken components only.
    Settle(component);
    if (component.awake_) Call(component, &Component::OnDestroy);
}

void Lifecycle::Focus(Node& root, bool focused) {
    Broadcast(root, &Component::OnApplicationFocus, focused);
}

void Lifecycle::Pause(Node& root, bool paused) {
    Broadcast(root, &Component::OnApplicationPause, paused);
}

void Lifecycle::Quit(Node& root) {
    Broadcast(root, &Component::OnApplicationQuit);
}

void Lifecycle::Visibility(Node& node, bool visible) {
    // Goes by index and asks for the size each time, as a hook may add components to the node.
    for (size_t i = 0; i < node.Components().size(); ++i) {
        Component& component = *node.Components()[i];
        if (component.awake_) Call(component, visible ? &Component::OnBecameVisible : &Component::OnBecameInvisible);
    }
}

void Lifecycle::RunStarts() {
    // The list grows while it is walked.
    for (size_t i = 0; i < starts_.members.size(); ++i) {
        Component* component = starts_.members[i].Get();
        if (!component) continue;
        // Cleared before the test of live_, so that a component disabled before its start can be
        // listed again when it is next enabled.
        component->listed_hooks_ &= ~kStart;
        if (!component->live_) continue;
        component->started_ = true;
        // Marks Start as used up, so Add never lists the component for it again.
        component->unused_hooks_ |= kStart;
        Call(*component, &Component::Start);
    }
    starts_.members.clear();
}

void Lifecycle::Run(List& list, void (Component::*hook)()) {
    // The count is fixed at the outset: members added by a hook wait for the next run. Nothing is
    // removed until Sweep, so the indices hold.
    for (size_t i = 0, count = list.members.size(); i < count; ++i) {
        Component* component = list.members[i].Get();
        // A component enabled since the last RunStarts is listed but not started, and is passed
        // over until it is.
        if (component && component->live_ && component->started_) Call(*component, hook);
    }
    list.Sweep();
}

void Lifecycle::List::Add(Component& component) {
    // One bit per hook keeps a component from being listed twice, as when it is disabled and
    // enabled again before a sweep.
    if ((component.listed_hooks_ | component.unused_hooks_) & hook) return;
    component.listed_hooks_ |= hook;
    members.emplace_back(component);
}

void Lifecycle::List::Sweep() {
    std::erase_if(members, [this](const Handle<Component>& member) {
        if (!member) return true;
        const bool stays = member->live_ && !(member->unused_hooks_ & hook);
        // Without this, Add would take the component for listed and it would get no more calls
        // after being enabled again.
        if (!stays) member->listed_hooks_ &= ~hook;
        return !stays;
    });
}

}  // namespace engine
