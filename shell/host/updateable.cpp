/*
 * Keeps one component on the persistent node and forwards routines to it.
 */
#include "shell/host/updateable.h"

#include <stdexcept>

#include "engine/scene/world.h"

namespace ScriptAdapter {
namespace {

constexpr const char* kName = "Updateable";

Updateable& Attached() {
    if (!Updateable::mSingleton) throw std::logic_error("Updateable is not attached");
    return *Updateable::mSingleton;
}

}  // namespace

void Updateable::Attach() {
    // The loop below ends only because DestroyNow takes effect at once; a delayed destruction
    // would let Find return the same node again.
    engine::Node& persistent = engine::TheScenes().Persistent();
    while (engine::Node* earlier = persistent.Find(kName)) earlier->DestroyNow();
    mSingleton = &persistent.AddChild(kName).AddComponent<Updateable>();
}

engine::RoutineHandle Updateable::RunCoroutine(engine::Routine routine) {
    return Attached().StartRoutine(std::move(routine));
}

void Updateable::CloseCoroutine(const engine::RoutineHandle& handle) {
    // Called only for its throw; the handle does the stopping.
    Attached();
    handle.Stop();
}

}  // namespace ScriptAdapter
