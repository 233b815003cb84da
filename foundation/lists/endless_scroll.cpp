/*
 * Shows a long list through a small pool of views that are bound again to other items as the
 * content scrolls. InitData measures the items, builds the pool and binds the first items; after
 * that Update moves the window by at most one item a call. Item k sits in slot k modulo the pool
 * size, and a view's name holds its item's number, which Recycle and UpdateVisible read back.
 * Scroll changes drive the pull labels and set the flags that OnDrop turns into one OnPull call.
 * Type selects the axis for all of this.
 */
#include "foundation/lists/endless_scroll.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/base/clock.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/text/typeface.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "foundation/lists/rect_sizes.h"
#include "foundation/text/number_text.h"

namespace {

const engine::ComponentType<EndlessScroll> kType("EndlessScroll");

// Added to the number of average items that fit the container, so that views lie ready beyond the
// visible edge.
constexpr int kSpareViews = 4;
constexpr int kLabelFontSize = 24;
/// How far the first view may drift past its place before the list is laid out afresh.
constexpr float kDriftLimit = 10;
constexpr float kStepDivisor = 1.25F;
constexpr float kMoveClockRate = 4;

// Needs an item of 0 or more and a pool that is not empty.
int Slot(int item, int pool) {
    return item % pool;
}

bool IsVertical(EndlessScroll::ScrollType axis) {
    return axis == EndlessScroll::ScrollType::Vertical;
}

int AxisIndex(EndlessScroll::ScrollType axis) {
    return IsVertical(axis) ? 1 : 0;
}

}  // namespace

void EndlessScroll::Configure(const engine::Fields& fields) {
    engine::Handle<engine::Node> item_template;
    fields.Read("template", item_template);
    // An empty handle leaves a template that was set before in place.
    if (item_template) ItemTemplate = item_template;
    fields.Read("type", Type, {{"vertical", ScrollType::Vertical}, {"horizontal", ScrollType::Horizontal}});
    fields.Read("top-padding", TopPadding);
    fields.Read("bottom-padding", BottomPadding);
    fields.Read("left-padding", LeftPadding);
    fields.Read("right-padding", RightPadding);
    fields.Read("spacing", ItemSpacing);
    fields.Read("pull-top", IsPullTop);
    fields.Read("pull-bottom", IsPullBottom);
    fields.Read("pull-left", IsPullLeft);
    fields.Read("pull-right", IsPullRight);
    fields.Read("top-pull", TopPullLabel);
    fields.Read("top-release", TopReleaseLabel);
    fields.Read("bottom-pull", BottomPullLabel);
    fields.Read("bottom-release", BottomReleaseLabel);
    fields.Read("left-pull", LeftPullLabel);
    fields.Read("left-release", LeftReleaseLabel);
    fields.Read("right-pull", RightPullLabel);
    fields.Read("right-release", RightReleaseLabel);
    fields.Read("pull-value", PullValue);
    fields.Read("label-offset", LabelOffset);
}

void EndlessScroll::Init() {
    // Later calls return here, so the scroll listener and the labels are made only once. The
    // container's size and the axis of the labels are therefore those of the first call, and Type
    // has to be set before it.
    if (std::exchange(init, true)) return;
    _container = GetNode().LocalRect();
    _scroll = GetNode().Get<engine::ScrollView>();
    _scroll->on_value_changed.Add([this](engine::Vec2 position) { OnScrollChange(position); }, this);
    _content = _scroll->Viewport().Child(0);
    CreateLabels();
}

void EndlessScroll::AssignDefaultFont() {
    LabelsFont = engine::text::Typeface::Default();
    for (const auto& label : {TopLabel, BottomLabel, LeftLabel, RightLabel}) {
        // CreateLabels makes the pair for one axis only, so the other two handles can be empty.
        if (label) label->SetTypeface(LabelsFont);
    }
}

engine::Text* EndlessScroll::LeadingLabel() const {
    return (Type == ScrollType::Vertical ? TopLabel : LeftLabel).Get();
}

engine::Text* EndlessScroll::TrailingLabel() const {
    return (Type == ScrollType::Vertical ? BottomLabel : RightLabel).Get();
}

void EndlessScroll::CreateLabels() {
    CreateLabelsOn(Type);
}

void EndlessScroll::CreateLabelsOn(ScrollType axis) {
    if (IsVertical(axis)) {
        TopLabel = CreateLabel(axis, "TopLabel", true);
        BottomLabel = CreateLabel(axis, "BottomLabel", false);
    } else {
        LeftLabel = CreateLabel(axis, "LeftLabel", true);
        RightLabel = CreateLabel(axis, "RightLabel", false);
    }
}

