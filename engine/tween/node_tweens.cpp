/*
 * Builds the tweens that move, scale and turn a node. The plain ones pair a getter with a setter,
 * while the path and the punch work on the eased share directly and remember their start in the
 * closure at the first step.
 */
#include <optional>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace engine::tween {
namespace {

template <typename Value>
Tween Property(Node& node, Value (Node::*get)() const, void (Node::*set)(Value), Value to, float seconds) {
    return To(node, std::bind_front(get, &node), std::bind_front(set, &node), to, seconds);
}

/// The point that lies `share` of the way along the lines through `points`.
Vec2 Along(const std::vector<Vec2>& points, float share) {
    // Turns the share into a length still to walk. Through (0,0), (3,0), (3,4) a share of 0.5 is
    // 3.5 long: the first line uses up 3, and 0.5 of the next 4 gives (3, 0.5).
    float left = 0;
    for (size_t i = 1; i < points.size(); ++i) left += Distance(points[i - 1], points[i]) * share;
    for (size_t i = 1; i < points.size() && share < 1; ++i) {
        const float length = Distance(points[i - 1], points[i]);
        // Two equal points make a length of 0, which is never greater than what is left, so the
        // division is not reached.
        if (left < length) return Lerp(points[i - 1], points[i], left / length);
        left -= length;
    }
    return points.back();
}

}  // namespace

Tween Move(Node& node, Vec2 to, float seconds) {
    return Property(node, &Node::WorldPosition, &Node::SetWorldPosition, to, seconds);
}

Tween LocalMove(Node& node, Vec2 to, float seconds) {
    return Property(node, &Node::LocalPosition, &Node::SetLocalPosition, to, seconds);
}

Tween LocalMoveAxis(Node& node, int axis, float to, float seconds) {
    const auto get = [&node, axis] { return node.LocalPosition()[axis]; };
    const auto set = [&node, axis](float value) {
        // Read anew at each step, so that what another tween wrote to the other axis is kept.
        Vec2 position = node.LocalPosition();
        position[axis] = value;
        node.SetLocalPosition(position);
    };
    return To(node, get, set, to, seconds);
}

Tween AnchoredMove(Node& node, Vec2 to, float seconds) {
    return Property(node, &Node::AnchoredPosition, &Node::SetAnchoredPosition, to, seconds);
}

Tween Path(Node& node, std::vector<Vec2> points, float seconds) {
    return Progress(node, seconds, [&node, points = std::move(points), begun = false](float share) mutable {
        // Added once, so later passes start from the same place. It also means that Along has a
        // point to return when the list is empty.
        if (!std::exchange(begun, true)) points.insert(points.begin(), node.WorldPosition());
        node.SetWorldPosition(Along(points, share));
    });
}

Tween Scale(Node& node, Vec2 to, float seconds) {
    return Property<Vec2>(node, &Node::Scale, &Node::SetScale, to, seconds);
}

Tween Rotate(Node& node, float degrees, float seconds) {
    return Property(node, &Node::Rotation, &Node::SetRotation, degrees, seconds);
}

Tween PunchScale(Node& node, Vec2 punch, float seconds, int vibrato, float elasticity) {
    // Counts half waves: 10 a second for 0.5 seconds make 5. A whole number lets the sine end at
    // 0, and at least 1 keeps the divisor below positive.
    const float swings = std::max(1.0F, std::floor(static_cast<float>(vibrato) * seconds));
    const auto swing = [=, &node, rest = std::optional<Vec2>()](float share) mutable {
        if (!rest) rest = node.Scale();
        // With 5 swings the first peak is at share 0.1, where the strength is 0.9 * 5 / 4.5 = 1;
        // at the last, 0.9, it is about 0.11.
        const float wave = std::sin(share * swings * std::numbers::pi_v<float>);
        // The first swing reaches about the whole punch, and the last ends exactly at rest.
        const float strength = std::min(1.0F, (1 - share) * swings / (swings - 0.5F));
        node.SetScale(*rest + punch * (wave * strength * (wave < 0 ? elasticity : 1)));
    };
    // The default OutQuad would crowd the swings together at the start.
    return Progress(node, seconds, swing).SetEase(Ease::Linear);
}

}  // namespace engine::tween
