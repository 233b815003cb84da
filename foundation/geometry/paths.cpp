/*
 * Computes angles, bent curves and thrown arcs, and moves a node along such an arc. The 2D forms
 * lift their points to 3D, run the 3D form and drop the depth again, so the formulas exist once.
 * DoParabola feeds the progress of a tween into Parabola.
 */
#include "foundation/geometry/paths.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "foundation/random/random_values.h"

namespace UtilsExtend {
namespace {

/// 180 / pi in single precision.
constexpr float kDegreesPerRadian = 57.295776F;
constexpr float kLeastBend = 0.1F;
constexpr float kMostBend = 0.5F;
constexpr float kThrowHeight = 100;

}  // namespace

engine::Quaternion AngleByVector(engine::Vec2 startPoint, engine::Vec2 endPoint) {
    const float degrees = std::atan2(endPoint.y - startPoint.y, endPoint.x - startPoint.x) * kDegreesPerRadian;
    return engine::Quaternion::AboutZ(degrees);
}

// The weights add up to 1 for every t: at 0.5 they are 0.25, 0.5 and 0.25. At 0 the result is p0,
// at 1 it is p2.
engine::Vec3 CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

engine::Vec2 CalculateCubicBezierPoint(float t, engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2) {
    return CalculateCubicBezierPoint(t, engine::Vec3(p0), engine::Vec3(p1), engine::Vec3(p2)).XY();
}

std::vector<engine::Vec3> DrawCurve(engine::Vec3 start, engine::Vec3 end, int count) {
    const float bend = RandomRange(kLeastBend, kMostBend);
    const engine::Vec3 control{start.x + end.x, (start.y + end.y) * bend, start.z + end.z};
    std::vector<engine::Vec3> points;
    // Starting at 1 leaves out `start`: a count of 4 samples t at 0.25, 0.5, 0.75 and 1. A count
    // of 0 or less gives no points.
    for (int i = 1; i <= count; ++i) {
        points.push_back(
            CalculateCubicBezierPoint(static_cast<float>(i) / static_cast<float>(count), start, control, end));
    }
    return points;
}

std::vector<engine::Vec2> DrawCurve(engine::Vec2 start, engine::Vec2 end, int count) {
    std::vector<engine::Vec2> flat;
    for (const engine::Vec3& point : DrawCurve(engine::Vec3(start), engine::Vec3(end), count)) {
        flat.push_back(point.XY());
    }
    return flat;
}

engine::Vec3 Parabola(engine::Vec3 start, engine::Vec3 end, float height, float t) {
    const float share = std::clamp(t, 0.0F, 1.0F);
    engine::Vec3 point = start * (1 - share) + end * share;
    // Halfway, a height of 100 adds 4 * 100 * (0.5 - 0.25) = 100; at t 0 and 1 it adds nothing.
    // Past 1 the term turns negative, so the point drops below `end`.
    point.y += 4 * height * (t - t * t);
    return point;
}

engine::Vec2 Parabola(engine::Vec2 start, engine::Vec2 end, float height, float t) {
    return Parabola(engine::Vec3(start), engine::Vec3(end), height, t).XY();
}

engine::Tween DoParabola(engine::Node& self, engine::Vec2 endPosition, float duration) {
    const engine::Handle<engine::Node> node(self);
    const engine::Vec2 start = self.WorldPosition();
    return engine::tween::Progress(self, duration,
                                   [node, start, endPosition](float t) {
                                       node->SetWorldPosition(Parabola(start, endPosition, kThrowHeight, t));
                                   })
        .SetEase(engine::Ease::Linear)
        .OnComplete([node, endPosition] {
            // The node may be gone by now, hence the test of the handle.
            if (node) node->SetWorldPosition(endPosition);
        });
}

}  // namespace UtilsExtend