// Makes a hidden label at one edge of the viewport, stretched across the other axis;
// ScrollChangeOn shows it during a pull. A LabelOffset of 40 gives 40 units at the top or bottom
// and 80 at the left or right.
engine::Handle<engine::Text> EndlessScroll::CreateLabel(ScrollType axis, const std::string& name, bool leading) {
    const bool vertical = IsVertical(axis);
    engine::Node& node = _scroll->Viewport().AddChild(name);
    auto& text = node.AddComponent<engine::Text>();
    text.SetTypeface(LabelsFont);
    text.SetFontSize(kLabelFontSize);
    text.SetAlignment(engine::Text::HAlign::Center, engine::Text::VAlign::Middle);
    text.SetText(vertical ? (leading ? TopPullLabel : BottomPullLabel) : (leading ? LeftPullLabel : RightPullLabel));
    const float offset = LabelOffset;
    engine::Placement placement;
    if (vertical && leading) {
        placement = {.anchor_min = {0, 1}, .anchor_max = {1, 1}, .pivot = {0.5F, 1}};
    } else if (vertical) {
        placement = {.anchor_min = {0, 0}, .anchor_max = {1, 0}, .pivot = {0.5F, 0}};
    } else if (leading) {
        placement = {.anchor_min = {0, 0}, .anchor_max = {0, 1}, .pivot = {0, 0.5F}};
    } else {
        placement = {.anchor_min = {1, 0}, .anchor_max = {1, 1}, .pivot = {1, 0.5F}};
    }
    node.SetPlacement(placement);
    if (vertical && leading) node.SetOffsets({0, -offset}, {0, 0});
    if (vertical && !leading) node.SetOffsets({0, 0}, {0, offset});
    if (!vertical && leading) node.SetOffsets({-2 * offset, 0}, {0, 0});
    if (!vertical && !leading) node.SetOffsets({0, 0}, {2 * offset, 0});
    node.SetActive(false);
    return text;
}

std::vector<int>& EndlessScroll::Sizes(ScrollType axis) {
    return IsVertical(axis) ? _heights : _widths;
}

// The distance scrolled from the start of the list, growing towards its end on both axes. Content
// moves up as a vertical list advances but left as a horizontal one does, hence the minus sign.
// SetOffset is the inverse and leaves the other axis alone.
float EndlessScroll::Offset(ScrollType axis) const {
    const engine::Vec2 position = _content->AnchoredPosition();
    return IsVertical(axis) ? position.y : -position.x;
}

void EndlessScroll::SetOffset(ScrollType axis, float offset) {
    engine::Vec2 position = _content->AnchoredPosition();
    position[AxisIndex(axis)] = IsVertical(axis) ? offset : -offset;
    _content->SetAnchoredPosition(position);
}

float EndlessScroll::ContainerLength(ScrollType axis) const {
    return IsVertical(axis) ? _container.Height() : _container.Width();
}

void EndlessScroll::SetContentLength(ScrollType axis, float length) {
    if (IsVertical(axis)) {
        RectTransformExtensions::SetHeight(*_content, length);
    } else {
        RectTransformExtensions::SetWidth(*_content, length);
    }
}

float EndlessScroll::CalcSizesPositions(int count) {
    return CalcSizesPositionsOn(Type, count);
}

// Fills the sizes and _positions that placing and scrolling index by item, and returns the
// content's length. With a top padding of 10, a spacing of 5 and heights of 100 and 50, the items
// lie at -10 and -115; a bottom padding of 20 makes the length 185. Vertical positions are
// negative because y grows upwards. _positions serves both axes, so it holds those of the last
// call only.
float EndlessScroll::CalcSizesPositionsOn(ScrollType axis, int count) {
    const bool vertical = IsVertical(axis);
    const auto& size_of = vertical ? OnHeight : OnWidth;
    const int leading = vertical ? TopPadding : LeftPadding;
    const int trailing = vertical ? BottomPadding : RightPadding;
    std::vector<int>& sizes = Sizes(axis);
    sizes.clear();
    _positions.clear();
    float sum = 0;
    for (int k = 0; k < count; ++k) {
        // Without a size callback every item counts as 0 long, and CreateViewsOn then builds no
        // pool.
        sizes.push_back(size_of ? size_of(k) : 0);
        const float position = static_cast<float>(leading + k * ItemSpacing) + sum;
        _positions.push_back(vertical ? -position : position);
        sum += static_cast<float>(sizes.back());
    }
    return sum + static_cast<float>(leading + trailing + (count > 0 ? ItemSpacing * (count - 1) : 0));
}

