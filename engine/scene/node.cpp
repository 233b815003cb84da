/*
 * Keeps the tree of nodes: who owns whom, which nodes are active, and which have changed since
 * they were last drawn. Nodes enter a parent through Adopt and leave through Detach, and both tell
 * the parent's components. Activity is worked out for a whole subtree first and only then passed
 * to Lifecycle::Settle, which runs the hooks. Destruction disables and ends the components while
 * the tree is still whole, then retires the nodes and hands them to the world.
 */
#include "engine/scene/node.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/scene/lifecycle.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// Takes `item` out of the list that owns it.
template <typename T>
std::unique_ptr<T> Extract(std::vector<std::unique_ptr<T>>& list, const T& item) {
    // The item must be in the list, as the place is used unchecked. Erasing keeps the order of the
    // others, which for children is the drawing order.
    const auto place = std::ranges::find(list, &item, &std::unique_ptr<T>::get);
    std::unique_ptr<T> extracted = std::move(*place);
    list.erase(place);
    return extracted;
}

// One step of a path. Among children of the same name the first wins, and ".." from a node without
// a parent gives null.
Node* FindStep(const Node& node, std::string_view name) {
    if (name == "..") return node.Parent();
    if (name.empty() || name == ".") return const_cast<Node*>(&node);
    const auto found = std::ranges::find(
        node.Children(), name, [](const auto& child) -> auto& { return child->Name(); });
    return found == node.Children().end() ? nullptr : found->get();
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() = default;

std::string Node::Path() const {
    const std::string above = parent_ ? parent_->Path() : "";
    // A top node with an empty name adds nothing, not even a slash: its child "page" has the path
    // "page".
    return above.empty() ? name_ : above + "/" + name_;
}

Node* Node::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    Node* next = FindStep(*this, path.substr(0, slash));
    // "page/Content" steps to "page" and looks for "Content" from there. After a trailing slash
    // the rest is empty, which means the node reached.
    return next && slash != std::string_view::npos ? next->Find(path.substr(slash + 1)) : next;
}

Node& Node::At(std::string_view path) const {
    Node* found = Find(path);
    if (!found) throw std::out_of_range(fmt::format("{} has no child \"{}\"", Path(), path));
    return *found;
}

void Node::ThrowMissingComponent(const std::type_info& type) const {
    // The demangled name is allocated with malloc, hence free. It is null on failure, and the raw
    // name serves then.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    throw std::out_of_range(fmt::format("{} has no {}", Path(), name ? name.get() : type.name()));
}

bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

Node& Node::AddChild(std::string name, const Placement& placement) {
    auto child = std::make_unique<Node>(std::move(name));
    // Set before Adopt, which works out the rectangle from it.
    child->placement_ = placement;
    return Adopt(std::move(child));
}

void Node::SetParent(Node& parent) {
    // A node without a parent is in no children list that it could be taken from. IsWithin counts
    // the node itself, so moving it below itself is refused too.
    if (!parent_ || parent.IsWithin(*this)) {
        throw std::invalid_argument(fmt::format("{} cannot be moved below {}", Path(), parent.Path()));
    }
    // Detach leaves the active flags as they are and Adopt compares them with the new parent. A
    // move between two active parents thus runs no enable or disable hooks.
    parent.Adopt(Detach());
}

Node& Node::Adopt(std::unique_ptr<Node> child) {
    Node& adopted = *children_.emplace_back(std::move(child));
    // The parent comes first, since the rectangle and the activity depend on it. The parent's
    // components hear of the child before its own components wake.
    adopted.parent_ = this;
    adopted.RefreshRect(false);
    NotifyChildrenChanged();
    adopted.RefreshActive();
    return adopted;
}

