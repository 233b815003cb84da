#include "foundation/tweens/my_tween.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "foundation/time/calendar.h"

namespace MyTween {

void TweenState::Update() {
    const float before = CurTime;
    if (before == 0 && OnStartCallBack) OnStartCallBack();
    CurTime = IgnoreTimeScale ? UtilsExtend::AppRunTimeSec() - StartTime : before + engine::Time().delta;
    LerpFunc(*this);
    if (OnUpdateCallBack) OnUpdateCallBack(CurTime - before);
    if (CurTime / TweenTime < 1) return;

    if (LoopType == MyTween::LoopType::PingPong) std::swap(StartState, EndState);
    if (Loop == 1) return Tween::Instance().RemoveTweenState(*this);
    CurTime = 0;
    StartTime = UtilsExtend::AppRunTimeSec();
    if (Loop != 0) --Loop;
}

void TweenState::CompletCallBack() {
    if (OnCompletCallBack) OnCompletCallBack();
}

Tween& Tween::Instance() {
    if (!instance) {
        Tween& runner = engine::TheScenes().Root().AddChild("Tween").AddComponent<Tween>();
        runner.Init();
        instance = runner;
    }
    return *instance;
}

void Tween::Init() {
    tweenStates.clear();
    removeTweenState.clear();
}

void Tween::AddTweenState(std::shared_ptr<TweenState> state) {
    if (state) tweenStates.push_back(std::move(state));
}

void Tween::RemoveTweenState(const std::shared_ptr<TweenState>& state) {
    if (state) RemoveTweenState(*state);
}

void Tween::RemoveTweenState(TweenState& state) {
    const bool running = std::ranges::any_of(tweenStates, [&](const auto& held) { return held.get() == &state; });
    if (running) removeTweenState.push_back(&state);
}

void Tween::Update() {
    // States added meanwhile wait for the next frame.
    const size_t count = tweenStates.size();
    for (size_t i = 0; i < count && i < tweenStates.size(); ++i) {
        const std::shared_ptr<TweenState> state = tweenStates[i];
        state->Update();
    }
    for (TweenState* const doomed : std::exchange(removeTweenState, {})) {
        const auto found = std::ranges::find_if(tweenStates, [&](const auto& held) { return held.get() == doomed; });
        if (found == tweenStates.end()) continue;
        const std::shared_ptr<TweenState> state = *found;
        tweenStates.erase(found);
        state->CompletCallBack();
    }
}

}  // namespace MyTween
