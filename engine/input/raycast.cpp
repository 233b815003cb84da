/*
 * Finds what lies under a screen point by walking the world's tree from front to back, and builds
 * the reach checks and test taps on that. Raycast starts HitBelow at the root, while CheckReach
 * and Tap both aim at CenterOf. Tap goes through PointerDown and PointerUp, so it runs the same
 * handlers as real input.
 */
#include "engine/input/raycast.h"

#include "engine/input/input.h"
#include "engine/render/visual.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_mask.h"

namespace engine::input {
namespace {

bool Inside(const Node& node, Vec2 point) {
    return node.LocalRect().Contains(node.WorldToLocal(point));
}

bool Clips(const Node& node, Vec2 point) {
    const auto* mask = node.GetComponent<RectMask>();
    return mask && mask->ActiveAndEnabled() && !Inside(node, point);
}

Node* HitBelow(Node& node, Vec2 point) {
    if (!node.ActiveSelf()) return nullptr;
    // A mask cuts off only what is below it; the masked node's own visuals are still tested
    // afterwards.
    if (!Clips(node, point)) {
        const auto& children = node.Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (Node* hit = HitBelow(**child, point)) return hit;
        }
    }
    for (const auto& component : node.Components()) {
        const Visual* visual = component->AsVisual();
        if (visual && visual->ActiveAndEnabled() && visual->RaycastTarget() && visual->Hit(point)) return &node;
    }
    return nullptr;
}

}  // namespace

Node* Raycast(Vec2 point) {
    return HitBelow(TheWorld().Root(), point);
}

Vec2 CenterOf(const Node& node) {
    return node.ToWorld().Apply(node.LocalRect().Center());
}

Reach CheckReach(const Node& node) {
    if (!node.ActiveInHierarchy() || !node.IsWithin(TheWorld().Root())) return Reach::Hidden;
    const Vec2 center = CenterOf(node);
    if (!Rect{{0, 0}, kDesignSize}.Contains(center)) return Reach::OffScreen;
    for (const Node* above = node.Parent(); above; above = above->Parent()) {
        if (Clips(*above, center)) return Reach::OffScreen;
    }
    // What lies under the centre may be the node, a child of it, or a parent that shows through it.
    const Node* hit = Raycast(center);
    // No hit also counts as reachable: a node with no raycast target at its centre is covered by
    // nothing.
    return !hit || hit->IsWithin(node) || node.IsWithin(*hit) ? Reach::Reachable : Reach::Covered;
}

void Tap(const Node& node, int pointer) {
    const Vec2 center = CenterOf(node);
    PointerDown(pointer, center);
    PointerUp(pointer, center);
}

}  // namespace engine::input
