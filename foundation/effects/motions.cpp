/*
 * Moves, turns, fades and scales nodes for simple screen effects. Floating and PunchScale start
 * endless tweens once and leave the work to them, while Shrink and Rolling take a step every
 * frame, scaled by the frame's time. RootMark has no per-frame work: its setters only store
 * points, and the node changes when FlashPosition is called.
 */
#include "foundation/effects/motions.h"

#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "foundation/random/random_values.h"

namespace {

/// The line is this many times as long as the points are apart.
constexpr float kLineScale = 100;
constexpr float kLineThickness = 12;
constexpr float kDegreesPerRadian = 57.2957763671875F;
constexpr float kPulse = 0.1F;
constexpr int kVibrato = 10;
/// Per-frame amounts are given for 50 frames a second.
constexpr float kFramesPerSecond = 50;
// With an angle of 2 a Rolling node turns 200 degrees a second.
constexpr float kRollingFactor = 100;

const engine::ComponentType<RootMark> kRootMark("RootMark");
const engine::ComponentType<Floating> kFloating("Floating");
const engine::ComponentType<ActiveStateListener> kActiveStateListener("ActiveStateListener");
const engine::ComponentType<Shrink> kShrink("Shrink");
const engine::ComponentType<PunchScale> kPunchScale("PunchScale");
const engine::ComponentType<Rolling> kRolling("Rolling");

/// The axis switches that Floating and Rolling share.
void ReadAxes(const engine::Fields& fields, bool& x, bool& y, bool& z) {
    fields.Read("x", x);
    fields.Read("y", y);
    fields.Read("z", z);
}

}  // namespace

void RootMark::Configure(const engine::Fields& fields) {
    fields.Read("start", startPoint);
    fields.Read("end", endPoint);
}

void Floating::Configure(const engine::Fields& fields) {
    ReadAxes(fields, x, y, z);
    fields.Read("gap", gap);
    fields.Read("time", time);
}

void Shrink::Configure(const engine::Fields& fields) {
    fields.Read("alpha-step", perUpdateAlpha);
    fields.Read("revert", revert);
}

void PunchScale::Configure(const engine::Fields& fields) {
    // The tween takes this value in Awake, so a later change does not alter a running pulse.
    fields.Read("speed", speed);
}

void Rolling::Configure(const engine::Fields& fields) {
    ReadAxes(fields, x, y, z);
    fields.Read("angle", perAngle);
}

void RootMark::FlashPosition() {
    engine::Node& node = GetNode();
    const float distance = engine::Distance(startPoint, endPoint);
    node.SetSizeDelta({distance * kLineScale, kLineThickness});
    // Half the distance along the direction, which is the midpoint. From (0, 0) to (3, 4) the
    // distance is 5, so the width is 500, the position (1.5, 2) and the angle about 53 degrees.
    node.SetLocalPosition(startPoint + (endPoint - startPoint).Normalized() * (distance * kLineScale / 200));
    const float degrees = std::atan2(endPoint.y - startPoint.y, endPoint.x - startPoint.x) * kDegreesPerRadian;
    node.SetRotation(degrees);
    // The child's rotation is relative to the node, so the opposite angle cancels the turn.
    if (node.ChildCount() > 0) node.Child(0).SetRotation(-degrees);
}

void Floating::Start() {
    // Drawn once, outside the lambda, so both axes share the same extra distance and duration. The
    // upper bound is excluded: a gap of 10 gives a drift of 10 to 19.
    const int extra = UtilsExtend::RandomRange(0, 10);
    const float slower = UtilsExtend::RandomRange(0.0F, 2.0F);
    const auto drift = [&](int axis) {
        // The position at Start is one end of the drift; the target is fixed from it and does not
        // follow later moves of the node.
        const float from = GetNode().LocalPosition()[axis];
        return engine::tween::LocalMoveAxis(GetNode(), axis, from + static_cast<float>(gap + extra), slower + time)
            .SetLoops(engine::Tween::kForever, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
    };
    if (x) ax = drift(0);
    if (y) ay = drift(1);
}

void Floating::OnEnable() {
    // A tween is assigned only in Start and only for a chosen axis, so these calls also reach
    // default-constructed ones.
    ax.Play();
    ay.Play();
}

void Floating::OnDisable() {
    ax.Pause();
    ay.Pause();
}

void Shrink::Update() {
    auto* const image = GetNode().GetComponent<engine::Image>();
    if (!image) return;
    const float alpha = image->Alpha();
    // The direction changes only at the ends and is kept in between; `revert` means fading out.
    // The comparisons also catch an alpha that has stepped past 0 or 1.
    if (alpha >= 1) {
        revert = true;
    } else if (alpha <= 0) {
        revert = false;
    }
    // The default 0.01 changes alpha by 0.5 a second, so one fade takes about two seconds at any
    // frame rate.
    const float step = perUpdateAlpha * kFramesPerSecond * engine::Time().delta;
    image->SetAlpha(revert ? alpha - step : alpha + step);
}

void PunchScale::Awake() {
    // The tween is not kept, so nothing in this class can pause it.
    engine::tween::PunchScale(GetNode(), {kPulse, kPulse}, speed, kVibrato, 1)
        .SetLoops(engine::Tween::kForever, engine::LoopType::Restart)
        .SetEase(engine::Ease::Linear);
}

void Rolling::LateUpdate() {
    if (!z) return;
    GetNode().SetRotation(GetNode().Rotation() + perAngle * kRollingFactor * engine::Time().delta);
}
