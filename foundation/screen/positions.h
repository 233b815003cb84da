#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/geometry.h"

namespace engine {
class Node;
class Tilemap;
}  // namespace engine

// Where things are on the screen and in the world, which the main camera shows one to one.
namespace UtilsExtend {

/// The first touch, or else the mouse, in the space of `parent`; with `worldCamera`, taken into the world by the
/// main camera first.
engine::Vec2 CurClickPosition(const engine::Node& parent, bool worldCamera = false);

/// The node that the last press selected (a control, or a field); null when none is.
engine::Node* GetClickObj();

/// Where the ray from the main camera through the pointer (the mouse where the game is played with one, else the
/// first touch) first meets a collider: when that collider carries `tag`, the node goes there, raised by 0.1 along y.
/// Nothing happens while no finger touches.
void ObjCastRayPosition(engine::Node& node, std::string_view tag);

/// The world point of the middle of cell (x, y, z).
engine::Vec3 GetCellCenterWorld(const engine::Tilemap& tilemap, int x, int y, int z);

/// Whether the node's pivot lies strictly inside the screen.
bool CheckIsInCarmera(const engine::Node& node);

/// Whether the pivots of the two are no further apart than the diagonal of their average size.
bool CheckInRange(const engine::Node& self, const engine::Node& other);

/// The node's pivot in the space of `parentOfChild`.
engine::Vec2 ObjPositonToUILocalPosition(const engine::Node& obj, const engine::Node& parentOfChild);
/// The node's pivot on the screen.
engine::Vec2 ObjPositonToUILocalPosition(const engine::Node& obj);

/// As many slots as the atlas has sprites: all of them for an empty name, else those of that name from the first slot
/// on, the rest empty.
std::vector<engine::SpritePtr> AllSprite(const engine::Atlas& atlas, std::string_view name);

void CopyToClibord(const std::string& line);

}  // namespace UtilsExtend
