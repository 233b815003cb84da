/*
 * Keeps delayed work in a heap whose front is the earliest due task, ties going to the one created
 * first. After and Every only queue work; AdvanceTo moves the clock, runs what is due, and puts
 * repeating and newly added tasks back once the pass is over.
 */
#include "core/battle/battle_timers.h"

#include <algorithm>

namespace battle {

void ManualTimers::After(int64_t delay, engine::Owner owner, std::function<void()> action) {
    queue_.push_back({now_ + std::max<int64_t>(delay, 0), next_order_++, 0, owner, std::move(action)});
    std::ranges::push_heap(queue_, std::greater<>());
}

void ManualTimers::Every(int64_t gap, engine::Owner owner, std::function<void()> action) {
    // A gap of 0 marks a one-shot, so a repeating task needs at least 1.
    gap = std::max<int64_t>(gap, 1);
    queue_.push_back({now_ + gap, next_order_++, gap, owner, std::move(action)});
    std::ranges::push_heap(queue_, std::greater<>());
}

void ManualTimers::AdvanceTo(int64_t now) {
    now_ = std::max(now_, now);
    const uint64_t pass_end = next_order_;
    std::vector<Task> later = std::move(later_);
    later.clear();
    while (!queue_.empty() && queue_.front().due <= now_) {
        std::ranges::pop_heap(queue_, std::greater<>());
        Task task = std::move(queue_.back());
        queue_.pop_back();
        if (task.order >= pass_end) {
            later.push_back(std::move(task));
            continue;
        }
        if (task.owner.Ended()) continue;
        if (task.gap > 0) {
            // Re-armed from this run, as a frame scheduler does: lateness is not made up.
            task.due = now_ + task.gap;
            task.order = next_order_++;
            later.push_back(std::move(task));
            // Runs from its place in `later`: an action that adds timers grows `queue_`, so the
            // running task stays put.
            later.back().action();
            continue;
        }
        task.action();
    }
    for (Task& task : later) {
        queue_.push_back(std::move(task));
        std::ranges::push_heap(queue_, std::greater<>());
    }
    later.clear();
    later_ = std::move(later);
}

}  // namespace battle
