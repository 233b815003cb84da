/*
 * Runs queued tasks on one background thread. NewTask and NewRoundTask append under the mutex;
 * Loop sleeps, then lets Pass take the whole list, run what is due without the lock, and put back
 * the tasks that stay. Abort ends the loop, also from the destructor.
 */
#include "core/battle/schudler_sys.h"

#include <chrono>
#include <exception>

#include "engine/base/clock.h"
#include "engine/base/log.h"

namespace {

constexpr double kMillisPerSecond = 1000;

}  // namespace

SchudlerSys& SchudlerSys::GetInstance() {
    static SchudlerSys instance;
    return instance;
}

// The thread is the last member declared, so the mutex and the list exist before Loop touches
// them.
SchudlerSys::SchudlerSys() : th([this] { Loop(); }) {}

SchudlerSys::~SchudlerSys() {
    Abort();
}

int64_t SchudlerSys::Now() {
    return static_cast<int64_t>(engine::TheClock().Seconds() * kMillisPerSecond);
}

void SchudlerSys::NewTask(int64_t delayMills, std::function<bool()> f) {
    const std::lock_guard lock(mutex_);
    taskList.push_back({Now() + delayMills, false, 0, std::move(f)});
}

void SchudlerSys::NewRoundTask(int64_t gapMills, std::function<bool()> f) {
    const std::lock_guard lock(mutex_);
    taskList.push_back({gapMills, true, Now(), std::move(f)});
}

void SchudlerSys::Abort() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A task may call this on the scheduler's own thread, which cannot join itself.
    if (th.joinable() && th.get_id() != std::this_thread::get_id()) th.join();
}

size_t SchudlerSys::Pending() {
    const std::lock_guard lock(mutex_);
    return taskList.size();
}

void SchudlerSys::Loop() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, std::chrono::milliseconds(kSleepMills), [this] { return stopping_; });
            if (stopping_) return;
        }
        Pass();
    }
}

void SchudlerSys::Pass() {
    const int64_t now = Now();
    // The tasks of this pass; those added meanwhile wait for the next.
    std::deque<taskCell> pass;
    {
        // The list is swapped out so that tasks run unlocked; a task that adds another would
        // otherwise block on this mutex.
        const std::lock_guard lock(mutex_);
        pass.swap(taskList);
    }
    std::deque<taskCell> staying;
    for (taskCell& task : pass) {
        // A period of 100 last run at 1000 is due from 1101; a one-shot task set for 1100 is due
        // at 1100.
        const bool due = task.loop ? now - task.lastTime > task.endMills : now >= task.endMills;
        bool keep = true;
        if (due) {
            // Counted from the start of this pass, so rounds missed by a late pass are not made
            // up.
            if (task.loop) task.lastTime = now;
            try {
                keep = task.action();
            } catch (const std::exception& failure) {
                // A failing task ends; the others of the pass still run.
                engine::log::Error("background task failed: {}", failure.what());
                keep = false;
            } catch (...) {
                engine::log::Error("background task failed");
                keep = false;
            }
        }
        if (keep) staying.push_back(std::move(task));
    }
    const std::lock_guard lock(mutex_);
    staying.insert(staying.end(), std::make_move_iterator(taskList.begin()), std::make_move_iterator(taskList.end()));
    taskList.swap(staying);
}
