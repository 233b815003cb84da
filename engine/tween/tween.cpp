/*
 * Gives out tweens as light handles to states that the world's runner owns and steps. Progress
 * makes a state and the other makers build on it; the setters then fill in the rest, and return
 * the handle so that calls can be chained. Every call first checks that the tween is still active,
 * since its state may since have been given to another one.
 */
#include "engine/tween/tween.h"

#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"

namespace engine {

Tween::Tween(TweenState& state) : state_(state) {}

Tween Tween::SetEase(Ease ease) const {
    if (Active()) state_->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (Active()) state_->delay = seconds;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (Active()) {
        state_->loops = count;
        state_->loop_type = type;
    }
    return *this;
}

Tween Tween::SetOwner(Owner owner) const {
    if (Active()) state_->owner = owner;
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> action) const {
    if (Active()) state_->on_update = std::move(action);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> action) const {
    if (Active()) state_->on_complete = std::move(action);
    return *this;
}

bool Tween::Active() const {
    return state_ && state_->Active();
}

void Tween::Pause() const {
    if (Active()) state_->paused = true;
}

void Tween::Play() const {
    if (Active()) state_->paused = false;
}

void Tween::Kill() const {
    // Only marks the state, so this may be called from the tween's own actions; the runner takes
    // it out during a step.
    if (Active()) state_->killed = true;
}

void Tween::Complete() const {
    if (Active()) state_->Complete();
}

namespace tween {

Tween Progress(const Object& target, float seconds, std::function<void(float)> apply) {
    TweenState& state = TheWorld().Tweens().Add(target);
    state.seconds = seconds;
    state.apply = std::move(apply);
    return Tween(state);
}

Tween Value(const Object& target, float from, float to, float seconds, std::function<void(float)> set) {
    // The start is fixed by the caller here, unlike in To, which reads it at the first step.
    return Progress(target, seconds, [from, to, set = std::move(set)](float share) { set(Lerp(from, to, share)); });
}

Tween Delay(const Object& target, float seconds) {
    // The empty function is skipped at each step, but the update and completion actions still run.
    return Progress(target, seconds, {});
}

void Kill(const Object& target) {
    TheWorld().Tweens().Kill(target);
}

int Count() {
    return TheWorld().Tweens().Count();
}

}  // namespace tween
}  // namespace engine
