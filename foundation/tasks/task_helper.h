#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
}

/// The clock of the game's rules. Once a frame, after every other per-frame step, it runs what other threads posted,
/// then the delayed and repeating tasks that are due, then, while the back key is held, `escapeAction`. Due times are
/// on the real-time clock, which runs on in the background and ignores the device's calendar. The tasks and the
/// queue belong to the process, not to the component, and wait for the first component to be added.
///
/// Timed tasks are made, cancelled and changed on the main thread; a task or queued action that throws is logged, is
/// removed or re-armed as usual, and the pass goes on.
class TaskHelper final : public engine::Component {
public:
    /// The handle of one timed task, which its creator may keep.
    class GameTaskCell {
    public:
        /// Empty once the task is over: run for a one-shot, or cancelled and taken out at the next pass.
        std::function<void(GameTaskCell&)> call;
        /// When it is next due, in seconds on the real-time clock.
        double lastInvokeMills = 0;
        /// The period of a repeating task, in seconds: a task may change its own for the next run. 0 for a one-shot.
        double invokeGap = 0;
        bool end = false;
        bool roundTask = false;
        int64_t uid = 0;

        /// The task does not run again. Harmless after it has run.
        void Cancel() { end = true; }
    };
    using Cell = std::shared_ptr<GameTaskCell>;

    /// Runs `call` on the main thread in the next pass. Safe on any thread: the one call for other threads.
    static void NewTask(std::function<void()> call);
    /// Runs `call` once, in the first pass at least `waitMills` milliseconds from now. With 0, from a frame's regular
    /// step, that is in the same frame; from within a task, in the next.
    static Cell NewTask(float waitMills, std::function<void()> call);
    /// Runs `call` a period of `gap` milliseconds from now, and from then on a period after the end of each run, at
    /// most once a pass. Periods that passed unnoticed are not made up.
    static Cell NewRoundTask(float gap, std::function<void(GameTaskCell&)> call);

    /// Set by the shell; run in every frame in which the back key is held.
    static inline std::function<void()> escapeAction;

    /// A source from the pool that is not playing, or a new one on this node. Play-on-awake and looping are off; the
    /// clip and volume are as the last user left them.
    engine::AudioSource& GetAudioSource();

    /// How many timed tasks are pending.
    static size_t PendingCount();

private:
    void LateUpdate() override;

    std::vector<engine::Handle<engine::AudioSource>> sourceList;
};
