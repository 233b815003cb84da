/*
 * Runs battle callbacks as tasks of TaskHelper and counts the outstanding ones in a counter that
 * the tasks share. Scheduling raises the count; a one-shot lowers it when it fires, a round task
 * when it finds its owner ended.
 */
#include "core/battle/task_timers.h"

#include "engine/base/clock.h"
#include "foundation/tasks/task_helper.h"
#include "foundation/time/calendar.h"

namespace battle {
namespace {

constexpr double kMillisPerSecond = 1000;

}  // namespace

int64_t TaskTimers::NowMills() const {
    return static_cast<int64_t>(engine::TheClock().Seconds() * kMillisPerSecond);
}

int64_t TaskTimers::WallMills() const {
    return UtilsExtend::CurTimeOfMills();
}

void TaskTimers::After(int64_t delay, engine::Owner owner, std::function<void()> action) {
    ++*pending_;
    TaskHelper::NewTask(static_cast<float>(delay), [owner, action = std::move(action), pending = pending_] {
        // Lowered before the action, which may read Pending, and also when the action is skipped.
        --*pending;
        if (!owner.Ended()) action();
    });
}

void TaskTimers::Every(int64_t gap, engine::Owner owner, std::function<void()> action) {
    ++*pending_;
    TaskHelper::NewRoundTask(static_cast<float>(gap),
                             [owner, action = std::move(action), pending = pending_](TaskHelper::GameTaskCell& cell) {
                                 // An owner's end is noticed only at the next round; until then
                                 // the timer counts as pending.
                                 if (owner.Ended()) {
                                     --*pending;
                                     return cell.Cancel();
                                 }
                                 action();
                             });
}

}  // namespace battle
