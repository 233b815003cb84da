#pragma once

#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/tween/ease.h"

namespace engine {

class Node;
struct TweenState;

enum class LoopType { Restart, Yoyo };

/// A running tween. Dropping this handle lets it run on; once it has ended, every call does nothing.
///
/// A tween moves on game time, hidden or not, and ends silently with its target. It reads its start value at its
/// first step, after any delay.
class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;
    explicit Tween(TweenState& state);

    /// OutQuad unless set.
    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    /// `count` is the number of passes in all, or kForever.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Ends the tween with `owner` too, such as the present Lifetime of a pooled target.
    Tween SetOwner(Owner owner) const;
    Tween OnUpdate(std::function<void()> action) const;
    /// Runs after the last step, when the tween no longer counts as active. Not run when it is killed.
    Tween OnComplete(std::function<void()> action) const;

    /// Running or paused.
    bool Active() const;
    void Pause() const;
    void Play() const;
    /// Stops where it is.
    void Kill() const;
    /// Jumps to the end and runs the completion action.
    void Complete() const;

private:
    Handle<TweenState> state_;
};

namespace tween {

/// The general form: hands `apply` the eased share, from 0 to exactly 1.
Tween Progress(const Object& target, float seconds, std::function<void(float)> apply);

/// Moves whatever `get` reads and `set` writes to `to`. Both may refer to the target: they never outlive it.
template <typename Value, typename Get, typename Set>
Tween To(const Object& target, Get get, Set set, Value to, float seconds) {
    return Progress(target, seconds, [get, set, to, from = Value{}, begun = false](float share) mutable {
        if (!begun) from = get();
        begun = true;
        set(Lerp(from, to, share));
    });
}

Tween Value(const Object& target, float from, float to, float seconds, std::function<void(float)> set);
/// Only lets the time pass.
Tween Delay(const Object& target, float seconds);

/// To a world position.
Tween Move(Node& node, Vec2 to, float seconds);
Tween LocalMove(Node& node, Vec2 to, float seconds);
/// Along one axis (0 is x, 1 is y), leaving the other to other tweens.
Tween LocalMoveAxis(Node& node, int axis, float to, float seconds);
Tween AnchoredMove(Node& node, Vec2 to, float seconds);
/// From where the node is through world positions, in straight lines at an even pace before easing.
Tween Path(Node& node, std::vector<Vec2> points, float seconds);
Tween Scale(Node& node, Vec2 to, float seconds);
Tween Rotate(Node& node, float degrees, float seconds);
/// Swings the scale by `punch` and back, `vibrato` times a second and dying away. `elasticity`, from 0 to 1, is how
/// far it swings to the other side.
Tween PunchScale(Node& node, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);

/// Kills every tween whose target is `target` itself: a node's does not include its components'.
void Kill(const Object& target);
/// How many tweens are active in the world.
int Count();

}  // namespace tween
}  // namespace engine
