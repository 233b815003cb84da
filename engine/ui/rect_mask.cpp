/*
 * Walks up from a node's parent, so its own mask is left out, and rejects a screen point at the
 * first enabled RectMask not containing it.
 */
#include "engine/ui/rect_mask.h"

#include "engine/scene/node.h"

namespace engine {
namespace {

const ComponentType<RectMask> kType("RectMask");

}  // namespace

bool InsideMasks(const Node& node, Vec2 screen_point) {
    for (const Node* above = node.Parent(); above; above = above->Parent()) {
        const auto* mask = above->GetComponent<RectMask>();
        if (mask && mask->Enabled() && !above->LocalRect().Contains(above->WorldToLocal(screen_point))) return false;
    }
    return true;
}

}  // namespace engine
