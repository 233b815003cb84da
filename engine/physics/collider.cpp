/*
 * Tests rays against flat boxes that stand at a depth along z, and picks the nearest hit in the
 * world. Raycast asks Intersect of each live collider in tree order, and Configure and CopyState
 * fill in the depth it uses.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

const ComponentType<Collider> kType("Collider");

}  // namespace

std::optional<float> Collider::Intersect(const camera::Ray& ray) const {
    if (ray.direction.z == 0) return std::nullopt;
    // With depth 0, an origin at z -10 and a direction z of 1, the distance is 10. With a
    // direction z of -1 it is -10: the box lies behind the ray.
    const float distance = (depth_ - ray.origin.z) / ray.direction.z;
    if (distance < 0) return std::nullopt;
    const Node& node = GetNode();
    if (!node.LocalRect().Contains(node.WorldToLocal(ray.GetPoint(distance).XY()))) return std::nullopt;
    return distance;
}

void Collider::Configure(const Fields& fields) {
    fields.Read("tag", tag_);
    fields.Read("depth", depth_);
}

void Collider::CopyState(const Component& source) {
    const auto& collider = static_cast<const Collider&>(source);
    tag_ = collider.tag_;
    depth_ = collider.depth_;
}

}  // namespace engine

namespace engine::physics {

std::optional<RaycastHit> Raycast(const camera::Ray& ray, float max_distance) {
    std::optional<RaycastHit> nearest;
    // Tree order is drawing order, so a later collider at the same distance lies over an earlier one.
    for (Collider* collider : TheWorld().Root().GetComponentsInChildren<Collider>()) {
        if (!collider->ActiveAndEnabled()) continue;
        const std::optional<float> distance = collider->Intersect(ray);
        // Strictly greater, so a collider at an equal distance replaces the earlier hit.
        if (!distance || *distance > max_distance || (nearest && *distance > nearest->distance)) continue;
        nearest = RaycastHit{collider, ray.GetPoint(*distance), *distance};
    }
    return nearest;
}

}  // namespace engine::physics
