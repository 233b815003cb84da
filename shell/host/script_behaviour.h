#pragma once

#include <array>
#include <string>

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"
#include "engine/script/script_table.h"

namespace ScriptAdapter {

/// Carries an object of the game module on a node, and hands it every hook of the node's life by the hook's name:
/// `<ScriptBehaviour Name="ScriptAdapter.HotUpdate"/>`. The object's methods are looked up once each; a method that
/// the type lacks does nothing. The object stays with the load of the module that made it.
class ScriptBehaviour final : public engine::Component, public engine::BeginDragHandler, public engine::EndDragHandler {
public:
    /// Makes its object of the type `Name` when it wakes.
    ScriptBehaviour() = default;
    /// Carries `instance`, an object of `type` in the module of `interpreter`; Name becomes the type's full name.
    ScriptBehaviour(const engine::script::Table& interpreter, engine::script::Instance instance,
                    const engine::script::Type& type);

    /// The full name of the type: namespace, a full stop and the class.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// Null until the object is made, and for good when that failed.
    void* Instance() const { return instance_.get(); }
    /// The object's own text, or else the type's name.
    std::string ToString() const;

    /// What script code does to put an object of the type `typeName` on `node`: the node goes inactive, gets the
    /// component with a new object of that type and the table of the module in place, and comes back active, so that
    /// the component wakes with its object already there. Throws std::out_of_range for a type that the module lacks,
    /// and std::invalid_argument for one of which no object can be made; the node is then left inactive.
    static ScriptBehaviour& AddTo(engine::Node& node, std::string_view typeName);

    /// The object, its type and the table of the module that both come from, which every hook calls through; set
    /// before the component wakes, or it makes an object of its own.
    void SetInstance(const engine::script::Table& interpreter, engine::script::Instance instance,
                     const engine::script::Type& type);
    /// The table of the module that the object belongs to.
    const engine::script::Table* Interpreter() const { return table_; }
    void SetInterpreter(const engine::script::Table& table) { table_ = &table; }

protected:
    void Configure(const engine::Fields& fields) override;
    void Awake() override;
    void OnEnable() override { Forward(Hook::OnEnable); }
    void Start() override { Forward(Hook::Start); }
    void Update() override { Forward(Hook::Update); }
    void FixedUpdate() override { Forward(Hook::FixedUpdate); }
    void LateUpdate() override { Forward(Hook::LateUpdate); }
    void OnDisable() override { Forward(Hook::OnDisable); }
    void OnDestroy() override { Forward(Hook::OnDestroy); }
    void OnApplicationQuit() override { Forward(Hook::OnApplicationQuit); }
    void OnApplicationFocus(bool focused) override { Forward(Hook::OnApplicationFocus, focused); }
    void OnApplicationPause(bool paused) override { Forward(Hook::OnApplicationPause, paused); }
    void OnBecameInvisible() override { Forward(Hook::OnBecameInvisible); }
    void OnBecameVisible() override { Forward(Hook::OnBecameVisible); }
    void OnBeginDrag(const engine::PointerEvent& event) override { Call(Hook::OnBeginDrag, {&event}); }
    void OnEndDrag(const engine::PointerEvent& event) override { Call(Hook::OnEndDrag, {&event}); }

private:
    enum class Hook {
        Awake,
        OnEnable,
        Start,
        Update,
        FixedUpdate,
        OnDisable,
        OnDestroy,
        LateUpdate,
        OnApplicationQuit,
        OnApplicationFocus,
        OnApplicationPause,
        OnBecameInvisible,
        OnBecameVisible,
        OnBeginDrag,
        OnEndDrag,
        Count
    };

    void Forward(Hook hook);
    void Forward(Hook hook, bool argument);
    void Call(Hook hook, const engine::script::Arguments& arguments);

    std::string name_;
    const engine::script::Table* table_ = nullptr;
    const engine::script::Type* type_ = nullptr;
    engine::script::Instance instance_;
    std::array<const engine::script::Method*, static_cast<size_t>(Hook::Count)> methods_{};
};

}  // namespace ScriptAdapter
