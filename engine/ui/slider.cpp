/*
 * Maps a pointer position on a track to a value between two bounds, and shows that value through
 * the anchors of a fill and a handle. Follow turns the point into a share of the track,
 * SetNormalizedValue turns the share into a value, and Set clamps and rounds it, redraws and
 * notifies. Set returns early when the value stays the same, so callers that change how a value is
 * shown call ShowValue themselves.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

const ComponentType<Slider> kType("Slider");

}  // namespace

std::optional<float> GripOf(const Node* handle, const PointerEvent& event, int axis) {
    // The press must have landed on the handle or on a node within it to count as a grip.
    if (!handle || !event.pressed || !event.pressed->IsWithin(*handle)) return std::nullopt;
    return handle->WorldToLocal(event.position)[axis] - handle->LocalRect().Center()[axis];
}

void ReadDirection(const Fields& fields, BarDirection& direction) {
    fields.Read("direction", direction,
                {{"left-to-right", BarDirection::LeftToRight},
                 {"right-to-left", BarDirection::RightToLeft},
                 {"bottom-to-top", BarDirection::BottomToTop},
                 {"top-to-bottom", BarDirection::TopToBottom}});
}

void Slider::SetMinValue(float min) {
    min_ = min;
    Set(value_, true);
    // Needed even if the value stays, because its share changes: 5 is halfway to 10 but a quarter
    // of the way to 20.
    ShowValue();
}

void Slider::SetMaxValue(float max) {
    max_ = max;
    Set(value_, true);
    ShowValue();
}

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    Set(value_, true);
}

void Slider::SetDirection(BarDirection direction) {
    direction_ = direction;
    ShowValue();
}

void Slider::SetFill(Node* fill) {
    fill_ = fill;
    ShowValue();
}

void Slider::SetHandle(Node* handle) {
    handle_ = handle;
    ShowValue();
}

float Slider::NormalizedValue() const {
    // An empty or inverted range reads 0, which also keeps the division from a zero range.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
}

void Slider::SetNormalizedValue(float share) {
    SetValue(Lerp(min_, max_, share));
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!TakesInput()) return;
    const std::optional<float> grip = GripOf(handle_.Get(), event, Axis());
    grip_ = grip.value_or(0);
    // A press on the handle leaves the value alone until it is dragged; one beside it brings the
    // handle's centre to the pointer.
    if (!grip) Follow(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (TakesInput()) Follow(event.position);
}

void Slider::Configure(const Fields& fields) {
    Selectable::Configure(fields);
    fields.Read("min", min_);
    fields.Read("max", max_);
    fields.Read("value", value_);
    fields.Read("whole", whole_);
    ReadDirection(fields, direction_);
    fields.Read("fill", fill_);
    fields.Read("handle", handle_);
}

void Slider::CopyState(const Component& source) {
    Selectable::CopyState(source);
    const auto& other = static_cast<const Slider&>(source);
    min_ = other.min_;
    max_ = other.max_;
    value_ = other.value_;
    whole_ = other.whole_;
    direction_ = other.direction_;
}

void Slider::Awake() {
    Selectable::Awake();
    // Configure stores the fields as they are read, so the bounds and rounding are applied here,
    // without raising the event.
    Set(value_, false);
    ShowValue();
}

void Slider::OnRectChanged() {
    ShowValue();
}

void Slider::Set(float value, bool notify) {
    // The bounds are set one at a time and may be crossed for a while, and std::clamp needs them
    // in order.
    const float low = std::min(min_, max_);
    const float high = std::max(min_, max_);
    value = std::clamp(value, low, high);
    if (whole_) value = std::round(value);
    if (value == value_) return;
    value_ = value;
    ShowValue();
    if (notify) on_value_changed(value_);
}

void Slider::ShowValue() {
    const float share = NormalizedValue();
    const int axis = Axis();
    if (Node* fill = fill_.Get()) {
        Vec2 min = fill->GetPlacement().anchor_min;
        Vec2 max = fill->GetPlacement().anchor_max;
        // Right to left with a share of 0.3, the fill covers 0.7 to 1 and the handle stands at
        // 0.7.
        min[axis] = Reversed() ? 1 - share : 0;
        max[axis] = Reversed() ? 1 : share;
        fill->SetAnchors(min, max);
    }
    if (Node* handle = handle_.Get()) {
        Vec2 min = handle->GetPlacement().anchor_min;
        Vec2 max = handle->GetPlacement().anchor_max;
        min[axis] = max[axis] = Reversed() ? 1 - share : share;
        handle->SetAnchors(min, max);
    }
}

void Slider::Follow(Vec2 point) {
    // The handle runs along its parent, or the fill along its own, or else the slider's own rectangle is the track.
    const Node* track = handle_ ? handle_->Parent() : fill_ ? fill_->Parent() : &GetNode();
    if (!track) return;
    const Rect rect = track->LocalRect();
    const int axis = Axis();
    const float length = rect.max[axis] - rect.min[axis];
    if (length <= 0) return;
    // On a track from -100 to 100, a point at 60 gripped 10 past the handle's centre gives (60 -
    // 10 + 100) / 200 = 0.75.
    float share = (track->WorldToLocal(point)[axis] - grip_ - rect.min[axis]) / length;
    share = std::clamp(share, 0.0F, 1.0F);
    SetNormalizedValue(Reversed() ? 1 - share : share);
}

}  // namespace engine
