/*
 * Moves a content node behind a viewport by drag, wheel, scrollbar or code, and lets it coast or
 * spring back after release. These paths work out a new anchored position from the rectangles that
 * Measure gives in the viewport's space, and end in MoveContentTo. LateUpdate runs the coasting
 * and the spring, measures the speed of a drag, and then tells the bars and the listeners if
 * anything differs from what it last reported. The bars answer through listeners that are held
 * while the view is enabled.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/scrollbar.h"

namespace engine {
namespace {

const ComponentType<ScrollView> kType("ScrollView");

/// Slower than this, in design units a second, coasting content stops.
constexpr float kRestingSpeed = 1;
/// How quickly the speed measured while dragging follows the finger: a share of the difference a second.
constexpr float kVelocityFollowRate = 10;
/// How hard content pulled past an edge resists: it moves this share as far as the finger at first, and less after.
constexpr float kRubberStiffness = 0.55F;

/// The content follows a finger past an edge by less and less, never by more than the viewport's size.
float RubberDelta(float overshoot, float view_size) {
    // A view without size would mean dividing by zero below.
    if (view_size <= 0) return overshoot;
    // In a view of 200, a finger 100 past the edge moves the content about 43: (1 - 1 / 1.275) *
    // 200.
    const float pulled = (1 - 1 / (std::abs(overshoot) * kRubberStiffness / view_size + 1)) * view_size;
    return std::copysign(pulled, overshoot);
}

/// A critically damped spring from `current` toward `target` over about `seconds`, which never overshoots.
float Spring(float current, float target, float& velocity, float seconds, float delta) {
    // The lower bound keeps a time of zero from dividing by zero.
    const float omega = 2 / std::max(seconds, 0.0001F);
    const float x = omega * delta;
    // The polynomial stands in for e^x. For x of zero or more the result stays between 0 and 1, so
    // a long frame cannot make the spring blow up.
    const float decay = 1 / (1 + x + 0.48F * x * x + 0.235F * x * x * x);
    const float change = current - target;
    const float push = (velocity + omega * change) * delta;
    velocity = (velocity - omega * push) * decay;
    float next = target + (change + push) * decay;
    // True when the step reached or crossed the target from the side it started on; the spring
    // then ends exactly there.
    if ((target - current > 0) == (next > target)) {
        next = target;
        velocity = 0;
    }
    return next;
}

Rect InSpaceOf(const Node& node, const Node& space) {
    const Rect local = node.LocalRect();
    // Going through world space lets the two nodes sit anywhere in the tree, not just as parent
    // and child.
    const Affine to_space = space.ToWorld().Inverse() * node.ToWorld();
    return to_space.Bounds(local);
}

}  // namespace

Node& ScrollView::Viewport() const {
    Node* viewport = viewport_.Get();
    return viewport ? *viewport : GetNode();
}

void ScrollView::SetAxes(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
}

Vec2 ScrollView::NormalizedPosition() const {
    Vec2 position;
    if (!content_) return position;
    const Bounds bounds = Measure();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden =
            bounds.content.max[axis] - bounds.content.min[axis] - (bounds.view.max[axis] - bounds.view.min[axis]);
        const float past = bounds.view.min[axis] - bounds.content.min[axis];
        // 0 means the left or lower edges meet, 1 the right or upper ones. Content of 300 in a
        // view of 100 hides 200, so a lower edge 50 below the view's gives 0.25. With nothing
        // hidden there is no share to take, and the result is just 0 or 1.
        position[axis] = hidden > 0 ? past / hidden : (past > 0 ? 1.0F : 0.0F);
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    SetNormalized(0, position.x);
    SetNormalized(1, position.y);
}

void ScrollView::SetNormalized(int axis, float position) {
    Node* content = content_.Get();
    if (!content) return;
    const Bounds bounds = Measure();
    const float hidden =
        bounds.content.max[axis] - bounds.content.min[axis] - (bounds.view.max[axis] - bounds.view.min[axis]);
    // The inverse of NormalizedPosition: 0.25 with 200 hidden puts the content's lower edge 50
    // below the view's.
    const float wanted_min = bounds.view.min[axis] - position * std::max(hidden, 0.0F);
    Vec2 anchored = content->AnchoredPosition();
    anchored[axis] += wanted_min - bounds.content.min[axis];
    // Speed left on this axis would carry the content on from the position just set.
    velocity_[axis] = 0;
    MoveContentTo(anchored);
}

void ScrollView::SetScrollbars(Scrollbar* horizontal, Scrollbar* vertical) {
    // This comes before the bars are replaced, as the listener ids belong to the old ones.
    StopListeningToBars();
    bars_[0] = horizontal;
    bars_[1] = vertical;
    // A disabled view adds no listeners; OnEnable does that later.
    if (ActiveAndEnabled()) ListenToBars();
    ShowOnBars();
}

void ScrollView::OnInitializeDrag(const PointerEvent& /*event*/) {
    // A finger on coasting content stops it.
    velocity_ = {};
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    const Node* content = content_.Get();
    if (!content) return;
    dragging_ = true;
    // OnDrag works from these two starting points instead of adding up steps, so resistance at an
    // edge does not pile up and the content meets the finger again on the way back.
    pointer_start_ = Viewport().WorldToLocal(event.position);
    content_start_ = content->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const Node* content = content_.Get();
    if (!dragging_ || !content) return;
    const Vec2 moved = Viewport().WorldToLocal(event.position) - pointer_start_;
    Vec2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (Moves(axis)) position[axis] = content_start_[axis] + moved[axis];
    }
    const Bounds bounds = Measure();
    const Vec2 offset = Offset(bounds, position - content->AnchoredPosition());
    // The full correction puts the content exactly on the edge; the elastic case below then gives
    // part of it back.
    if (movement_ != Movement::Unrestricted) position += offset;
    if (movement_ == Movement::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0) {
                // `offset` points back inside, so subtracting moves outward. For an offset of -100
                // in a view of 200, the content ends about 43 past the edge.
                position[axis] -= RubberDelta(offset[axis], bounds.view.max[axis] - bounds.view.min[axis]);
            }
        }
    }
    MoveContentTo(position);
}

