#include "foundation/tasks/task_helper.h"

#include <deque>
#include <map>
#include <mutex>

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace {

constexpr double kMillisPerSecond = 1000.0;

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;

    /// Empty when there is none.
    std::function<void()> Take() {
        const std::lock_guard lock(mutex);
        if (actions.empty()) return {};
        std::function<void()> action = std::move(actions.front());
        actions.pop_front();
        return action;
    }
};

Queue& updateTask() {
    static Queue queue;
    return queue;
}

/// By uid, so that tasks due in the same pass run in the order in which they were made.
std::map<int64_t, TaskHelper::Cell>& roundTask() {
    static std::map<int64_t, TaskHelper::Cell> cells;
    return cells;
}

int64_t key = 0;
int64_t last_pass_frame = -1;

double Now() {
    return engine::TheClock().Seconds();
}

TaskHelper::Cell AddCell(double delay_seconds, bool repeating, std::function<void(TaskHelper::GameTaskCell&)> call) {
    auto cell = std::make_shared<TaskHelper::GameTaskCell>();
    cell->call = std::move(call);
    cell->lastInvokeMills = Now() + delay_seconds;
    cell->invokeGap = repeating ? delay_seconds : 0;
    cell->roundTask = repeating;
    cell->uid = ++key;
    roundTask().emplace(cell->uid, cell);
    return cell;
}

void RunQueue() {
    // What a running action posts runs in the same drain.
    while (const std::function<void()> action = updateTask().Take()) {
        engine::log::Guard("A queued action", action);
    }
}

/// Takes the task out of the pass. Its creator may keep the cell for long: the action, and whatever it holds, goes now.
void Finish(TaskHelper::GameTaskCell& cell) {
    cell.call = nullptr;
    roundTask().erase(cell.uid);
}

void RunDueTasks() {
    if (roundTask().empty()) return;
    // Tasks made from here on wait for the next pass.
    std::vector<TaskHelper::Cell> snapshot;
    snapshot.reserve(roundTask().size());
    for (const auto& [uid, cell] : roundTask()) snapshot.push_back(cell);

    for (const TaskHelper::Cell& cell : snapshot) {
        if (cell->end) {
            Finish(*cell);
            continue;
        }
        if (Now() < cell->lastInvokeMills) continue;
        engine::log::Guard("A timed task", [&] { cell->call(*cell); });
        if (cell->roundTask) {
            cell->lastInvokeMills = Now() + cell->invokeGap;
        } else {
            Finish(*cell);
        }
    }
}

}  // namespace

void TaskHelper::NewTask(std::function<void()> call) {
    Queue& queue = updateTask();
    const std::lock_guard lock(queue.mutex);
    queue.actions.push_back(std::move(call));
}

TaskHelper::Cell TaskHelper::NewTask(float waitMills, std::function<void()> call) {
    return AddCell(waitMills / kMillisPerSecond, false, [call = std::move(call)](GameTaskCell&) {
        if (call) call();
    });
}

TaskHelper::Cell TaskHelper::NewRoundTask(float gap, std::function<void(GameTaskCell&)> call) {
    return AddCell(gap / kMillisPerSecond, true, [call = std::move(call)](GameTaskCell& cell) {
        if (call) call(cell);
    });
}

size_t TaskHelper::PendingCount() {
    return roundTask().size();
}

engine::AudioSource& TaskHelper::GetAudioSource() {
    std::erase_if(sourceList, [](const auto& source) { return !source; });
    engine::AudioSource* free = nullptr;
    for (const auto& source : sourceList) {
        if (!source->IsPlaying()) {
            free = source.Get();
            break;
        }
    }
    if (!free) {
        free = &GetNode().AddComponent<engine::AudioSource>();
        sourceList.emplace_back(*free);
    }
    free->SetPlayOnAwake(false);
    free->SetLoop(false);
    return *free;
}

void TaskHelper::LateUpdate() {
    // The state is shared, so a second component must not run the pass twice in one frame.
    const int64_t frame = engine::Time().frame;
    if (frame == last_pass_frame) return;
    last_pass_frame = frame;

    RunQueue();
    RunDueTasks();
    // A copy, since the action may replace itself.
    if (const auto action = escapeAction; action && engine::input::BackHeld()) {
        engine::log::Guard("The back key's action", action);
    }
}
