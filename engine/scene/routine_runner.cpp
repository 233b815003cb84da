/*
 * Steps the started routines, and leaves ended ones in the list until Sweep, so that no coroutine
 * is destroyed while it runs.
 */
#include "engine/scene/routine_runner.h"

#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace engine {

RoutineHandle RoutineRunner::Start(Routine routine, Owner owner) {
    Run& run = runs_.emplace_back(std::move(routine), owner);
    const RoutineHandle handle(run.life);
    Step(run);
    return handle;
}

void RoutineRunner::Step() {
    for (Run& run : runs_) {
        // A routine started during this loop joins the end of the list, but Start has already
        // given it this frame's step.
        if (run.stepped_frame != Time().frame) Step(run);
    }
}

void RoutineRunner::Step(Run& run) {
    if (run.Over()) return;
    run.stepped_frame = Time().frame;
    // Renewing the life makes Over() true and ends the handles.
    if (!log::Guard("Routine failed", [&] { run.routine.Step(); }) || run.routine.Done()) run.life.Renew();
}

void RoutineRunner::Sweep() {
    runs_.remove_if([](const Run& run) { return run.Over(); });
}

}  // namespace engine
