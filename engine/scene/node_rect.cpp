/*
 * Works out a node's size and its transform from its placement and its parent. Size is pushed:
 * RefreshRect computes it at once and goes down to the children while sizes change. The transform
 * is pulled: changes only mark it stale, and ToWorld computes it when asked, parents first. Local
 * positions are measured from the parent's pivot.
 */
#include "engine/scene/node.h"

#include <utility>

namespace engine {

void Node::SetPlacement(const Placement& placement) {
    // Compared before the old placement is overwritten, as RefreshRect cannot tell from the size
    // that the pivot moved.
    const bool pivot_changed = placement.pivot != placement_.pivot;
    placement_ = placement;
    RefreshRect(pivot_changed);
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    placement_.anchor_min = min;
    placement_.anchor_max = max;
    RefreshRect(false);
}

void Node::SetPivot(Vec2 pivot) {
    RefreshRect(std::exchange(placement_.pivot, pivot) != pivot);
}

void Node::SetAnchoredPosition(Vec2 position) {
    // Layouts and tweens often set what is already there, which should not make the next frame walk all below.
    if (std::exchange(placement_.anchored_position, position) == position) return;
    InvalidateTransform();
}

void Node::SetSizeDelta(Vec2 delta) {
    if (std::exchange(placement_.size_delta, delta) == delta) return;
    RefreshRect(false);
}

void Node::SetScale(Vec2 scale) {
    // Scale and rotation take no part in size_, so the children's rects stay as they are.
    if (std::exchange(placement_.scale, scale) == scale) return;
    InvalidateTransform();
}

void Node::SetRotation(float degrees) {
    if (std::exchange(placement_.rotation, degrees) == degrees) return;
    InvalidateTransform();
}

void Node::SetSize(Vec2 size) {
    const Vec2 parent_size = parent_ ? parent_->size_ : Vec2{};
    // The inverse of the sum in RefreshRect: in a parent 800 wide, with anchors at 0.25 and 0.75,
    // a width of 500 needs a delta of 100.
    SetSizeDelta(size - parent_size * (placement_.anchor_max - placement_.anchor_min));
}

Vec2 Node::OffsetMin() const {
    // The distance from the lower anchor to the node's lower edge: position 60, delta 100 and
    // pivot 0.5 give 10.
    return placement_.anchored_position - placement_.size_delta * placement_.pivot;
}

Vec2 Node::OffsetMax() const {
    return OffsetMin() + placement_.size_delta;
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
    placement_.anchored_position = min + (max - min) * placement_.pivot;
    SetSizeDelta(max - min);
}

Vec2 Node::AnchorPoint() const {
    if (!parent_) return {};
    const Vec2 share = placement_.anchor_min + (placement_.anchor_max - placement_.anchor_min) * placement_.pivot;
    // With a parent 200 wide whose pivot is 0.5, anchors at 0 give -100, the parent's left edge.
    return (share - parent_->placement_.pivot) * parent_->size_;
}

Vec2 Node::LocalPosition() const {
    return AnchorPoint() + placement_.anchored_position;
}

void Node::SetLocalPosition(Vec2 position) {
    SetAnchoredPosition(position - AnchorPoint());
}

void Node::SetWorldPosition(Vec2 position) {
    SetLocalPosition(parent_ ? parent_->WorldToLocal(position) : position);
}

const Affine& Node::ToWorld() const {
    if (std::exchange(transform_stale_, false)) {
        const Affine local = Affine::From(LocalPosition(), placement_.rotation, placement_.scale);
        to_world_ = parent_ ? parent_->ToWorld() * local : local;
    }
    return to_world_;
}

void Node::RefreshRect(bool pivot_changed) {
    // Comes before the early return, since new anchors can move a node without changing its size.
    InvalidateTransform();
    const Vec2 parent_size = parent_ ? parent_->size_ : Vec2{};
    const Vec2 size = parent_size * (placement_.anchor_max - placement_.anchor_min) + placement_.size_delta;
    // size_ is stored even when this returns, and before the children read it below. A child whose
    // two anchors coincide keeps its size, so the walk ends there.
    if (std::exchange(size_, size) == size && !pivot_changed) return;

    for (const auto& child : children_) child->RefreshRect(false);
    for (const auto& component : components_) {
        if (component->awake_) component->OnRectChanged();
    }
    if (parent_) parent_->NotifyChildrenChanged();
}

void Node::InvalidateTransform() {
    // What is below moves with the node, which the mark on it alone tells.
    MarkDrawChange(true);
    StaleTransform();
}

void Node::StaleTransform() {
    // Below a stale node all are stale, since computing one computes its parents.
    if (std::exchange(transform_stale_, true)) return;
    for (const auto& child : children_) child->StaleTransform();
}

}  // namespace engine
