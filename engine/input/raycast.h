#pragma once

#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace engine::input {

/// The topmost node under a screen point whose visual is a raycast target, among the shown nodes of the world. Later
/// siblings lie over earlier ones and children over their parents; a RectMask hides its children outside its
/// rectangle. Null over nothing.
Node* Raycast(Vec2 point);

/// Whether the player could tap a node: the answer of the playtest tool's checks.
enum class Reach {
    /// Shown, on screen and uncovered at its centre.
    Reachable,
    /// Itself or one of its parents is hidden, or it is not in the world.
    Hidden,
    /// Its centre lies outside the screen or outside a mask above it.
    OffScreen,
    /// Something else lies over its centre.
    Covered,
};

/// The centre of the node's rectangle on the screen.
Vec2 CenterOf(const Node& node);
Reach CheckReach(const Node& node);

/// A press and a release at the centre of the node, as a finger would give them.
void Tap(const Node& node, int pointer = 1);

}  // namespace engine::input
