#pragma once

#include <memory>

#include "core/battle/battle_timers.h"

namespace battle {

/// The battle's timers on the game's task scheduler, whose clock runs on in the background and ignores the
/// device's calendar. Main thread only.
class TaskTimers final : public BattleTimers {
public:
    int64_t NowMills() const override;
    int64_t WallMills() const override;
    void After(int64_t delay, engine::Owner owner, std::function<void()> action) override;
    void Every(int64_t gap, engine::Owner owner, std::function<void()> action) override;
    size_t Pending() const override { return *pending_; }

private:
    /// Shared with the tasks, which may outlive this.
    std::shared_ptr<size_t> pending_ = std::make_shared<size_t>(0);
};

}  // namespace battle
