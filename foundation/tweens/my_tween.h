#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"

/// A tween runner of the library's own, for states that bring their own interpolation. The screens use the engine's
/// tweens; this one is here for code that wants nothing but a callback a frame.
namespace MyTween {

enum class LoopType { Once = 0, PingPong = 1 };

/// The curve that a state's LerpFunc is to apply. The runner does not look at it.
struct Ease {
    enum class EaseType {
        Liner,
        QuadIn,
        QuadOut,
        QuadBoth,
        CubicIn,
        CubicOut,
        CubicBoth,
        QuartIn,
        QuartOut,
        QuartBoth,
        QuintIn,
        QuintOut,
        QuintBoth,
        SineIn,
        SineOut,
        SineBoth,
        ExpoIn,
        ExpoOut,
        ExpoBoth,
        CircIn,
        CircOut,
        CircBoth,
        ElasticIn,
        ElasticOut,
        ElasticBoth,
        BackIn,
        BackOut,
        BackBoth,
        BounceOut,
        BounceIn,
        BounceBoth,
    };
};

/// One tween, set up field by field by whoever makes it.
class TweenState {
public:
    MyTween::LoopType LoopType = MyTween::LoopType::Once;
    /// Cycles to run; 0 runs on until the state is removed.
    uint32_t Loop = 1;
    /// Seconds a cycle.
    float TweenTime = 0;
    /// Seconds into the present cycle.
    float CurTime = 0;
    /// The real time at which the cycle began; set it when IgnoreTimeScale is.
    float StartTime = 0;
    std::any StartState;
    std::any EndState;
    /// Counts real time rather than game time.
    bool IgnoreTimeScale = false;
    Ease::EaseType easeType = Ease::EaseType::Liner;
    /// At the start of every cycle.
    std::function<void()> OnStartCallBack;
    /// After each step, with the seconds it advanced.
    std::function<void(float)> OnUpdateCallBack;
    /// When the state is removed after its last cycle, or by RemoveTweenState.
    std::function<void()> OnCompletCallBack;
    /// Applies the state at CurTime. Required.
    std::function<void(TweenState&)> LerpFunc;

    /// One step: the start callback, the time, the interpolation, the update callback, and the end of a cycle.
    void Update();
    void CompletCallBack();
};

/// The runner: one component on a node of its own, made on first use.
class Tween final : public engine::Component {
public:
    /// The runner, made anew when there is none or its node was destroyed.
    static Tween& Instance();

    void Init();
    /// Stepped from the next frame on, after the states added before it.
    void AddTweenState(std::shared_ptr<TweenState> state);
    /// The state is removed, and its completion runs, at the end of the present pass. Nothing for one not running.
    void RemoveTweenState(const std::shared_ptr<TweenState>& state);
    void RemoveTweenState(TweenState& state);

    size_t RunningCount() const { return tweenStates.size(); }

private:
    void Update() override;

    static inline engine::Handle<Tween> instance;
    std::vector<std::shared_ptr<TweenState>> tweenStates;
    std::vector<TweenState*> removeTweenState;
};

}  // namespace MyTween
