#include "foundation/screen/positions.h"

#include <cmath>

#include "engine/input/focus.h"
#include "engine/input/input.h"
#include "engine/platform/app.h"
#include "engine/scene/node.h"

namespace UtilsExtend {

engine::Vec2 CurClickPosition(const engine::Node& parent) {
    return parent.WorldToLocal(engine::input::PointerPosition());
}

engine::Node* GetClickObj() {
    const engine::Component* focused = engine::input::Focused();
    return focused ? &focused->GetNode() : nullptr;
}

bool CheckIsInCarmera(const engine::Node& node) {
    const engine::Vec2 position = node.WorldPosition();
    const engine::Vec2 viewport{position.x / engine::kDesignSize.x, position.y / engine::kDesignSize.y};
    return viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1;
}

bool CheckInRange(const engine::Node& self, const engine::Node& other) {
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
        if (name.empty() || (sprite && sprite->name == name)) sprites[slot++] = sprite;
    }
    return sprites;
}

void CopyToClibord(const std::string& line) {
    engine::app::SetClipboard(line);
}

}  // namespace UtilsExtend