void EndlessScroll::CreateViews() {
    CreateViewsOn(Type);
}

// Needs the sizes from CalcSizesPositionsOn. An existing pool is kept even when the sizes have
// changed since; Clear has to empty it before another one can be built.
void EndlessScroll::CreateViewsOn(ScrollType axis) {
    const std::vector<int>& sizes = Sizes(axis);
    if (!_views.empty() || !ItemTemplate || sizes.empty()) return;
    const int average = std::accumulate(sizes.begin(), sizes.end(), 0) / static_cast<int>(sizes.size());
    // Items of less than a unit tell nothing of how many fit: the pool waits for data that does.
    if (average < 1) return;
    // A container of 1000 with items averaging 120 holds 8.33 of them, rounded to 8, so the pool
    // gets 12 views.
    const int pool =
        static_cast<int>(std::nearbyint(ContainerLength(axis) / static_cast<float>(average))) + kSpareViews;
    for (int i = 0; i < pool; ++i) {
        engine::Node& view = engine::Instantiate(*ItemTemplate, *_content);
        view.SetScale(1);
        // Anchor and pivot both lie on the edge where the list starts, so that an entry of
        // _positions can be used directly as the anchored position.
        view.SetPlacement(IsVertical(axis)
                              ? engine::Placement{.anchor_min = {0, 1}, .anchor_max = {1, 1}, .pivot = {0.5F, 1}}
                              : engine::Placement{.anchor_min = {0, 0}, .anchor_max = {0, 1}, .pivot = {0, 0.5F}});
        _views.emplace_back(view);
    }
}

// Changes only the scroll axis; across it, the anchors stretch the view with the content. The item
// must be within the range last measured.
void EndlessScroll::Place(ScrollType axis, engine::Node& view, int item) {
    const int index = AxisIndex(axis);
    engine::Vec2 position = view.AnchoredPosition();
    position[index] = _positions[item];
    view.SetAnchoredPosition(position);
    engine::Vec2 size = view.SizeDelta();
    size[index] = static_cast<float>(Sizes(axis)[item]);
    view.SetSizeDelta(size);
}

void EndlessScroll::Bind(ScrollType axis, int slot, int item) {
    engine::Node& view = *_views[slot];
    Place(axis, view, item);
    // The number in the name is the only record of which item a view shows.
    view.SetName(std::to_string(item));
    OnFill(item, view);
}

void EndlessScroll::InitData(int count) {
    InitOn(Type, count);
}

// Lays the list out from item 0 and scrolls back to the start. The sizes come first, because the
// pool's size is derived from them. Views beyond `count` are hidden and stay unbound.
void EndlessScroll::InitOn(ScrollType axis, int count) {
    Init();
    const float length = CalcSizesPositionsOn(axis, count);
    CreateViewsOn(axis);
    _previousPosition = 0;
    _count = count;
    SetContentLength(axis, length);
    SetOffset(axis, 0);
    for (int i = 0; i < PoolSize(); ++i) {
        engine::Node& view = *_views[i];
        view.SetActive(i < count);
        if (i >= count) continue;
        engine::Vec2 position;
        position[AxisIndex(axis)] = _positions[i];
        view.SetAnchoredPosition(position);
        Bind(axis, i, i);
    }
}

void EndlessScroll::Update() {
    UpdateOn(Type);
}

