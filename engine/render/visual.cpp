/*
 * Keeps the colour and pointer flag that visuals share, and turns a change of looks into a stale
 * cache and a draw change on the node.
 */
#include "engine/render/visual.h"

#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_mask.h"

namespace engine {

void Visual::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    MarkChanged();
}

bool Visual::Hit(Vec2 screen_point) const {
    const Node& node = GetNode();
    return node.LocalRect().Contains(node.WorldToLocal(screen_point)) && InsideMasks(node, screen_point);
}

void Visual::Configure(const Fields& fields) {
    fields.Read("color", color_);
    fields.Read("raycast", raycast_target_);
    // The fields were written directly, past SetColor, so the change is marked here, even if the
    // values came out the same.
    MarkChanged();
}

void Visual::CopyState(const Component& source) {
    const auto& visual = static_cast<const Visual&>(source);
    color_ = visual.color_;
    raycast_target_ = visual.raycast_target_;
    MarkChanged();
}

void Visual::MarkChanged() {
    cache_.stale = true;
    MarkDrawChange(false);
}

}  // namespace engine
