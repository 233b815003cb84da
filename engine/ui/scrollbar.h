#pragma once

#include "engine/base/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

namespace engine {

/// A handle that stands for the part of something larger that is shown, or a progress bar. In a template:
/// `<Scrollbar value="0" size="0.2" steps="0" direction="bottom-to-top" handle="Area/Handle"/>`, and the attributes
/// of Selectable. The handle covers `size` of its parent, placed by the value.
class Scrollbar final : public Selectable, public DragHandler {
public:
    /// It covers a share of its parent, which is the track.
    void SetHandle(Node* handle);
    /// Null when it has none.
    Node* HandleNode() const { return handle_.Get(); }

    /// From 0 to 1.
    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// The handle's share of its track, from 0 to 1.
    float Size() const { return size_; }
    void SetSize(float size);
    /// More than 1 lets the value take only that many evenly spread values.
    int Steps() const { return steps_; }
    void SetSteps(int steps);
    BarDirection Direction() const { return direction_; }
    void SetDirection(BarDirection direction);

    /// Raised with the new value whenever it changes, except through SetValueWithoutNotify.
    Event<float> on_value_changed;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;
    void Awake() override;

private:
    void Set(float value, bool notify);
    void ShowValue();
    void Follow(Vec2 point);
    int Axis() const { return AxisOf(direction_); }
    bool Reversed() const { return IsReversed(direction_); }

    Handle<Node> handle_;
    float value_ = 0;
    float size_ = 0.2F;
    int steps_ = 0;
    BarDirection direction_ = BarDirection::LeftToRight;
    /// Where on the handle the press took it, from its centre.
    float grip_ = 0;
};

}  // namespace engine
