#pragma once

#include "engine/base/event.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace engine {

class Scrollbar;

/// A viewport onto a larger content that the player drags, flicks or scrolls with the wheel. In a template:
/// `<ScrollView viewport="Viewport" content="Viewport/Content" horizontal="false" vertical="true"
/// movement="elastic" elasticity="0.1" inertia="true" deceleration="0.135" wheel="50" vertical-bar="Bar"/>`.
/// The viewport is the node's own unless named, and usually has a RectMask; the content is its child.
class ScrollView final : public Component,
                         public InitializeDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler,
                         public ScrollHandler {
public:
    /// What happens at the content's edges: it may go anywhere, spring back, or stop.
    enum class Movement { Unrestricted, Elastic, Clamped };

    Node* Content() const { return content_.Get(); }
    void SetContent(Node* content) { content_ = content; }
    Node& Viewport() const;
    void SetViewport(Node* viewport) { viewport_ = viewport; }

    bool Horizontal() const { return horizontal_; }
    bool Vertical() const { return vertical_; }
    void SetAxes(bool horizontal, bool vertical);
    void SetMovement(Movement movement) { movement_ = movement; }
    /// Seconds that the content takes, roughly, to spring back to an edge.
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    void SetInertia(bool inertia) { inertia_ = inertia; }
    /// The share of its speed that coasting content keeps after a second.
    void SetDeceleration(float rate) { deceleration_ = rate; }
    /// Design units that one notch of the wheel scrolls.
    void SetWheelStep(float units) { wheel_step_ = units; }

    /// Of the content, in design units a second.
    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }
    bool Dragging() const { return dragging_; }

    /// From 0 with the content's left or bottom edge in view to 1 with its right or top edge in view; beyond them while
    /// the content is pulled past an edge. Content that fits the viewport reads 0.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    void SetHorizontalNormalizedPosition(float position) { SetNormalized(0, position); }
    void SetVerticalNormalizedPosition(float position) { SetNormalized(1, position); }

    void SetScrollbars(Scrollbar* horizontal, Scrollbar* vertical);

    /// Raised with the normalised position at the end of each frame in which the content moved, or it or the
    /// viewport changed size.
    Event<Vec2> on_value_changed;

    void OnInitializeDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Rect view;
        /// The content's rectangle in the viewport's space, grown to the viewport's size around the content's pivot
        /// where it is smaller.
        Rect content;
        bool operator==(const Bounds&) const = default;
    };

    Bounds Measure() const;
    /// How far the content, moved by `delta`, must go back to lie within the edges.
    Vec2 Offset(const Bounds& bounds, Vec2 delta) const;
    bool Moves(int axis) const { return axis == 0 ? horizontal_ : vertical_; }
    void MoveContentTo(Vec2 position);
    void SetNormalized(int axis, float position);
    void ShowOnBars();
    void ListenToBars();
    void StopListeningToBars();

    Handle<Node> viewport_;
    Handle<Node> content_;
    Handle<Scrollbar> bars_[2];
    Event<float>::Id bar_listeners_[2] = {};
    bool horizontal_ = false;
    bool vertical_ = true;
    Movement movement_ = Movement::Elastic;
    float elasticity_ = 0.1F;
    bool inertia_ = true;
    float deceleration_ = 0.135F;
    float wheel_step_ = 50;

    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointer_start_;
    Vec2 content_start_;
    /// As the last frame ended, to tell what changed.
    Vec2 last_position_;
    Bounds last_bounds_;
    bool told_ = false;
};

}  // namespace engine
