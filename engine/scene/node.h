#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace engine {

/// Where a node's rectangle lies in its parent's. Anchors and pivot are shares of a rectangle, from its lower left.
struct Placement {
    Vec2 anchor_min{0.5F, 0.5F};
    Vec2 anchor_max{0.5F, 0.5F};
    /// The node's own origin, around which it scales and turns.
    Vec2 pivot{0.5F, 0.5F};
    /// From the anchors to the pivot.
    Vec2 anchored_position;
    /// What the node is larger than the space between its anchors; its whole size where they coincide.
    Vec2 size_delta;
    Vec2 scale{1, 1};
    /// Degrees, counter-clockwise.
    float rotation = 0;

    /// Covers the whole parent.
    static constexpr Placement Fill() { return {.anchor_min = {0, 0}, .anchor_max = {1, 1}}; }
};

/// A named rectangle in the tree. It owns its children, which are drawn over it in their order, and its components.
class Node final : public Object {
public:
    /// A node outside the world, such as a loaded template. Nothing on it or below it ever wakes.
    explicit Node(std::string name);
    ~Node() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// The names from the top of the scene down to this node, joined by "/".
    std::string Path() const;

    // The tree.

    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// Throws std::out_of_range.
    Node& Child(int index) const { return *children_.at(index); }
    /// The node at a path such as "page/Content" or "../title", hidden or not; null when there is none. The empty
    /// path and "." are this node.
    Node* Find(std::string_view path) const;
    /// As Find, for a path that must exist. Throws std::out_of_range naming it.
    Node& At(std::string_view path) const;
    /// Whether this is `ancestor` or lies below it.
    bool IsWithin(const Node& ancestor) const;

    Node& AddChild(std::string name, const Placement& placement = {});
    /// Becomes the last child of `parent`, with its placement unchanged. Throws if that would make a loop.
    void SetParent(Node& parent);
    int SiblingIndex() const;
    /// An index out of range means the nearer end.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->ChildCount() : 0); }

    /// Destroys the node and all below it at the end of the frame. Until then it is there as before.
    void Destroy();
    /// Takes the node out of the tree and empties the handles to it now. Its memory stays until the frame ends.
    void DestroyNow();

    // Shown or hidden.

    bool ActiveSelf() const { return active_self_; }
    /// Active itself and through all its parents, up to the world's root.
    bool ActiveInHierarchy() const { return active_in_hierarchy_; }
    /// The wake, enable and disable hooks run inside this call.
    void SetActive(bool active);

    // Drawing.

    /// Notes that what the node draws changed, so that the next frame walks it anew: with `below`, what all below it
    /// draw too, as a new transform, activity, alpha or mask does. The node's own changes note themselves; a visual
    /// notes its own.
    void MarkDrawChange(bool below);
    /// Ends the span of changes that later marks tell apart from: every mark made before this call bears at most the
    /// stamp returned, every later one a greater.
    static uint64_t CloseDrawChanges() { return draw_epoch_++; }

