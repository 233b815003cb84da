#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/handle.h"

namespace battle {

/// Where the battle's time and delayed work come from. Main thread only.
class BattleTimers {
public:
    virtual ~BattleTimers() = default;

    /// Milliseconds on a clock that never goes back, whatever the device's calendar does.
    virtual int64_t NowMills() const = 0;
    /// The device's calendar in milliseconds, by which the player's pill ends.
    virtual int64_t WallMills() const = 0;
    /// Runs `action` once, `delay` milliseconds from now, unless `owner` has ended by then.
    virtual void After(int64_t delay, engine::Owner owner, std::function<void()> action) = 0;
    /// Runs `action` every `gap` milliseconds, first one gap from now, at most once a pass, until `owner` ends.
    virtual void Every(int64_t gap, engine::Owner owner, std::function<void()> action) = 0;
    /// Tasks waiting, repeating ones included.
    virtual size_t Pending() const = 0;
};

/// Timers on a clock that moves only when told to: for a battle without a screen, and for the page, which moves it
/// with the frames.
class ManualTimers final : public BattleTimers {
public:
    /// The calendar runs from `wall_start` at the same pace.
    explicit ManualTimers(int64_t start = 0, int64_t wall_start = 0) : now_(start), wall_offset_(wall_start - start) {}

    int64_t NowMills() const override { return now_; }
    int64_t WallMills() const override { return now_ + wall_offset_; }
    void After(int64_t delay, engine::Owner owner, std::function<void()> action) override;
    void Every(int64_t gap, engine::Owner owner, std::function<void()> action) override;
    size_t Pending() const override { return queue_.size(); }
    /// Of those, the repeating ones.
    size_t Repeating() const {
        return static_cast<size_t>(std::ranges::count_if(queue_, [](const Task& task) { return task.gap > 0; }));
    }

    /// Moves the clock to `now` (never back) and runs what has come due, in order of due time, then of creation.
    /// Work added meanwhile waits for the next call, even when it is due already.
    void AdvanceTo(int64_t now);

private:
    struct Task {
        int64_t due = 0;
        uint64_t order = 0;
        int64_t gap = 0;  ///< 0 for a one-shot.
        engine::Owner owner;
        std::function<void()> action;

        bool operator>(const Task& other) const { return due != other.due ? due > other.due : order > other.order; }
    };

    int64_t now_;
    int64_t wall_offset_;
    uint64_t next_order_ = 0;
    /// A heap: the next due task first.
    std::vector<Task> queue_;
    std::vector<Task> later_;
};

}  // namespace battle
