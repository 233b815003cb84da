#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

/// A switch that a tap turns on and off. In a template: `<Toggle on="true" graphic="Checkmark" group=".."/>`, and the
/// attributes of Selectable. The graphic is enabled while it is on.
class Toggle final : public Selectable, public PointerClickHandler {
public:
    bool IsOn() const { return on_; }
    /// A group may refuse to let its last toggle go off.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return group_.Get(); }
    /// Null takes it out of its group.
    void SetGroup(ToggleGroup* group);

    Visual* Graphic() const { return graphic_.Get(); }
    void SetGraphic(Visual* graphic);

    /// Raised with the new state whenever it changes, except through SetIsOnWithoutNotify.
    Event<bool> on_value_changed;

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    void ShowGraphic();

    Handle<ToggleGroup> group_;
    Handle<Visual> graphic_;
    bool on_ = false;
};

/// Keeps at most one of its toggles on. `<ToggleGroup allow-switch-off="false"/>`: unless it allows switching off,
/// one stays on once one is, and the first is turned on when it starts with none.
class ToggleGroup final : public Component {
public:
    bool AllowSwitchOff() const { return allow_switch_off_; }
    void SetAllowSwitchOff(bool allow) { allow_switch_off_ = allow; }

    bool AnyTogglesOn() const;
    /// Null when none is on.
    Toggle* ActiveToggle() const;
    /// Turns every toggle off, whether it allows that or not, and tells their listeners.
    void SetAllTogglesOff();
    /// The live toggles that belong to it, in the order they joined.
    std::vector<Toggle*> Toggles() const;

protected:
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;
    void Start() override;

private:
    friend class Toggle;

    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    /// Turns the others off.
    void TurnedOn(Toggle& toggle, bool notify);

    std::vector<Handle<Toggle>> toggles_;
    bool allow_switch_off_ = false;
};

}  // namespace engine
