#include "shell/host/script_behaviour.h"

#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "shell/host/script_host.h"

namespace ScriptAdapter {
namespace {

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

void ScriptBehaviour::Configure(const engine::Fields& fields) {
    fields.Read("Name", name_);
}

void ScriptBehaviour::Awake() {
    if (!instance_) {
        // A failure leaves the component without an object, and so without any further hook.
        const engine::script::Type* type = ScriptHost::GetType(name_);
        if (!type) throw std::invalid_argument(name_ + " is no type of which objects can be made");
        table_ = &ScriptHost::CurrentTable();
        type_ = type;
        instance_ = type->make(*this);
    }
    Forward(Hook::Awake);
}

std::string ScriptBehaviour::ToString() const {
    if (!instance_) return name_;
    const engine::script::Method* own = table_->FindMethod(*type_, "ToString", 0);
    if (!own) return type_->name;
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
    if (!method) method = table_->FindMethod(*type_, kHookNames[static_cast<size_t>(hook)], arguments.size());
    if (method) method->run(instance_.get(), arguments);
}

}  // namespace ScriptAdapter
