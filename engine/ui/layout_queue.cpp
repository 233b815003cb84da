#include "engine/ui/layout_queue.h"

#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace engine::layout {
namespace {

/// Passes that keep asking for each other stop here, as a loop of sizes would never settle.
constexpr int kMostPassesAFlush = 10000;

struct Queue {
    std::vector<Handle<Component>> pending;
    /// The world whose frames flush the queue; it ends with the world's root.
    Owner hooked;
    bool ever_hooked = false;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

void HookTheWorld() {
    Queue& queue = TheQueue();
    if (queue.ever_hooked && !queue.hooked.Ended()) return;
    World& world = TheWorld();
    queue.hooked = Owner(world.Root());
    queue.ever_hooked = true;
    world.frame_started.Add(&Flush, world.Root());
    world.before_draw.Add(&Flush, world.Root());
}

}  // namespace

void Request(Component& client) {
    HookTheWorld();
    auto& pending = TheQueue().pending;
    if (std::find(pending.begin(), pending.end(), &client) == pending.end()) pending.emplace_back(client);
}

void Flush() {
    auto& pending = TheQueue().pending;
    for (int passes = 0; !pending.empty(); ++passes) {
        if (passes == kMostPassesAFlush) {
            log::Error("Layout does not settle; {} passes are left undone", pending.size());
            pending.clear();
            return;
        }
        const Handle<Component> next = pending.front();
        pending.erase(pending.begin());
        Component* component = next.Get();
        auto* client = dynamic_cast<LayoutClient*>(component);
        if (client && component->ActiveAndEnabled()) log::Guard("layout", [&] { client->RunLayout(); });
    }
}

}  // namespace engine::layout
