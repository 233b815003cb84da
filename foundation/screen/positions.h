#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/geometry.h"

namespace engine {
class Node;
}

// Where things are on the screen. The screen is the world: there is no camera between them.
namespace UtilsExtend {

/// The first touch, or else the mouse, in the space of `parent`.
engine::Vec2 CurClickPosition(const engine::Node& parent);

/// The node whose component has the keyboard; null when none has.
engine::Node* GetClickObj();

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
