/*
 * Ties a script object to a node and passes the engine's hooks on to it. The object is set by the
 * constructor or AddTo before the component wakes, or else made in Awake from the type's name.
 * SetInstance puts object, type and table in place together, and Call finds a hook's method in
 * that table by name and number of arguments.
 */
#include "shell/host/script_behaviour.h"

#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "shell/host/script_host.h"

namespace ScriptAdapter {
namespace {

// Indexed by the value of Hook, so both lists must keep the same order: LateUpdate is 7 in each.
constexpr const char* kHookNames[] = {"Awake",
                                      "OnEnable",
                                      "Start",
                                      "Update",
                                      "FixedUpdate",
                                      "OnDisable",
                                      "OnDestroy",
                                      "LateUpdate",
                                      "OnApplicationQuit",
                                      "OnApplicationFocus",
                                      "OnApplicationPause",
                                      "OnBecameInvisible",
                                      "OnBecameVisible",
                                      "OnBeginDrag",
                                      "OnEndDrag"};

const engine::ComponentType<ScriptBehaviour> kType("ScriptBehaviour");

}  // namespace

ScriptBehaviour::ScriptBehaviour(const engine::script::Table& interpreter, engine::script::Instance instance,
                                 const engine::script::Type& type)
    : name_(type.name) {
    SetInstance(interpreter, std::move(instance), type);
}

void ScriptBehaviour::Configure(const engine::Fields& fields) {
    fields.Read("Name", name_);
}

void ScriptBehaviour::Awake() {
    if (!instance_) {
        // A failure leaves the component without an object, and so without any further hook.
        const engine::script::Type* type = ScriptHost::GetType(name_);
        // Null means a type without `make`; for a name that the module lacks, GetType has already
        // thrown.
        if (!type) throw std::invalid_argument(name_ + " is no type of which objects can be made");
        SetInstance(ScriptHost::CurrentTable(), type->make(*this), *type);
    }
    Forward(Hook::Awake);
}

ScriptBehaviour& ScriptBehaviour::AddTo(engine::Node& node, std::string_view typeName) {
    // Looked up before the node is touched: an unknown name throws with the node as it was, while
    // a type without `make` throws after the node has gone inactive.
    const engine::script::Type* type = ScriptHost::GetType(typeName);
    node.SetActive(false);
    if (!type) throw std::invalid_argument(std::string(typeName) + " is no type of which objects can be made");
    ScriptBehaviour& behaviour = node.AddComponent<ScriptBehaviour>();
    behaviour.SetName(type->name);
    behaviour.SetInstance(ScriptHost::CurrentTable(), type->make(behaviour), *type);
    node.SetActive(true);
    return behaviour;
}

void ScriptBehaviour::SetInstance(const engine::script::Table& interpreter, engine::script::Instance instance,
                                  const engine::script::Type& type) {
    table_ = &interpreter;
    instance_ = std::move(instance);
    type_ = &type;
    // The remembered methods belong to the former type and table, so they must go when those
    // change.
    methods_ = {};
}

std::string ScriptBehaviour::ToString() const {
    if (!instance_) return name_;
    // The root's text form is what a type has that does not give its own.
    const engine::script::Method* own = table_->FindMethod(*type_, "ToString", 0);
    // Compares handles, not names: finding the root's own method means that the type gives no text
    // form, and its name is used.
    if (!own || own == ScriptHost::GetMethod("ToString", 0)) return type_->name;
    return engine::script::Take<std::string>(own->run(instance_.get(), {}));
}

void ScriptBehaviour::Forward(Hook hook) {
    Call(hook, {});
}

void ScriptBehaviour::Forward(Hook hook, bool argument) {
    Call(hook, {argument});
}

void ScriptBehaviour::Call(Hook hook, const engine::script::Arguments& arguments) {
    if (!instance_) return;
    const engine::script::Method*& method = methods_[static_cast<size_t>(hook)];
    // A method found is remembered for its hook. A missing one stays null, so it is looked up
    // again at the next call. The count tells OnApplicationFocus with one argument from a method
    // of that name with none.
    if (!method) method = table_->FindMethod(*type_, kHookNames[static_cast<size_t>(hook)], arguments.size());
    if (method) method->run(instance_.get(), arguments);
}

}  // namespace ScriptAdapter
