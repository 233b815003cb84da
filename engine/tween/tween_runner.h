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
    void Advance(float delta);
    void Complete();

private:
    void Show(int64_t pass, float share);
};

/// Keeps the world's tweens and steps them in the order in which they were made.
class TweenRunner {
public:
    TweenState& Add(const Object& target);
    void Step(float delta);
    void Kill(const Object& target);
    int Count() const;

private:
    void Forget(const TweenState& state);

    std::list<TweenState> states_;
    std::unordered_multimap<const Object*, TweenState*> by_target_;
};

}  // namespace engine
