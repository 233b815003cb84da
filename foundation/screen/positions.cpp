/*
 * Converts between screen, world and node space, and tests where nodes lie against the camera or
 * each other. Pointer positions come from the input module and go through the main camera where
 * the world is meant; nothing is kept between calls. Small helpers for sprites and the clipboard
 * sit beside them.
 */
#include "foundation/screen/positions.h"

#include <cmath>

#include "engine/input/focus.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/platform/app.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/tilemap.h"
#include "foundation/platform_switches.h"

namespace UtilsExtend {
namespace {

constexpr float kRaisedAboveHit = 0.1F;

}  // namespace

engine::Vec2 CurClickPosition(const engine::Node& parent, bool worldCamera) {
    engine::Vec2 point = engine::input::PointerPosition();
    if (worldCamera) point = engine::camera::ScreenToWorldPoint(point).XY();
    return parent.WorldToLocal(point);
}

engine::Node* GetClickObj() {
    return engine::input::SelectedNode();
}

void ObjCastRayPosition(engine::Node& node, std::string_view tag) {
    // The mouse on every desktop: there the first touch never comes, and the ray would never be cast.
    const std::optional<engine::Vec2> pointer =
        engine::app::PlayedWithMouse(platForm) ? engine::input::MousePosition() : engine::input::TouchPosition();
    if (!pointer) return;
    const auto hit = engine::physics::Raycast(engine::camera::ScreenPointToRay(*pointer));
    // A collider without the tag blocks a tagged one behind it, and the node then stays where it
    // is.
    if (!hit || !hit->collider->CompareTag(tag)) return;
    // A hit at x 2, y 3 puts the node at 2, 3.1; the depth of the hit is not used.
    node.SetWorldPosition({hit->point.x, hit->point.y + kRaisedAboveHit});
}

engine::Vec3 GetCellCenterWorld(const engine::Tilemap& tilemap, int x, int y, int z) {
    return tilemap.GetCellCenterWorld({x, y, z});
}

bool CheckIsInCarmera(const engine::Node& node) {
    const engine::Vec3 viewport = engine::camera::WorldToViewportPoint(engine::Vec3(node.WorldPosition()));
    // Viewport coordinates run from 0 to 1 across the screen, so a pivot exactly on an edge counts
    // as outside, however much of the node still shows.
    return viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1;
}

bool CheckInRange(const engine::Node& self, const engine::Node& other) {
    // Sizes 4 by 2 and 2 by 6 average to 3 by 4, with a diagonal of 5. Pivots 5 apart sideways
    // therefore pass, although the boxes would meet only at 3.
    const engine::Vec2 half = (self.Size() + other.Size()) / 2;
    return engine::Distance(self.WorldPosition(), other.WorldPosition()) <= half.Length();
}

engine::Vec2 ObjPositonToUILocalPosition(const engine::Node& obj, const engine::Node& parentOfChild) {
    return parentOfChild.WorldToLocal(obj.WorldPosition());
}

engine::Vec2 ObjPositonToUILocalPosition(const engine::Node& obj) {
    return obj.WorldPosition();
}

std::vector<engine::SpritePtr> AllSprite(const engine::Atlas& atlas, std::string_view name) {
    std::vector<engine::SpritePtr> sprites(atlas.sprites.size());
    size_t slot = 0;
    for (const engine::SpritePtr& sprite : atlas.sprites) {
        // `slot` moves on only for a match, which packs the matches at the front: sprites a, b, a
        // with the name a give a, a and an empty slot. An empty name takes empty pointers along as
        // well.
        if (name.empty() || (sprite && sprite->name == name)) sprites[slot++] = sprite;
    }
    return sprites;
}

void CopyToClibord(const std::string& line) {
    engine::app::SetClipboard(line);
}

}  // namespace UtilsExtend
