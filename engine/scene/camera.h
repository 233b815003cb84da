#pragma once

#include "engine/base/geometry.h"

// The main camera. The screen is the world: the camera looks along z, away from the viewer, straight at the design
// screen, one world unit to a design unit, so that a point of the screen is the world point of the same x and y.
// Depth is what it adds: a world point has a z, and a ray from the camera runs through the depths.
namespace engine::camera {

/// A half-line from `origin` along `direction`, which has length 1.
struct Ray {
    Vec3 origin;
    Vec3 direction;

    constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Where the camera stands: this far in front of depth 0.
constexpr float kCameraDepth = -10;

/// The world point at `distance` from the camera behind a point of the screen.
constexpr Vec3 ScreenToWorldPoint(Vec2 screen, float distance = 0) {
    return {screen.x, screen.y, kCameraDepth + distance};
}
/// The point of the screen that shows `world`; z is its distance from the camera.
constexpr Vec3 WorldToScreenPoint(Vec3 world) {
    return {world.x, world.y, world.z - kCameraDepth};
}
/// `world` in shares of the screen, from 0 at its lower left to 1 at its upper right; z as for WorldToScreenPoint.
constexpr Vec3 WorldToViewportPoint(Vec3 world) {
    return {world.x / kDesignSize.x, world.y / kDesignSize.y, world.z - kCameraDepth};
}
/// The ray from the camera through a point of the screen.
constexpr Ray ScreenPointToRay(Vec2 screen) {
    return {ScreenToWorldPoint(screen), {0, 0, 1}};
}

}  // namespace engine::camera
