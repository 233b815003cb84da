/*
 * Keeps the component factories by name, and passes changes in a component's state on to
 * Lifecycle, its node and the world.
 */
#include "engine/scene/component.h"

#include <unordered_map>

#include "engine/scene/lifecycle.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

std::unordered_map<std::string, ComponentFactory>& Registry() {
    // Built on first use, so that ComponentType constants in other sources can register during
    // static initialisation, in whatever order they run.
    static std::unordered_map<std::string, ComponentFactory> registry;
    return registry;
}

}  // namespace

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Lifecycle::Settle(*this);
}

void Component::MarkDrawChange(bool below) const {
    if (node_) node_->MarkDrawChange(below);
}

void Component::Remove() {
    if (ending_) return;
    Lifecycle::End(*this);
    Retire();
    TheWorld().Bury(node_->Release(*this));
}

void Component::Update() {
    // Running at all shows that no override took this one's place, so the hook is noted as unused.
    unused_hooks_ |= Lifecycle::kUpdate;
}

void Component::LateUpdate() {
    unused_hooks_ |= Lifecycle::kLateUpdate;
}

void Component::FixedUpdate() {
    unused_hooks_ |= Lifecycle::kFixedUpdate;
}

void RegisterComponent(const std::string& name, ComponentFactory factory) {
    Registry()[name] = factory;
}

ComponentFactory FindComponentType(const std::string& name) {
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

}  // namespace engine
