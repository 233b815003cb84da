/*
 * Drives chains of coroutines that await one another. The outermost promise records the innermost
 * frame and its wait, so Step can resume that frame directly; a finished routine hands control
 * back to its caller. Step must not be called once the routine is done.
 */
#include "engine/scene/routine.h"

#include "engine/scene/routine_runner.h"
#include "engine/scene/world.h"

namespace engine {

Routine::~Routine() {
    if (frame_) frame_.destroy();
}

void Routine::Step() {
    promise_type& promise = frame_.promise();
    if (promise.wait && !promise.wait->Over()) return;
    // Cleared before resuming, because the wait is usually a temporary in the coroutine and dies
    // as it goes on.
    promise.wait = nullptr;
    promise.innermost.resume();
    await_resume();
}

std::coroutine_handle<> Routine::await_suspend(Frame caller) {
    frame_.promise().outermost = caller.promise().outermost;
    frame_.promise().caller = caller;
    // Returning the frame starts the awaited routine at once, within the same step.
    return frame_;
}

void Routine::await_resume() const {
    if (frame_.promise().failure) std::rethrow_exception(frame_.promise().failure);
}

void Wait::await_suspend(Routine::Frame frame) const {
    Routine::promise_type& outermost = *frame.promise().outermost;
    outermost.innermost = frame;
    outermost.wait = this;
}

WaitSeconds::WaitSeconds(double seconds) : end_(Time().game_seconds + seconds) {}

bool WaitSeconds::Over() const {
    return Time().game_seconds >= end_;
}

RoutineHandle StartRoutine(Routine routine, Owner owner) {
    return TheWorld().Routines().Start(std::move(routine), owner);
}

}  // namespace engine
