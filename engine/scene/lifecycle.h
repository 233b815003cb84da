#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// Calls the components' hooks, each at its time.
class Lifecycle {
public:
    enum FrameHook : uint8_t { kStart = 1, kUpdate = 2, kLateUpdate = 4, kFixedUpdate = 8 };

    /// Wakes, enables or disables the component until it agrees with its switch and its node.
    static void Settle(Component& component);
    /// Disables the component for good and tells it of its destruction.
    static void End(Component& component);

    /// Each tells all woken components below `root`.
    static void Focus(Node& root, bool focused);
    static void Pause(Node& root, bool paused);
    static void Quit(Node& root);
    /// Tells the woken components of `node` alone.
    static void Visibility(Node& node, bool visible);

    /// Starts the components that were enabled for the first time, and those that these enable in turn.
    void RunStarts();
    void RunUpdates() { Run(updates_, &Component::Update); }
    void RunLateUpdates() { Run(late_updates_, &Component::LateUpdate); }
    void RunFixedUpdates() { Run(fixed_updates_, &Component::FixedUpdate); }

private:
    struct List {
        FrameHook hook;
        std::vector<Handle<Component>> members;

        void Add(Component& component);
        /// Drops the members that are gone, disabled or have no use for the hook.
        void Sweep();
    };

    template <typename... Args>
    static void Call(Component& component, void (Component::*hook)(Args...), Args... args);
    template <typename... Args>
    static void Broadcast(Node& root, void (Component::*hook)(Args...), Args... args);
    static void Run(List& list, void (Component::*hook)());

    List starts_{kStart};
    List updates_{kUpdate};
    List late_updates_{kLateUpdate};
    List fixed_updates_{kFixedUpdate};
};

}  // namespace engine
