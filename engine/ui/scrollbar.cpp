/*
 * Turns presses and drags along a track into a value from 0 to 1, and places the handle to show
 * it. The pointer goes from OnPointerDown or OnDrag through Follow to Set, which clamps and snaps
 * the value, re-anchors the handle and then raises the event. The grip taken at the press is kept
 * for the drags that follow, so the handle doesn't jump under the pointer.
 */
#include "engine/ui/scrollbar.h"

#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

const ComponentType<Scrollbar> kType("Scrollbar");

}  // namespace

void Scrollbar::SetHandle(Node* handle) {
    handle_ = handle;
    ShowValue();
}

void Scrollbar::SetSize(float size) {
    size_ = std::clamp(size, 0.0F, 1.0F);
    ShowValue();
}

void Scrollbar::SetSteps(int steps) {
    steps_ = steps;
    // Snaps the present value to the new steps, and raises the event if that moves it.
    Set(value_, true);
}

void Scrollbar::SetDirection(BarDirection direction) {
    direction_ = direction;
    ShowValue();
}

void Scrollbar::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!TakesInput()) return;
    const std::optional<float> grip = GripOf(handle_.Get(), event, Axis());
    grip_ = grip.value_or(0);
    // A tap on the track brings the handle there.
    if (!grip) Follow(event.position);
}

void Scrollbar::OnDrag(const PointerEvent& event) {
    if (TakesInput()) Follow(event.position);
}

void Scrollbar::Configure(const Fields& fields) {
    Selectable::Configure(fields);
    fields.Read("value", value_);
    fields.Read("size", size_);
    fields.Read("steps", steps_);
    ReadDirection(fields, direction_);
    fields.Read("handle", handle_);
}

void Scrollbar::CopyState(const Component& source) {
    Selectable::CopyState(source);
    const auto& other = static_cast<const Scrollbar&>(source);
    value_ = other.value_;
    size_ = other.size_;
    steps_ = other.steps_;
    direction_ = other.direction_;
}

void Scrollbar::Awake() {
    Selectable::Awake();
    ShowValue();
}

void Scrollbar::Set(float value, bool notify) {
    value = std::clamp(value, 0.0F, 1.0F);
    // With 5 steps the values lie 0.25 apart, so 0.6 becomes round(2.4) / 4 = 0.5. A single step
    // would divide by zero, so it leaves the value continuous.
    if (steps_ > 1) value = std::round(value * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
    if (value == value_) return;
    value_ = value;
    ShowValue();
    if (notify) on_value_changed(value_);
}

void Scrollbar::ShowValue() {
    Node* handle = handle_.Get();
    if (!handle) return;
    const int axis = Axis();
    // The value runs over what the handle leaves free: 0.5 at size 0.2 gives anchors 0.4 to 0.6,
    // and 1 gives 0.8 to 1.
    float low = value_ * (1 - size_);
    if (Reversed()) low = 1 - size_ - low;
    Vec2 min = handle->GetPlacement().anchor_min;
    Vec2 max = handle->GetPlacement().anchor_max;
    min[axis] = low;
    max[axis] = low + size_;
    handle->SetAnchors(min, max);
}

void Scrollbar::Follow(Vec2 point) {
    const Node* track = handle_ ? handle_->Parent() : nullptr;
    if (!track) return;
    const Rect rect = track->LocalRect();
    const int axis = Axis();
    const float length = rect.max[axis] - rect.min[axis];
    const float room = length * (1 - size_);
    // A handle that fills its track has nowhere to go, and the share below would divide by zero.
    if (room <= 0) return;
    const float low = track->WorldToLocal(point)[axis] - grip_ - length * size_ / 2 - rect.min[axis];
    const float share = std::clamp(low / room, 0.0F, 1.0F);
    SetValue(Reversed() ? 1 - share : share);
}

}  // namespace engine
