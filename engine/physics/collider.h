#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/camera.h"
#include "engine/scene/component.h"

namespace engine {

/// A flat box that rays from the camera can hit: its node's rectangle, turned and scaled with the node, standing at
/// `depth` along z. It carries a tag by which a ray's caller tells what it hit. In a template:
/// `<Collider tag="Ground" depth="0"/>`.
class Collider final : public Component {
public:
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }

    /// How far along the ray it meets the box; none when it misses, or runs beside or away from its face.
    std::optional<float> Intersect(const camera::Ray& ray) const;

private:
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;

    std::string tag_;
    float depth_ = 0;
};

}  // namespace engine

namespace engine::physics {

struct RaycastHit {
    Collider* collider = nullptr;
    /// Where the ray met it, in the world.
    Vec3 point;
    float distance = 0;
};

/// The nearest collider that the ray hits among the live ones of the world, within `max_distance`; of several at the
/// same distance, the one whose node is drawn over the others. None when it hits nothing.
std::optional<RaycastHit> Raycast(const camera::Ray& ray, float max_distance = std::numeric_limits<float>::infinity());

}  // namespace engine::physics