void ScrollView::OnEndDrag(const PointerEvent& /*event*/) {
    dragging_ = false;
}

void ScrollView::OnScroll(const PointerEvent& event) {
    const Node* content = content_.Get();
    if (!content) return;
    Vec2 delta = event.scroll;
    // The wheel turns a list that only runs across; turning it up goes back to the start on the left.
    if (horizontal_ && !vertical_ && delta.x == 0) delta = {-delta.y, 0};
    Vec2 position = content->AnchoredPosition();
    if (horizontal_) position.x -= delta.x * wheel_step_;
    if (vertical_) position.y -= delta.y * wheel_step_;
    // The correction is applied in full even for elastic movement, so the wheel does not pull
    // content past an edge.
    if (movement_ != Movement::Unrestricted) position += Offset(Measure(), position - content->AnchoredPosition());
    velocity_ = {};
    MoveContentTo(position);
}

void ScrollView::Configure(const Fields& fields) {
    fields.Read("viewport", viewport_);
    fields.Read("content", content_);
    fields.Read("horizontal", horizontal_);
    fields.Read("vertical", vertical_);
    fields.Read(
        "movement", movement_,
        {{"unrestricted", Movement::Unrestricted}, {"elastic", Movement::Elastic}, {"clamped", Movement::Clamped}});
    fields.Read("elasticity", elasticity_);
    fields.Read("inertia", inertia_);
    fields.Read("deceleration", deceleration_);
    fields.Read("wheel", wheel_step_);
    fields.Read("horizontal-bar", bars_[0]);
    fields.Read("vertical-bar", bars_[1]);
}

void ScrollView::CopyState(const Component& source) {
    // The viewport, the content and the bars are not copied here, nor is the state of a drag or of
    // coasting.
    const auto& other = static_cast<const ScrollView&>(source);
    horizontal_ = other.horizontal_;
    vertical_ = other.vertical_;
    movement_ = other.movement_;
    elasticity_ = other.elasticity_;
    inertia_ = other.inertia_;
    deceleration_ = other.deceleration_;
    wheel_step_ = other.wheel_step_;
}

void ScrollView::OnEnable() {
    ListenToBars();
    // Makes the next LateUpdate report the position even if nothing has moved.
    told_ = false;
}

void ScrollView::OnDisable() {
    StopListeningToBars();
    // Drag events that still arrive do nothing until a new OnBeginDrag.
    dragging_ = false;
    velocity_ = {};
}

void ScrollView::LateUpdate() {
    Node* content = content_.Get();
    if (!content) return;
    const float delta = Time().delta;
    const Bounds bounds = Measure();
    const Vec2 offset = Offset(bounds, {});

    if (!dragging_ && delta > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            const bool coasts = Moves(axis) && inertia_;
            // The spring goes first and takes over the axis's speed, so content that coasts past
            // an edge slows and turns back smoothly.
            if (Moves(axis) && movement_ == Movement::Elastic && offset[axis] != 0) {
                position[axis] =
                    Spring(position[axis], position[axis] + offset[axis], velocity_[axis], elasticity_, delta);
                if (std::abs(velocity_[axis]) < kRestingSpeed) velocity_[axis] = 0;
            } else if (coasts) {
                // The power makes the slowdown the same at any frame rate: at 0.25, half the speed
                // is left after half a second.
                velocity_[axis] *= std::pow(deceleration_, delta);
                if (std::abs(velocity_[axis]) < kRestingSpeed) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * delta;
            } else {
                velocity_[axis] = 0;
            }
        }
        // `bounds` dates from before the move, so the move is passed along as a delta.
        if (movement_ == Movement::Clamped) position += Offset(bounds, position - content->AnchoredPosition());
        MoveContentTo(position);
    }

    if (dragging_ && inertia_ && delta > 0) {
        // This must run before `last_position_` is updated below, or the measured speed would be
        // zero.
        const Vec2 measured = (content->AnchoredPosition() - last_position_) / delta;
        // At 0.02 seconds a frame, a fifth of the difference is taken over. The limit of 1 keeps a
        // long frame from going beyond the measured speed.
        velocity_ = Lerp(velocity_, measured, std::min(1.0F, delta * kVelocityFollowRate));
    }

    // Measured again because the content may have moved above.
    const Bounds now = Measure();
    if (!told_ || now != last_bounds_ || content->AnchoredPosition() != last_position_) {
        told_ = true;
        last_bounds_ = now;
        last_position_ = content->AnchoredPosition();
        ShowOnBars();
        on_value_changed(NormalizedPosition());
    }
}