// _previousPosition is the first item of the window. Each call compares the scrolled distance with
// that item's far end and shifts the window by one item or not at all, binding at most one view
// unless the list is laid out afresh.
void EndlessScroll::UpdateOn(ScrollType axis) {
    if (_count == 0 || _views.empty()) return;
    const bool vertical = IsVertical(axis);
    const int index = AxisIndex(axis);
    const std::vector<int>& sizes = Sizes(axis);
    const int pool = PoolSize();
    const float scrolled = Offset(axis) - static_cast<float>(ItemSpacing);
    const float first_place = _views[0] ? _views[0]->AnchoredPosition()[index] : _positions[0];
    // At the start of the list slot 0 has to show item 0. If its view lies well past that place,
    // it still holds a later item, such as item 12 in a pool of 12, and InitOn puts everything
    // back.
    const bool drifted =
        vertical ? first_place < _positions[0] - kDriftLimit : first_place > _positions[0] + kDriftLimit;
    if (scrolled <= 0 && drifted) return InitOn(axis, _count);
    if (scrolled < 0 || _previousPosition < 0 || _previousPosition >= static_cast<int>(_positions.size())) return;

    // The far end of the window's first item, measured from the list's start: a position of -115
    // and a size of 50 give 165.
    const float reach = std::abs(_positions[_previousPosition]) + static_cast<float>(sizes[_previousPosition]);
    int next = scrolled > reach ? _previousPosition + 1 : _previousPosition - 1;
    const float divisor = std::trunc(_positions[0] + static_cast<float>(sizes[0]));
    // A first item exactly as high as the top padding gives 0 here, which must not reach the
    // division.
    if (divisor == 0) return;
    // Counts in units of the first item, at 1.8 times the scrolled distance. With a top padding of
    // 10 and a first height of 100 the divisor is 90, so 200 scrolled gives 360 / 90 = 4.
    const int step = static_cast<int>((scrolled + scrolled / kStepDivisor) / divisor);
    // Only a change of step may shift the window. Right after a shift forward the same offset lies
    // short of the new first item's end, and without this test the next call would shift back.
    if (step == _saveStepPosition) return;
    _saveStepPosition = step;
    if (next < 0 || next == _previousPosition || _scroll->Velocity()[index] == 0) return;

    if (next > _previousPosition) {
        next = _previousPosition + 1;
        const int item = next + pool - 1;
        // The window also advances when no item is left to bind at the end; otherwise the way back
        // would start from the wrong item.
        _previousPosition = next;
        if (item >= _count) return;
        // The view of the item that left at the front takes the one entering at the back. In a
        // pool of 12, moving to 1 binds item 12 to slot 0, and moving to 12 binds item 23 to slot
        // 11.
        Bind(axis, next % pool == 0 ? pool - 1 : (next - 1) % pool, item);
    } else {
        next = _previousPosition - 1;
        // Going back, the view comes from the far end: with a pool of 12 and the window at 5, item
        // 4 takes slot 4 from item 16.
        Bind(axis, Slot(next, pool), next);
        _previousPosition = next;
    }
}

void EndlessScroll::ApplyDataTo(int count, int newCount, Direction direction) {
    ApplyDataToOn(Type, count, newCount, direction);
}

// Takes over data that grew at one end while keeping the old items in sight. `count` is the new
// total and `newCount` the number added, which must not exceed it. When the pool can hold the
// whole list, it is simply laid out from the start.
void EndlessScroll::ApplyDataToOn(ScrollType axis, int count, int newCount, Direction direction) {
    Init();
    _count = count;
    if (PoolSize() >= count) return InitOn(axis, count);

    const float length = CalcSizesPositionsOn(axis, count);
    const std::vector<int>& sizes = Sizes(axis);
    SetContentLength(axis, length);
    const auto span = [&](int from, int to) {
        float sum = 0;
        for (int k = std::max(from, 0); k < to; ++k) sum += static_cast<float>(sizes[k] + ItemSpacing);
        return sum;
    };
    if (direction == (IsVertical(axis) ? Direction::Top : Direction::Left)) {
        // Ten new items of 100 with a spacing of 5 move the content on by 1050, which puts the old
        // first item back where it was. That item's number is now newCount.
        SetOffset(axis, span(0, newCount));
        _previousPosition = newCount;
    } else {
        // Puts the viewport's end where the old list ended. With 30 items of 100, 10 of them new,
        // no padding or spacing and a container of 1000, the offset is 3000 - 1000 - 1000 = 1000,
        // which shows items 10 to 19.
        SetOffset(axis, length - span(count - newCount, count) - ContainerLength(axis));
    }

    const float scrolled = Offset(axis) - static_cast<float>(ItemSpacing);
    // The window's start may come from an earlier, longer list, or equal `count` when every item
    // is new.
    const int previous = std::clamp(_previousPosition, 0, count - 1);
    int n =
        scrolled > std::abs(_positions[previous]) + static_cast<float>(sizes[previous]) ? previous + 1 : previous - 1;
    if (n < 0) {
        _previousPosition = 0;
        n = 1;
    }
    // Never bind a view past the last item.
    for (int bound = 0; bound < PoolSize() && n < _count; ++bound, ++n) {
        // As many consecutive items as there are views fall into different slots, so no view is
        // bound twice.
        const int slot = Slot(n, PoolSize());
        _views[slot]->SetActive(true);
        Bind(axis, slot, n);
    }
}

