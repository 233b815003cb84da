#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/handle.h"

namespace engine {

/// A list of listeners. A listener may add and remove listeners, itself included, and may raise the event again.
template <typename... Args>
class Event {
public:
    using Action = std::function<void(Args...)>;
    /// Never 0.
    using Id = uint64_t;

    /// The listener is dropped when its owner ends. One added during a call is first run by the next call.
    Id Add(Action action, Owner owner = {}) {
        Sweep();
        listeners_.push_back(std::make_shared<Listener>(Listener{++last_id_, std::move(action), owner}));
        return last_id_;
    }

    /// Makes `action` the only listener.
    Id Set(Action action, Owner owner = {}) {
        Clear();
        return Add(std::move(action), owner);
    }

    void Remove(Id id) {
        for (const auto& listener : listeners_) listener->removed |= listener->id == id;
        Sweep();
    }

    void Clear() {
        for (const auto& listener : listeners_) listener->removed = true;
        Sweep();
    }

    void operator()(Args... args) {
        {
            const Calling calling(depth_);
            for (size_t i = 0, count = listeners_.size(); i < count; ++i) {
                const Listener& listener = *listeners_[i];
                if (!listener.Gone() && listener.action) listener.action(args...);
            }
        }
        // A listener removed during the call, and one whose owner has ended, go with whatever they hold at once.
        Sweep();
    }

private:
    struct Listener {
        Id id;
        Action action;
        Owner owner;
        bool removed = false;

        bool Gone() const { return removed || owner.Ended(); }
    };

    struct Calling {
        int& depth;
        explicit Calling(int& counter) : depth(++counter) {}
        ~Calling() { --depth; }
    };

    void Sweep() {
        if (depth_ == 0) std::erase_if(listeners_, [](const auto& listener) { return listener->Gone(); });
    }

    std::vector<std::shared_ptr<Listener>> listeners_;
    Id last_id_ = 0;
    int depth_ = 0;
};

}  // namespace engine