ScrollView::Bounds ScrollView::Measure() const {
    const Node& viewport = Viewport();
    Bounds bounds{viewport.LocalRect(), {}};
    const Node* content = content_.Get();
    if (!content) return bounds;
    bounds.content = InSpaceOf(*content, viewport);
    for (int axis = 0; axis < 2; ++axis) {
        const float view_size = bounds.view.max[axis] - bounds.view.min[axis];
        const float content_size = bounds.content.max[axis] - bounds.content.min[axis];
        const float short_by = view_size - content_size;
        if (short_by <= 0) continue;
        // Content smaller than the view stays where its pivot holds it: a list pinned at the top stays at the top.
        const float pivot = content->Pivot()[axis];
        // The box grows to the view's size, so nothing counts as hidden. Content of 60 in a view
        // of 100 with its pivot at the top is extended 40 downward, and its top edge stays the one
        // that is aligned.
        bounds.content.min[axis] -= short_by * pivot;
        bounds.content.max[axis] += short_by * (1 - pivot);
    }
    return bounds;
}

// Gives the move that brings the content, once shifted by `delta`, back over the view; zero on an
// axis where no gap shows. If the view ends at 100 and the content at 80, the answer is 20.
// Measure makes the content at least as large as the view, so closing one gap does not open the
// other.
Vec2 ScrollView::Offset(const Bounds& bounds, Vec2 delta) const {
    Vec2 offset;
    if (movement_ == Movement::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!Moves(axis)) continue;
        const float min = bounds.content.min[axis] + delta[axis];
        const float max = bounds.content.max[axis] + delta[axis];
        if (min > bounds.view.min[axis]) {
            offset[axis] = bounds.view.min[axis] - min;
        } else if (max < bounds.view.max[axis]) {
            offset[axis] = bounds.view.max[axis] - max;
        }
    }
    return offset;
}

void ScrollView::MoveContentTo(Vec2 position) {
    Node* content = content_.Get();
    if (!content) return;
    Vec2 anchored = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        // Callers may pass a full position; an axis that may not move keeps its present value
        // here.
        if (Moves(axis)) anchored[axis] = position[axis];
    }
    if (anchored != content->AnchoredPosition()) content->SetAnchoredPosition(anchored);
}

void ScrollView::ShowOnBars() {
    if (!content_) return;
    const Bounds bounds = Measure();
    const Vec2 position = NormalizedPosition();
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars_[axis].Get();
        if (!bar) continue;
        const float content_size = bounds.content.max[axis] - bounds.content.min[axis];
        const float view_size = bounds.view.max[axis] - bounds.view.min[axis];
        // A view of 100 over content of 400 gives a handle size of 0.25; empty content fills the
        // bar.
        bar->SetSize(content_size > 0 ? std::clamp(view_size / content_size, 0.0F, 1.0F) : 1);
        // With a notification, the bar's listener would call SetNormalized and stop the coasting
        // that is being shown. The clamp is for content pulled past an edge, whose position lies
        // outside 0 to 1.
        bar->SetValueWithoutNotify(std::clamp(position[axis], 0.0F, 1.0F));
    }
}

void ScrollView::StopListeningToBars() {
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars_[axis].Get();
        if (bar && bar_listeners_[axis]) bar->on_value_changed.Remove(bar_listeners_[axis]);
        // Zero marks an axis without a listener, and is set even if the bar is gone, so
        // ListenToBars can add a new one.
        bar_listeners_[axis] = 0;
    }
}

void ScrollView::ListenToBars() {
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars_[axis].Get();
        if (!bar) continue;
        // Keeps a second call from adding another listener to the same bar.
        if (bar_listeners_[axis]) continue;
        bar_listeners_[axis] =
            bar->on_value_changed.Add([this, axis](float value) { SetNormalized(axis, value); }, this);
    }
}

}  // namespace engine
