#include "engine/tween/tween_runner.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {

void TweenState::Advance(float delta) {
    elapsed += delta;
    if (elapsed < delay) return;

    const double passes = seconds > 0 ? (elapsed - delay) / seconds : 0;
    if (seconds <= 0 || (loops != Tween::kForever && passes >= loops)) return Complete();
    const auto pass = static_cast<int64_t>(passes);
    Show(pass, static_cast<float>(passes - static_cast<double>(pass)));
}

void TweenState::Complete() {
    Show(std::max(loops, 1) - 1, 1);
    // The last step may itself have killed the tween or destroyed its target.
    if (!Active()) return;
    killed = true;
    if (on_complete) on_complete();
}

void TweenState::Show(int64_t pass, float share) {
    const bool backward = loop_type == LoopType::Yoyo && pass % 2 == 1;
    if (apply) apply(Eased(ease, backward ? 1 - share : share));
    if (on_update && Active()) on_update();
}

TweenState& TweenRunner::Add(const Object& target) {
    TweenState& state = states_.emplace_back();
    state.target = &target;
    state.target_life = target;
    by_target_.emplace(&target, &state);
    return state;
}

void TweenRunner::Step(float delta) {
    // A tween that a callback makes takes its first step in the next frame.
    auto state = states_.begin();
    for (size_t left = states_.size(); left > 0; --left) {
        if (state->Active() && !state->paused && !log::Guard("Tween failed", [&] { state->Advance(delta); })) {
            state->killed = true;
        }
        if (state->Active()) {
            ++state;
        } else {
            Forget(*state);
            state = states_.erase(state);
        }
    }
}

void TweenRunner::Forget(const TweenState& state) {
    const auto [first, last] = by_target_.equal_range(state.target);
    by_target_.erase(std::find_if(first, last, [&](const auto& entry) { return entry.second == &state; }));
}

void TweenRunner::Kill(const Object& target) {
    const auto [first, last] = by_target_.equal_range(&target);
    std::for_each(first, last, [](const auto& entry) { entry.second->killed = true; });
}

int TweenRunner::Count() const {
    return static_cast<int>(std::ranges::count_if(states_, &TweenState::Active));
}

}  // namespace engine
