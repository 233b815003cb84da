#pragma once

#include <array>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/tween/tween.h"

namespace engine {
class Node;
}

// Angles and flight paths, in the world's three dimensions and on the flat screen. A 2D form is the 3D one at depth 0.
namespace UtilsExtend {

/// The turn about z that points from `startPoint` to `endPoint`; none for equal points.
engine::Quaternion AngleByVector(engine::Vec2 startPoint, engine::Vec2 endPoint);

/// The quadratic Bézier curve through p0 and p2 with the control point p1, at t.
engine::Vec3 CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2);
engine::Vec2 CalculateCubicBezierPoint(float t, engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2);

/// `count` points of a curve that bends by a random amount, from just after `start` to `end` itself. The control
/// point is the sum of the ends along x and z, and their sum times the bend along y.
std::vector<engine::Vec3> DrawCurve(engine::Vec3 start, engine::Vec3 end, int count);
std::vector<engine::Vec2> DrawCurve(engine::Vec2 start, engine::Vec2 end, int count);

/// On the arc that rises `height` along y above the line from `start` to `end` halfway along. The line's share is
/// clamped to 0 to 1; the arc's is not.
engine::Vec3 Parabola(engine::Vec3 start, engine::Vec3 end, float height, float t);
engine::Vec2 Parabola(engine::Vec2 start, engine::Vec2 end, float height, float t);

/// Throws the node from where it is to `endPosition` on an arc 100 high, in world space, and lands it there exactly.
engine::Tween DoParabola(engine::Node& self, engine::Vec2 endPosition, float duration);

/// The eight neighbours at `gap`: above and below, then those to the right and to the left.
template <typename Point>
std::array<Point, 8> EightRound(Point p, decltype(p.x) gap) {
    const auto x = p.x;
    const auto y = p.y;
    return {Point{x, y - gap},       Point{x, y + gap},       Point{x + gap, y - gap}, Point{x + gap, y},
            Point{x + gap, y + gap}, Point{x - gap, y + gap}, Point{x - gap, y - gap}, Point{x - gap, y}};
}

}  // namespace UtilsExtend
