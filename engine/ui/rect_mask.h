#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace engine {

class Node;

/// Clips what its node's children show, and where they can be touched, to the node's rectangle. `<RectMask/>`.
class RectMask final : public Component {
public:
    bool ShapesDrawingBelow() const override { return true; }
};

/// Whether a point on the screen, in design units, lies inside every enabled RectMask above `node`.
bool InsideMasks(const Node& node, Vec2 screen_point);

}  // namespace engine
