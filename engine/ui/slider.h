#pragma once

#include <optional>

#include "engine/base/event.h"
#include "engine/ui/selectable.h"

namespace engine {

/// Which end of a bar the lowest value lies at.
enum class BarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// 0 for x, 1 for y.
constexpr int AxisOf(BarDirection direction) {
    return direction == BarDirection::LeftToRight || direction == BarDirection::RightToLeft ? 0 : 1;
}
/// Whether the low end lies on the right or at the top.
constexpr bool IsReversed(BarDirection direction) {
    return direction == BarDirection::RightToLeft || direction == BarDirection::TopToBottom;
}

/// A value between two bounds that the player drags or taps to. In a template:
/// `<Slider min="0" max="10" value="3" whole="true" direction="left-to-right" fill="Fill" handle="Area/Handle"/>`, and
/// the attributes of Selectable. The fill is stretched from the low end to the value, and the handle stands at the
/// value, each within its parent.
class Slider final : public Selectable, public DragHandler {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    /// The value is kept within the bounds, and a change of it is told.
    void SetMinValue(float min);
    void SetMaxValue(float max);
    /// Whether the value is rounded to a whole number.
    bool WholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool whole);
    BarDirection Direction() const { return direction_; }
    void SetDirection(BarDirection direction);

    /// The fill stretches within its parent from the low end to the value; the handle runs along its parent.
    void SetFill(Node* fill);
    void SetHandle(Node* handle);

    float Value() const { return value_; }
    /// Clamped to the bounds and rounded when whole.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// From 0 at the minimum to 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float share);

    /// Raised with the new value whenever it changes, except through SetValueWithoutNotify.
    Event<float> on_value_changed;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;
    void Awake() override;
    void OnRectChanged() override;

private:
    void Set(float value, bool notify);
    void ShowValue();
    /// Moves the value to a point on the screen.
    void Follow(Vec2 point);
    int Axis() const { return AxisOf(direction_); }
    bool Reversed() const { return IsReversed(direction_); }

    Handle<Node> fill_;
    Handle<Node> handle_;
    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool whole_ = false;
    BarDirection direction_ = BarDirection::LeftToRight;
    /// Where on the handle the press took it, so that a drag moves it without a jump.
    float grip_ = 0;
};

/// Where a press took a bar's handle along `axis`, from the handle's centre, so that a drag moves the handle without
/// a jump; none for a press beside the handle.
std::optional<float> GripOf(const Node* handle, const PointerEvent& event, int axis);
/// Reads "direction" as one of "left-to-right", "right-to-left", "bottom-to-top" and "top-to-bottom".
void ReadDirection(const Fields& fields, BarDirection& direction);

}  // namespace engine