// Needs a parent. The caller receives ownership and must keep the result, or the node is deleted
// with all below it.
std::unique_ptr<Node> Node::Detach() {
    Node& parent = *std::exchange(parent_, nullptr);
    std::unique_ptr<Node> self = Extract(parent.children_, *this);
    parent.NotifyChildrenChanged();
    return self;
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::unique_ptr<Node> self = Extract(siblings, *this);
    // The node is already out of the list, so the count is that of the others. Of three siblings,
    // index 5 becomes 2, the last place.
    siblings.insert(siblings.begin() + std::clamp(index, 0, parent_->ChildCount()), std::move(self));
    parent_->NotifyChildrenChanged();
}

void Node::MarkDrawChange(bool below) {
    // Set apart from the loop, which does not run at all when a change below has already given
    // this node the present tree stamp.
    if (below) own_stamp_ = draw_epoch_;
    // In epoch 7, a node stamped 3 below a parent stamped 7 gets 7, and the walk ends at the
    // parent. The node itself is exempt from the test below, so that switching it off still
    // reaches its parents.
    for (Node* node = this; node && node->tree_stamp_ != draw_epoch_; node = node->parent_) {
        // Nothing below a node switched off is drawn, however it changes: switching the node on again walks all of
        // it anew. So a battle playing on under a page that hid it leaves the page's frames still.
        if (node != this && !node->active_self_) break;
        node->tree_stamp_ = draw_epoch_;
    }
}

void Node::NotifyChildrenChanged() {
    // The children came, went or changed places: each draws as before, but the node's part of a frame changed.
    MarkDrawChange(false);
    for (const auto& component : components_) {
        if (component->awake_) component->OnChildrenChanged();
    }
}

void Node::Destroy() {
    TheWorld().DestroyLater(*this);
}

void Node::DestroyNow() {
    // The top of a tree cannot be destroyed this way. A hook that destroys the node again finds
    // destroying_ set and returns here.
    if (!parent_ || std::exchange(destroying_, true)) return;
    // The hooks still see the whole tree, and nothing that they add to it wakes.
    RefreshActive();
    // Collected after the disable hooks, so whatever these added is ended as well.
    for (Component* component : GetComponentsInChildren<Component>()) Lifecycle::End(*component);
    // Comes before Detach, whose OnChildrenChanged hooks then find the handles to these nodes
    // already empty.
    RetireTree();
    TheWorld().Bury(Detach());
}

void Node::RetireTree() {
    Retire();
    for (const auto& component : components_) component->Retire();
    for (const auto& child : children_) child->RetireTree();
}

void Node::SetActive(bool active) {
    if (std::exchange(active_self_, active) == active) return;
    MarkDrawChange(true);
    // Hiding or showing counts as a change of the parent's children, though the list stays the
    // same. Its components hear of it before the node's own hooks run.
    if (parent_) parent_->NotifyChildrenChanged();
    RefreshActive();
}

void Node::RefreshActive() {
    // All flags first, so that every hook sees the finished state and may change it again.
    std::vector<Component*> affected;
    SpreadActive(affected);
    // Settle reads the flags anew, so if an earlier hook switched a node back, its components get
    // the state that holds now.
    for (Component* component : affected) Lifecycle::Settle(*component);
}

void Node::SpreadActive(std::vector<Component*>& affected) {
    // Without a parent this is false, which is why nothing wakes in a loaded template.
    const bool active = active_self_ && !destroying_ && parent_ && parent_->active_in_hierarchy_;
    // Where the flag stays the same, all below stays the same too. A child that is switched off
    // itself ends the walk when its parent is shown.
    if (std::exchange(active_in_hierarchy_, active) == active) return;
    for (const auto& component : components_) affected.push_back(component.get());
    for (const auto& child : children_) child->SpreadActive(affected);
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    Component& attached = *components_.emplace_back(std::move(component));
    // Settle asks the node whether it is active, so the link must be there first.
    attached.node_ = this;
    Lifecycle::Settle(attached);
    return attached;
}

// Runs no hooks and only hands over ownership. The component must be on this node.
std::unique_ptr<Component> Node::Release(Component& component) {
    return Extract(components_, component);
}

}  // namespace engine
