#pragma once

#include <list>

#include "engine/scene/routine.h"

namespace engine {

/// Keeps the started routines and steps each once a frame.
class RoutineRunner {
public:
    RoutineHandle Start(Routine routine, Owner owner);
    void Step();
    /// Unwinds the routines that have ended, were stopped or have lost their owner.
    void Sweep();

private:
    struct Run {
        Run(Routine started, Owner by) : routine(std::move(started)), owner(by) {}

        Routine routine;
        Owner owner;
        Lifetime life;
        Owner first_life{life};
        int64_t stepped_frame = 0;

        bool Over() const { return first_life.Ended() || owner.Ended(); }
    };

    static void Step(Run& run);

    std::list<Run> runs_;
};

}  // namespace engine