void EndlessScroll::MoveDataTo(int index, float length) {
    MoveDataToOn(Type, index, length);
}

// Binds the pool again from item `index` on. Sizes and positions must already be measured for the
// present _count, as Recycle does before it calls this.
void EndlessScroll::MoveDataToOn(ScrollType axis, int index, float length) {
    SetContentLength(axis, length);
    int item = index;
    for (int turn = 0; turn < PoolSize(); ++turn) {
        const int slot = Slot(item, PoolSize());
        engine::Node& view = *_views[slot];
        view.SetName(std::to_string(item));
        if (item < _count) {
            view.SetActive(true);
            OnFill(item, view);
            Place(axis, view, item);
            ++item;
        } else {
            // `item` no longer advances here, so all remaining turns fall on the slot after the
            // last item. When Recycle takes a list that fits the pool from 11 items to 10, that is
            // slot 10, the one view no longer needed.
            view.SetActive(false);
        }
    }
}

// The size callbacks are asked again for the shortened numbering, and OnFill follows it too, so
// the caller's data must have lost the item before this call.
void EndlessScroll::Recycle(int index) {
    _count = std::max(_count - 1, 0);
    const float length = CalcSizesPositions(_count);
    // Bound again from the first item the pool shows, whether or not it shows the removed one: the items above that
    // keep their views, and every item after it moves up one place, also when it was removed out of sight above them.
    // A window that would now run past the end starts earlier, so that no view is left blank above it.
    std::optional<int> first;
    int last = -1;
    for (const auto& view : _views) {
        if (!view || !view->ActiveSelf()) continue;
        const auto item = UtilsExtend::TryParseNumber<int32_t>(view->Name());
        if (!item) continue;
        if (!first || *item < *first) first = *item;
        last = std::max(last, *item);
    }
    // Out of sight below, it moves nothing that is shown; the list is only shorter.
    if (!first || index > last) return SetContentLength(Type, length);
    // With 12 views showing items 8 to 19, removing one leaves 19 items; the window then starts at
    // 19 - 12 = 7 and ends at item 18.
    MoveDataTo(std::clamp(*first, 0, std::max(_count - PoolSize(), 0)), length);
}

// Hides the views but keeps the pool for the next InitData or ApplyDataTo. The count of 0 also
// makes UpdateOn return at once.
void EndlessScroll::RecycleAll() {
    _count = 0;
    for (const auto& view : _views) {
        if (view) view->SetActive(false);
    }
}

// Fills the shown views again in place, for data whose content changed. Nothing is measured or
// moved, so items whose sizes changed need a new layout.
void EndlessScroll::UpdateVisible() {
    for (int i = 0; i < PoolSize(); ++i) {
        engine::Node& view = *_views[i];
        // A view of a new pool bears its template's name, and one that showed an item since removed keeps its number.
        const std::optional<int> item = i < _count ? UtilsExtend::TryParseNumber<int32_t>(view.Name()) : std::nullopt;
        const bool shows = item && *item >= 0 && *item < _count;
        view.SetActive(shows);
        if (shows) OnFill(*item, view);
    }
}

// Unlike RecycleAll this destroys the views, so the next CreateViews can build a pool of another
// size.
void EndlessScroll::Clear() {
    for (const auto& view : _views) {
        if (view) view->Destroy();
    }
    _views.clear();
    _count = 0;
}

// The new pool is built from the sizes measured last, which Clear does not touch. Its views are
// bound to no item until InitData or ApplyDataTo runs.
void EndlessScroll::RefreshViews() {
    Clear();
    CreateViews();
}

void EndlessScroll::OnScrollChange(engine::Vec2 /*position*/) {
    ScrollChangeOn(Type);
}

