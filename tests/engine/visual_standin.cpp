// Until the renderer's own definitions land, the tests give visuals the plain behaviour they declare.
#include "engine/render/visual.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace engine {

void Visual::SetColor(Color color) {
    color_ = color;
}

bool Visual::Hit(Vec2 screen_point) const {
    return GetNode().LocalRect().Contains(GetNode().WorldToLocal(screen_point));
}

void Visual::Configure(const Fields& fields) {
    fields.Read("color", color_);
    fields.Read("raycast", raycast_target_);
}

void Visual::CopyState(const Component& source) {
    const auto& visual = static_cast<const Visual&>(source);
    color_ = visual.color_;
    raycast_target_ = visual.raycast_target_;
}

void Visual::MarkChanged() {}

}  // namespace engine