    // Components.

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// On an active node the component wakes inside this call.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        if constexpr (sizeof...(Args) == 0) static_cast<Component&>(added).factory_ = &MakeComponent<T>;
        Attach(std::move(component));
        return added;
    }
    /// Adds a component that was made elsewhere.
    Component& Attach(std::unique_ptr<Component> component);

    /// The first component that is a T, which may be an interface; null when there is none.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    template <typename T>
    T& GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? *found : AddComponent<T>();
    }

    /// The T that must be at `path`, or on this node. Throws std::out_of_range naming the path.
    template <typename T>
    T& Get(std::string_view path = {}) const {
        const Node& node = At(path);
        T* found = node.GetComponent<T>();
        if (!found) node.ThrowMissingComponent(typeid(T));
        return *found;
    }

    /// On this node or the nearest above it.
    template <typename T>
    T* GetComponentInParent() const {
        T* found = GetComponent<T>();
        return found || !parent_ ? found : parent_->GetComponentInParent<T>();
    }

    /// On this node or the first below it, hidden or not.
    template <typename T>
    T* GetComponentInChildren() const {
        T* found = GetComponent<T>();
        for (size_t i = 0; !found && i < children_.size(); ++i) found = children_[i]->GetComponentInChildren<T>();
        return found;
    }

    /// On this node and all below it, hidden or not, parents first.
    template <typename T>
    std::vector<T*> GetComponentsInChildren() const {
        std::vector<T*> all;
        Collect(all);
        return all;
    }

    // The rectangle.

    const Placement& GetPlacement() const { return placement_; }
    void SetPlacement(const Placement& placement);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return placement_.pivot; }
    void SetPivot(Vec2 pivot);
    Vec2 AnchoredPosition() const { return placement_.anchored_position; }
    void SetAnchoredPosition(Vec2 position);
    Vec2 SizeDelta() const { return placement_.size_delta; }
    void SetSizeDelta(Vec2 delta);
    Vec2 Scale() const { return placement_.scale; }
    void SetScale(Vec2 scale);
    void SetScale(float scale) { SetScale({scale, scale}); }
    float Rotation() const { return placement_.rotation; }
    void SetRotation(float degrees);

    /// Before scaling.
    Vec2 Size() const { return size_; }
    /// Whatever the anchors are.
    void SetSize(Vec2 size);
    /// From the lower left anchor to the lower left corner, and from the upper right one to the upper right corner.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsets(Vec2 min, Vec2 max);
    /// The rectangle as seen from its own pivot.
    Rect LocalRect() const { return {-placement_.pivot * size_, (Vec2{1, 1} - placement_.pivot) * size_}; }

    /// The pivot as seen from the parent's pivot.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    /// The pivot on the screen, in design units from its lower left corner.
    Vec2 WorldPosition() const { return ToWorld().origin; }
    void SetWorldPosition(Vec2 position);
    const Affine& ToWorld() const;
    Vec2 WorldToLocal(Vec2 point) const { return ToWorld().Inverse().Apply(point); }
    /// The upright rectangle on the screen that holds this one.
    Rect WorldBounds() const { return ToWorld().Bounds(LocalRect()); }

private:
    friend class Component;
    friend class FrameWalk;
    friend class NodeBuilder;
    friend class World;

    /// What this node and all below it sent to a renderer in the last frame that walked it, for the renderer to send
    /// again while nothing in it changed. Where it lies is counted from the start of the part of the parent that
    /// held it, so that it stays right while the parent's part is sent again as a whole.
    struct DrawnPart {
        /// Anew whenever the part is made anew, and not when it is sent again.
        uint64_t id = 0;
        /// The parent's part that held it; for the root, the renderer's.
        uint64_t parent = 0;
        float alpha = 0;
        int clip[4] = {};
        int vertex = 0;
        int vertex_count = 0;
        int piece = 0;
        int piece_count = 0;
        int fill = 0;
        int fill_count = 0;
        int shown = 0;
        int shown_count = 0;
        int visuals = 0;
    };

    template <typename T>
    void Collect(std::vector<T*>& all) const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) all.push_back(found);
        }
        for (const auto& child : children_) child->Collect(all);
    }

    [[noreturn]] void ThrowMissingComponent(const std::type_info& type) const;
    Node& Adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> Detach();
    std::unique_ptr<Component> Release(Component& component);
    void RetireTree();
    void NotifyChildrenChanged();

    void RefreshActive();
    void SpreadActive(std::vector<Component*>& affected);

    Vec2 AnchorPoint() const;
    void RefreshRect(bool pivot_changed);
    void InvalidateTransform();
    void StaleTransform();

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool destroying_ = false;

    Placement placement_;
    Vec2 size_;
    mutable Affine to_world_;
    mutable bool transform_stale_ = true;

    inline static uint64_t draw_epoch_ = 1;
    /// The stamps of the last change to what the node draws itself, and to what it or any node below it draws. A node
    /// whose tree stamp is the present epoch's has its parents' tree stamps at it too, so marking stops there.
    uint64_t own_stamp_ = 0;
    uint64_t tree_stamp_ = 0;
    mutable DrawnPart drawn_;
};

/// Adds a copy of `source` and all below it as the last child of `parent`. The source is a template or any node. The
/// copy has the same name and active state, and wakes inside this call when it is shown.
Node& Instantiate(const Node& source, Node& parent);

}  // namespace engine
