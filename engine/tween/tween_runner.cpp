/*
 * Steps all tweens of a world once a frame and recycles their states. Add takes a state from the
 * free list, or makes one, and files it under its target; Step advances it, and once it is no
 * longer active moves it back. Ending a tween elsewhere only marks it, so the lists change hands
 * in Add and Step alone.
 */
#include "engine/tween/tween_runner.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {

void TweenState::Reset() {
    // Handles to the tween that held the place before see it as gone.
    Renew();
    target = nullptr;
    target_life = {};
    owner = {};
    ReleaseActions();
    seconds = 0;
    delay = 0;
    ease = Ease::OutQuad;
    loops = 1;
    loop_type = LoopType::Restart;
    elapsed = 0;
    paused = false;
    killed = false;
}

void TweenState::ReleaseActions() {
    apply = nullptr;
    on_update = nullptr;
    on_complete = nullptr;
}

void TweenState::Advance(float delta) {
    elapsed += delta;
    if (elapsed < delay) return;

    // With a delay of 1 and 2 seconds a pass, 6 seconds elapsed are 2.5 passes: pass 2, counted
    // from 0, at share 0.5.
    const double passes = seconds > 0 ? (elapsed - delay) / seconds : 0;
    // A tween without length completes at its first step after the delay, even one set to loop
    // forever.
    if (seconds <= 0 || (loops != Tween::kForever && passes >= loops)) return Complete();
    const auto pass = static_cast<int64_t>(passes);
    Show(pass, static_cast<float>(passes - static_cast<double>(pass)));
}

void TweenState::Complete() {
    // Shows the end of the last pass. With two Yoyo passes that is pass 1, which runs backward, so
    // the tween ends at its start value. An endless tween counts as having one pass.
    Show(std::max(loops, 1) - 1, 1);
    // The last step may itself have killed the tween or destroyed its target.
    if (!Active()) return;
    // Set before the action runs, so that completing the tween again from inside it does nothing.
    killed = true;
    if (on_complete) on_complete();
}

void TweenState::Show(int64_t pass, float share) {
    const bool backward = loop_type == LoopType::Yoyo && pass % 2 == 1;
    // The share is turned round before easing, so the way back retraces the same curve.
    if (apply) apply(Eased(ease, backward ? 1 - share : share));
    if (on_update && Active()) on_update();
}

TweenState& TweenRunner::Add(const Object& target) {
    if (free_.empty()) {
        states_.emplace_back();
    } else {
        // Splicing moves the list node itself, so the state keeps its address, on which the target
        // index relies.
        states_.splice(states_.end(), free_, free_.begin());
        states_.back().Reset();
    }
    TweenState& state = states_.back();
    state.target = &target;
    state.target_life = target;
    by_target_.emplace(&target, &state);
    return state;
}

void TweenRunner::Step(float delta) {
    // A tween that a callback makes takes its first step in the next frame.
    auto state = states_.begin();
    // The count is taken beforehand and Add appends at the end, so tweens made during the loop are
    // not reached.
    for (size_t left = states_.size(); left > 0; --left) {
        if (state->Active() && !state->paused) {
            if (safe_) {
                if (!log::Guard("Tween failed", [&] { state->Advance(delta); })) state->killed = true;
            } else {
                try {
                    state->Advance(delta);
                } catch (...) {
                    // Marked before the exception goes on, so the failed tween does not run again
                    // in the next step.
                    state->killed = true;
                    throw;
                }
            }
        }
        if (state->Active()) {
            ++state;
            continue;
        }
        if (debug_ && !state->killed) log::Info("A tween ended with its target before it was done");
        Forget(*state);
        // Here rather than where the tween ends, since a kill or a completion may come from within its own actions.
        state->ReleaseActions();
        // Taken before the splice, after which `state` would lead on through the free list.
        auto next = std::next(state);
        free_.splice(free_.end(), states_, state);
        state = next;
    }
}

void TweenRunner::SetCapacity(int tweens, int sequences) {
    sequences_ = sequences;
    // Negative numbers count as 0, and the store only grows: a smaller wish frees nothing.
    const int wanted = std::max(tweens, 0) + std::max(sequences, 0);
    while (Capacity() < wanted) free_.emplace_back();
}

void TweenRunner::Forget(const TweenState& state) {
    // The target may be gone by now, so its address serves only as a key. Several tweens can share
    // it, hence the search for this very state.
    const auto [first, last] = by_target_.equal_range(state.target);
    by_target_.erase(std::find_if(first, last, [&](const auto& entry) { return entry.second == &state; }));
}

void TweenRunner::Kill(const Object& target) {
    const auto [first, last] = by_target_.equal_range(&target);
    std::for_each(first, last, [](const auto& entry) { entry.second->killed = true; });
}

int TweenRunner::Count() const {
    // Killed tweens stay in the list until a step removes them, so its size would be too high.
    return static_cast<int>(std::ranges::count_if(states_, &TweenState::Active));
}

}  // namespace engine
