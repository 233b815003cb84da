#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/handle.h"
#include "engine/scene/routine.h"

namespace engine {

class Component;
class Fields;
class Node;
class Visual;
struct Element;

using ComponentFactory = std::unique_ptr<Component> (*)();

template <typename T>
std::unique_ptr<Component> MakeComponent() {
    return std::make_unique<T>();
}

/// Behaviour or looks on a node. An exception in a hook is logged, and the frame goes on.
class Component : public Object {
public:
    /// Valid from Configure on, but not in the constructor.
    Node& GetNode() const { return *node_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and on a node that is active through all its parents: between OnEnable and OnDisable.
    bool ActiveAndEnabled() const { return live_; }

    /// Takes this component off its node. Handles to it are empty at once; its memory stays until the frame ends.
    void Remove();

    /// The routine runs on while the node is hidden, and dies with this component.
    RoutineHandle StartRoutine(Routine routine) { return engine::StartRoutine(std::move(routine), this); }

    /// Not null for a component that takes part in drawing.
    virtual Visual* AsVisual() { return nullptr; }
    /// Whether turning it on or off changes how all below its node are drawn, as a fade or a mask does.
    virtual bool ShapesDrawingBelow() const { return false; }

protected:
    /// Reads the template's attributes, once all nodes and components of the template exist and before any other
    /// hook. Not called on a component that code added. Read every attribute every time: one left unread is an error.
    virtual void Configure(const Fields& /*fields*/) {}
    /// After Configure on a clone: takes over what code may have changed on `source`, which has this same type.
    virtual void CopyState(const Component& /*source*/) {}

    /// Once, when the node is first active, enabled or not. A parent wakes before its children.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before the first frame in which the component is enabled.
    virtual void Start() {}
    /// The three frame hooks cost nothing unless overridden. An override must not call the base.
    virtual void Update();
    virtual void LateUpdate();
    /// Fifty times a second of game time.
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    /// Only on a component that has woken.
    virtual void OnDestroy() {}

    /// These three reach every component that has woken, hidden or not.
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    /// What the node draws came on screen, or left it.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    /// The node's size or pivot changed. This and the next only take note: they must not change the tree.
    virtual void OnRectChanged() {}
    /// A child came, went, changed places, was shown or hidden, or changed its size.
    virtual void OnChildrenChanged() {}

    /// What the node draws changed (see Node::MarkDrawChange); nothing before the component is on a node.
    void MarkDrawChange(bool below) const;

private:
    friend class Lifecycle;
    friend class Node;
    friend class NodeBuilder;

    Node* node_ = nullptr;
    /// How to make another like this one. Null when it cannot be cloned.
    ComponentFactory factory_ = nullptr;
    std::shared_ptr<const Element> element_;

    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false;
    bool started_ = false;
    bool ending_ = false;
    /// One bit for each frame hook: whether it is in that hook's list, and whether it turned out not to override it.
    uint8_t listed_hooks_ = 0;
    uint8_t unused_hooks_ = 0;
};

/// A later registration of a name replaces the earlier one, as each load of the game module does.
void RegisterComponent(const std::string& name, ComponentFactory factory);
/// Null for an unknown name.
ComponentFactory FindComponentType(const std::string& name);

/// Lets templates name a component. In its source: `const engine::ComponentType<Slider> kType("Slider");`
template <typename T>
struct ComponentType {
    explicit ComponentType(const char* name) { RegisterComponent(name, &MakeComponent<T>); }
};

}  // namespace engine
