#include <algorithm>

#include "core/battle/battle_manager.h"
#include "core/battle/role.h"

// A fighter's movement: steps toward a target, the pull of a skill, and the small animations.
namespace battle {
namespace {

/// Normal monsters and elites stop at two thirds of the distance.
constexpr int kNearStopDistanceUnits = static_cast<int>(rules::moveMinRange) * 2 / 3;
constexpr float kNearStopDistance = kNearStopDistanceUnits;

}  // namespace

float Role::StopDistance() const {
    return kindOfRole == RoleKind::MainRole || kindOfRole == RoleKind::Boss ? rules::moveMinRange : kNearStopDistance;
}

void Role::MovingToPosition(Role& target, int64_t now) {
    const engine::Vec2 direction = (target.init_Position - init_Position).Normalized();
    move_ = MoveStep{init_Position, init_Position + direction * rules::kStepLength, now, moveSpeed, &target,
                     target.serial_};
}

void Role::AdvanceMove(int64_t now) {
    if (!move_) return;
    const MoveStep step = *move_;
    const float share =
        step.duration > 0
            ? std::clamp(static_cast<float>(now - step.start) / static_cast<float>(step.duration), 0.F, 1.F)
            : 1.F;
    PlaceAt(engine::Lerp(step.from, step.to, share));
    if (share >= 1) {
        move_.reset();
        return;
    }
    // A target that is gone no longer stops the step, which runs to its end.
    const Role& target = *step.target;
    if (target.serial_ == step.target_serial &&
        engine::Distance(target.init_Position, init_Position) <= StopDistance()) {
        move_.reset();
    }
}

void Role::Atrack(engine::Vec2 position) {
    move_.reset();
    PlaceAt(position - (position - init_Position).Normalized() * rules::kPullDistance);
}

void Role::LevelUp() {
    view_->LevelUpEffect();
}

void Role::PunchScale() {
    if (lastHurtReturnAnimtion_) return;
    lastHurtReturnAnimtion_ = true;
    view_->PunchScale();
    manager_.Timers().After(rules::kPunchMills, Life(), [this] { lastHurtReturnAnimtion_ = false; });
}

}  // namespace battle
