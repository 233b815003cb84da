#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace ScriptAdapter {

/// Runs routines on a node that survives changes of scene.
class Updateable final : public engine::Component {
public:
    /// Replaces the node "Updateable" made earlier in the run, if there is one, at once.
    static void Attach();

    /// Both throw std::logic_error naming Updateable when none is attached.
    static engine::RoutineHandle RunCoroutine(engine::Routine routine);
    static void CloseCoroutine(const engine::RoutineHandle& handle);

    static inline engine::Handle<Updateable> mSingleton;
};

}  // namespace ScriptAdapter
