#pragma once

#include <functional>
#include <list>
#include <unordered_map>

#include "engine/tween/tween.h"

namespace engine {

struct TweenState final : Object {
    const Object* target = nullptr;
    Owner target_life;
    Owner owner;
    std::function<void(float)> apply;
    std::function<void()> on_update;
    std::function<void()> on_complete;

    float seconds = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loop_type = LoopType::Restart;

    double elapsed = 0;
    bool paused = false;
    bool killed = false;

    bool Active() const { return !killed && !target_life.Ended() && !owner.Ended(); }
    /// As new, for the next tween that takes this place.
    void Reset();
    /// Lets go of the actions, and of whatever they hold, once the tween has ended.
    void ReleaseActions();
    void Advance(float delta);
    void Complete();

private:
    void Show(int64_t pass, float share);
};

/// Keeps the world's tweens and steps them in the order in which they were made. An ended tween's place is kept for
/// the next one, so a game that sets its room once makes no new place while it plays within it. However a tween ended,
/// its actions, and whatever they hold, are let go by the end of the runner's next step.
class TweenRunner {
public:
    TweenState& Add(const Object& target);
    void Step(float delta);
    void Kill(const Object& target);
    int Count() const;

    /// Makes room at once for `tweens` tweens and `sequences` sequences; a sequence takes one place, like a tween.
    /// More than that still run: the runner then grows.
    void SetCapacity(int tweens, int sequences);
    /// Places made so far, taken or free.
    int Capacity() const { return static_cast<int>(states_.size() + free_.size()); }
    int SequenceCapacity() const { return sequences_; }

    /// On, every tween ended because its target or owner went first is logged. Off at first.
    void SetDebugMode(bool on) { debug_ = on; }
    bool DebugMode() const { return debug_; }
    /// On, a step that throws is logged and ends its tween while the others go on; off, it also ends its tween but
    /// the error goes on to the frame. On at first.
    void SetSafeMode(bool on) { safe_ = on; }
    bool SafeMode() const { return safe_; }

private:
    void Forget(const TweenState& state);

    std::list<TweenState> states_;
    /// Places of ended tweens, kept for reuse.
    std::list<TweenState> free_;
    std::unordered_multimap<const Object*, TweenState*> by_target_;
    int sequences_ = 0;
    bool debug_ = false;
    bool safe_ = true;
};

}  // namespace engine