void EndlessScroll::ScrollChangeOn(ScrollType axis) {
    const bool vertical = IsVertical(axis);
    bool& can_load_lead = vertical ? _isCanLoadUp : _isCanLoadLeft;
    bool& can_load_trail = vertical ? _isCanLoadDown : _isCanLoadRight;
    // The flags hold for the latest scroll position only: pulling back below the limit before
    // letting go cancels the load.
    can_load_lead = can_load_trail = false;
    engine::Text* lead_label = (vertical ? TopLabel : LeftLabel).Get();
    engine::Text* trail_label = (vertical ? BottomLabel : RightLabel).Get();
    if (_views.empty() || !lead_label || !trail_label) return;
    const int index = AxisIndex(axis);
    const float along = _content->AnchoredPosition()[index];
    const float normalized = _scroll->NormalizedPosition()[index];
    float behind = along;
    // Within the list the position is remembered and counts as no pull. Beyond the trailing end
    // only the distance from the remembered position counts: 2000 remembered and 2060 now give 60.
    if (normalized != 1 && normalized != 0) {
        if (vertical ? normalized < 0 : normalized > 1) {
            behind = along - _previousScrollPosition;
        } else {
            _previousScrollPosition = along;
            behind = 0;
        }
    }
    // Vertically the content is pulled down past its top, or up past its bottom; across, right past its left edge
    // or left past its right one.
    const float lead_pull = vertical ? -along : along;
    const float trail_pull = vertical ? behind : -behind;
    const auto show = [&](engine::Text& label, float pull, bool allowed, const std::string& pull_text,
                          const std::string& release_text, bool& can_load) {
        // With a LabelOffset of 40 and a PullValue of 1.5, a pull of 50 shows the pull text, and
        // one above 60 shows the release text and arms the load.
        if (!(pull > LabelOffset && allowed)) return label.GetNode().SetActive(false);
        label.GetNode().SetActive(true);
        label.SetText(pull_text);
        if (pull > LabelOffset * PullValue) {
            label.SetText(release_text);
            can_load = true;
        }
    };
    show(*lead_label, lead_pull, vertical ? IsPullTop : IsPullLeft, vertical ? TopPullLabel : LeftPullLabel,
         vertical ? TopReleaseLabel : LeftReleaseLabel, can_load_lead);
    show(*trail_label, trail_pull, vertical ? IsPullBottom : IsPullRight, vertical ? BottomPullLabel : RightPullLabel,
         vertical ? BottomReleaseLabel : RightReleaseLabel, can_load_trail);
}

void EndlessScroll::OnDrop(const engine::PointerEvent& /*event*/) {
    DropOn(Type);
}

// Reports at most one pull, the leading one first. Clearing both flags afterwards keeps a second
// drop from loading again without a new pull.
void EndlessScroll::DropOn(ScrollType axis) {
    const bool vertical = IsVertical(axis);
    bool& can_load_lead = vertical ? _isCanLoadUp : _isCanLoadLeft;
    bool& can_load_trail = vertical ? _isCanLoadDown : _isCanLoadRight;
    if (can_load_lead) {
        OnPull(vertical ? Direction::Top : Direction::Left);
    } else if (can_load_trail) {
        OnPull(vertical ? Direction::Bottom : Direction::Right);
    }
    can_load_lead = can_load_trail = false;
}

void EndlessScroll::MoveToSide(Direction direction) {
    const double now = engine::TheClock().Seconds();
    // The clock runs in seconds and the limit is compared in milliseconds. A call that comes too
    // soon is ignored and does not prolong the wait.
    if ((now - _lastMoveTime) * 1000 < UPDATE_TIME_DIFF) return;
    _lastMoveTime = now;
    StartRoutine(MoveTo(direction));
}

engine::Routine EndlessScroll::MoveTo(Direction direction) {
    float speed = SCROLL_SPEED;
    float timer = 0;
    const int axis = AxisIndex(Type);
    const float start = _scroll->NormalizedPosition()[axis];
    // Bottom and left lie at a normalized position of 0, top and right at 1.
    const float end = direction == (axis == 1 ? Direction::Bottom : Direction::Left) ? 0.0F : 1.0F;
    const auto velocity = [&](float value) {
        if (axis == 1) return engine::Vec2{0, direction == Direction::Top ? -value : value};
        return engine::Vec2{direction == Direction::Left ? value : -value, 0};
    };
    // At a rate of 4 a second the timer passes 1 after about a quarter of a second. Frames of 0.1
    // seconds place the list at 0, 40 and 80 percent of the way, and the loop ends at 1.2.
    while (timer <= 1) {
        speed = engine::Lerp(speed, 0.0F, timer);
        engine::Vec2 normalized = _scroll->NormalizedPosition();
        normalized[axis] = engine::Lerp(start, end, timer);
        _scroll->SetNormalizedPosition(normalized);
        // UpdateOn shifts its window only while the velocity along the axis is not 0, so setting
        // the position alone would not bring in new items.
        _scroll->SetVelocity(velocity(speed));
        timer += kMoveClockRate * engine::Time().delta;
        co_await engine::NextFrame();
    }
    // The loop can end short of the goal, as above; the full speed set here points the list
    // onwards in the same direction.
    _scroll->SetVelocity(velocity(SCROLL_SPEED));
}
