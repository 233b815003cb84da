#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/render/visual.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

const ComponentType<Toggle> kToggle("Toggle");
const ComponentType<ToggleGroup> kToggleGroup("ToggleGroup");

}  // namespace

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (ToggleGroup* old = group_.Get()) old->Leave(*this);
    group_ = group;
    if (group && ActiveAndEnabled()) group->Join(*this);
}

void Toggle::SetGraphic(Visual* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
    if (TakesInput()) SetIsOn(!on_);
}

void Toggle::Configure(const Fields& fields) {
    Selectable::Configure(fields);
    fields.Read("on", on_);
    fields.Read("graphic", graphic_);
    fields.Read("group", group_);
}

void Toggle::CopyState(const Component& source) {
    Selectable::CopyState(source);
    on_ = static_cast<const Toggle&>(source).on_;
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = group_.Get()) group->Join(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = group_.Get()) group->Leave(*this);
}

void Toggle::Set(bool on, bool notify) {
    if (on_ == on) return;
    ToggleGroup* group = ActiveAndEnabled() ? group_.Get() : nullptr;
    if (group && !group->ActiveAndEnabled()) group = nullptr;
    // The last toggle on in a group that must keep one stays on.
    if (!on && group && !group->allow_switch_off_ && group->ActiveToggle() == this) return;

    on_ = on;
    ShowGraphic();
    if (on && group) group->TurnedOn(*this, notify);
    if (notify) on_value_changed(on_);
}

void Toggle::ShowGraphic() {
    if (Visual* graphic = graphic_.Get()) graphic->SetEnabled(on_);
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* toggle : Toggles()) {
        if (toggle->IsOn()) return toggle;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allowed = std::exchange(allow_switch_off_, true);
    for (Toggle* toggle : Toggles()) toggle->SetIsOn(false);
    allow_switch_off_ = allowed;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> live;
    for (const Handle<Toggle>& toggle : toggles_) {
        if (toggle) live.push_back(toggle.Get());
    }
    return live;
}

void ToggleGroup::Configure(const Fields& fields) {
    fields.Read("allow-switch-off", allow_switch_off_);
}

void ToggleGroup::CopyState(const Component& source) {
    allow_switch_off_ = static_cast<const ToggleGroup&>(source).allow_switch_off_;
}

void ToggleGroup::Start() {
    const std::vector<Toggle*> toggles = Toggles();
    if (!allow_switch_off_ && !toggles.empty() && !AnyTogglesOn()) toggles.front()->SetIsOn(true);
}

void ToggleGroup::Join(Toggle& toggle) {
    std::erase_if(toggles_, [](const Handle<Toggle>& member) { return !member; });
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) != toggles_.end()) return;
    // One that joins while another is on gives way to it.
    if (toggle.on_ && AnyTogglesOn()) {
        toggle.on_ = false;
        toggle.ShowGraphic();
    }
    toggles_.emplace_back(toggle);
}

void ToggleGroup::Leave(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Handle<Toggle>& member) { return !member || member == &toggle; });
}

void ToggleGroup::TurnedOn(Toggle& toggle, bool notify) {
    for (Toggle* other : Toggles()) {
        if (other != &toggle && other->IsOn()) {
            other->on_ = false;
            other->ShowGraphic();
            if (notify) other->on_value_changed(false);
        }
    }
}

}  // namespace engine
