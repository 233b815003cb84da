#include "foundation/lists/endless_scroll.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/base/clock.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "foundation/lists/rect_sizes.h"

namespace {

const engine::ComponentType<EndlessScroll> kType("EndlessScroll");

constexpr int kSpareViews = 4;
constexpr int kLabelFontSize = 24;
/// How far the first view may drift past its place before the list is laid out afresh.
constexpr float kDriftLimit = 10;
constexpr float kStepDivisor = 1.25F;
constexpr float kMoveClockRate = 4;

int Slot(int item, int pool) {
    return item % pool;
}

}  // namespace

void EndlessScroll::Configure(const engine::Fields& fields) {
    fields.Read("template", ItemTemplate);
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
    if (std::exchange(init, true)) return;
    _container = GetNode().LocalRect();
    _scroll = GetNode().Get<engine::ScrollView>();
    _scroll->on_value_changed.Add([this](engine::Vec2) { OnScrollChange(); }, this);
    _content = _scroll->Viewport().Child(0);
    leading_ = CreateLabel(Vertical() ? "TopLabel" : "LeftLabel", true);
    trailing_ = CreateLabel(Vertical() ? "BottomLabel" : "RightLabel", false);
}

engine::Handle<engine::Text> EndlessScroll::CreateLabel(const std::string& name, bool leading) {
    engine::Node& node = _scroll->Viewport().AddChild(name);
    auto& text = node.AddComponent<engine::Text>();
    text.SetFontSize(kLabelFontSize);
    text.SetAlignment(engine::Text::HAlign::Center, engine::Text::VAlign::Middle);
    text.SetText(Vertical() ? (leading ? TopPullLabel : BottomPullLabel) : (leading ? LeftPullLabel : RightPullLabel));
    const float offset = LabelOffset;
    engine::Placement placement;
    if (Vertical() && leading) {
        placement = {.anchor_min = {0, 1}, .anchor_max = {1, 1}, .pivot = {0.5F, 1}};
    } else if (Vertical()) {
        placement = {.anchor_min = {0, 0}, .anchor_max = {1, 0}, .pivot = {0.5F, 0}};
    } else if (leading) {
        placement = {.anchor_min = {0, 0}, .anchor_max = {0, 1}, .pivot = {0, 0.5F}};
    } else {
        placement = {.anchor_min = {1, 0}, .anchor_max = {1, 1}, .pivot = {1, 0.5F}};
    }
    node.SetPlacement(placement);
    if (Vertical() && leading) node.SetOffsets({0, -offset}, {0, 0});
    if (Vertical() && !leading) node.SetOffsets({0, 0}, {0, offset});
    if (!Vertical() && leading) node.SetOffsets({-2 * offset, 0}, {0, 0});
    if (!Vertical() && !leading) node.SetOffsets({0, 0}, {2 * offset, 0});
    node.SetActive(false);
    return text;
}

float EndlessScroll::Offset() const {
    const engine::Vec2 position = _content->AnchoredPosition();
    return Vertical() ? position.y : -position.x;
}

void EndlessScroll::SetOffset(float offset) {
    engine::Vec2 position = _content->AnchoredPosition();
    position[Axis()] = Vertical() ? offset : -offset;
    _content->SetAnchoredPosition(position);
}

void EndlessScroll::SetContentLength(float length) {
    if (Vertical()) {
        RectTransformExtensions::SetHeight(*_content, length);
    } else {
        RectTransformExtensions::SetWidth(*_content, length);
    }
}

float EndlessScroll::CalcSizesPositions(int count) {
    const auto& size_of = Vertical() ? OnHeight : OnWidth;
    const int leading = Vertical() ? TopPadding : LeftPadding;
    const int trailing = Vertical() ? BottomPadding : RightPadding;
    _sizes.clear();
    _positions.clear();
    float sum = 0;
    for (int k = 0; k < count; ++k) {
        _sizes.push_back(size_of ? size_of(k) : 0);
        const float position = static_cast<float>(leading + k * ItemSpacing) + sum;
        _positions.push_back(Vertical() ? -position : position);
        sum += static_cast<float>(_sizes.back());
    }
    return sum + static_cast<float>(leading + trailing + (count > 0 ? ItemSpacing * (count - 1) : 0));
}

void EndlessScroll::CreateViews() {
    if (!_views.empty() || !ItemTemplate || _sizes.empty()) return;
    const int average = std::accumulate(_sizes.begin(), _sizes.end(), 0) / static_cast<int>(_sizes.size());
    // Items of less than a unit tell nothing of how many fit: the pool waits for data that does.
    if (average < 1) return;
    const int pool = static_cast<int>(std::nearbyint(ContainerLength() / static_cast<float>(average))) + kSpareViews;
    for (int i = 0; i < pool; ++i) {
        engine::Node& view = engine::Instantiate(*ItemTemplate, *_content);
        view.SetScale(1);
        view.SetPlacement(Vertical()
                              ? engine::Placement{.anchor_min = {0, 1}, .anchor_max = {1, 1}, .pivot = {0.5F, 1}}
                              : engine::Placement{.anchor_min = {0, 0}, .anchor_max = {0, 1}, .pivot = {0, 0.5F}});
        _views.emplace_back(view);
    }
}

void EndlessScroll::Place(engine::Node& view, int item) {
    engine::Vec2 position = view.AnchoredPosition();
    position[Axis()] = _positions[item];
    view.SetAnchoredPosition(position);
    engine::Vec2 size = view.SizeDelta();
    size[Axis()] = static_cast<float>(_sizes[item]);
    view.SetSizeDelta(size);
}

void EndlessScroll::Bind(int slot, int item) {
    engine::Node& view = *_views[slot];
    Place(view, item);
    view.SetName(std::to_string(item));
    OnFill(item, view);
}

void EndlessScroll::InitData(int count) {
    Init();
    const float length = CalcSizesPositions(count);
    CreateViews();
    _previousPosition = 0;
    _count = count;
    SetContentLength(length);
    SetOffset(0);
    for (int i = 0; i < PoolSize(); ++i) {
        engine::Node& view = *_views[i];
        view.SetActive(i < count);
        if (i >= count) continue;
        engine::Vec2 position;
        position[Axis()] = _positions[i];
        view.SetAnchoredPosition(position);
        Bind(i, i);
    }
}

void EndlessScroll::Update() {
    if (_count == 0 || _views.empty()) return;
    const int pool = PoolSize();
    const float scrolled = Offset() - static_cast<float>(ItemSpacing);
    const float first_place = _views[0] ? _views[0]->AnchoredPosition()[Axis()] : _positions[0];
    const bool drifted =
        Vertical() ? first_place < _positions[0] - kDriftLimit : first_place > _positions[0] + kDriftLimit;
    if (scrolled <= 0 && drifted) return InitData(_count);
    if (scrolled < 0 || _previousPosition < 0 || _previousPosition >= static_cast<int>(_positions.size())) return;

    const float reach = std::abs(_positions[_previousPosition]) + static_cast<float>(_sizes[_previousPosition]);
    int next = scrolled > reach ? _previousPosition + 1 : _previousPosition - 1;
    const float divisor = std::trunc(_positions[0] + static_cast<float>(_sizes[0]));
    if (divisor == 0) return;
    const int step = static_cast<int>((scrolled + scrolled / kStepDivisor) / divisor);
    if (step == _saveStepPosition) return;
    _saveStepPosition = step;
    if (next < 0 || next == _previousPosition || _scroll->Velocity()[Axis()] == 0) return;

    if (next > _previousPosition) {
        next = _previousPosition + 1;
        const int item = next + pool - 1;
        _previousPosition = next;
        if (item >= _count) return;
        Bind(next % pool == 0 ? pool - 1 : (next - 1) % pool, item);
    } else {
        next = _previousPosition - 1;
        Bind(Slot(next, pool), next);
        _previousPosition = next;
    }
}

void EndlessScroll::ApplyDataTo(int count, int newCount, Direction direction) {
    Init();
    _count = count;
    if (PoolSize() >= count) return InitData(count);

    const float length = CalcSizesPositions(count);
    SetContentLength(length);
    const auto span = [&](int from, int to) {
        float sum = 0;
        for (int k = std::max(from, 0); k < to; ++k) sum += static_cast<float>(_sizes[k] + ItemSpacing);
        return sum;
    };
    if (direction == (Vertical() ? Direction::Top : Direction::Left)) {
        SetOffset(span(0, newCount));
        _previousPosition = newCount;
    } else {
        SetOffset(length - span(count - newCount, count) - ContainerLength());
    }

    const float scrolled = Offset() - static_cast<float>(ItemSpacing);
    const int previous = std::clamp(_previousPosition, 0, count - 1);
    int n =
        scrolled > std::abs(_positions[previous]) + static_cast<float>(_sizes[previous]) ? previous + 1 : previous - 1;
    if (n < 0) {
        _previousPosition = 0;
        n = 1;
    }
    // Never bind a view past the last item.
    for (int bound = 0; bound < PoolSize() && n < _count; ++bound, ++n) {
        const int slot = Slot(n, PoolSize());
        _views[slot]->SetActive(true);
        Bind(slot, n);
    }
}

void EndlessScroll::MoveDataTo(int index, float length) {
    SetContentLength(length);
    int item = index;
    for (int turn = 0; turn < PoolSize(); ++turn) {
        const int slot = Slot(item, PoolSize());
        engine::Node& view = *_views[slot];
        view.SetName(std::to_string(item));
        if (item < _count) {
            view.SetActive(true);
            OnFill(item, view);
            Place(view, item);
            ++item;
        } else {
            view.SetActive(false);
        }
    }
}

void EndlessScroll::Recycle(int index) {
    _count = std::max(_count - 1, 0);
    const float length = CalcSizesPositions(_count);
    const std::string name = std::to_string(index);
    const auto found = std::ranges::find_if(_views, [&](const auto& view) { return view && view->Name() == name; });
    if (found == _views.end()) return;
    (*found)->SetActive(false);
    MoveDataTo(index, length);
}

void EndlessScroll::RecycleAll() {
    _count = 0;
    for (const auto& view : _views) {
        if (view) view->SetActive(false);
    }
}

void EndlessScroll::UpdateVisible() {
    for (int i = 0; i < PoolSize(); ++i) {
        engine::Node& view = *_views[i];
        view.SetActive(i < _count);
        if (i < _count) OnFill(std::stoi(view.Name()), view);
    }
}

void EndlessScroll::Clear() {
    for (const auto& view : _views) {
        if (view) view->Destroy();
    }
    _views.clear();
    _count = 0;
}

void EndlessScroll::RefreshViews() {
    Clear();
    CreateViews();
}

void EndlessScroll::OnScrollChange() {
    _isCanLoadLeading = _isCanLoadTrailing = false;
    if (_views.empty() || !leading_ || !trailing_) return;
    const float along = _content->AnchoredPosition()[Axis()];
    const float normalized = _scroll->NormalizedPosition()[Axis()];
    float behind = along;
    if (normalized != 1 && normalized != 0) {
        if (Vertical() ? normalized < 0 : normalized > 1) {
            behind = along - _previousScrollPosition;
        } else {
            _previousScrollPosition = along;
            behind = 0;
        }
    }
    // Vertically the content is pulled down past its top, or up past its bottom; across, right past its left edge
    // or left past its right one.
    const float lead_pull = Vertical() ? -along : along;
    const float trail_pull = Vertical() ? behind : -behind;
    const bool lead_allowed = Vertical() ? IsPullTop : IsPullLeft;
    const bool trail_allowed = Vertical() ? IsPullBottom : IsPullRight;
    const auto show = [&](engine::Text& label, float pull, bool allowed, const std::string& pull_text,
                          const std::string& release_text, bool& can_load) {
        if (!(pull > LabelOffset && allowed)) return label.GetNode().SetActive(false);
        label.GetNode().SetActive(true);
        label.SetText(pull_text);
        if (pull > LabelOffset * PullValue) {
            label.SetText(release_text);
            can_load = true;
        }
    };
    show(*leading_, lead_pull, lead_allowed, Vertical() ? TopPullLabel : LeftPullLabel,
         Vertical() ? TopReleaseLabel : LeftReleaseLabel, _isCanLoadLeading);
    show(*trailing_, trail_pull, trail_allowed, Vertical() ? BottomPullLabel : RightPullLabel,
         Vertical() ? BottomReleaseLabel : RightReleaseLabel, _isCanLoadTrailing);
}

void EndlessScroll::OnDrop(const engine::PointerEvent& /*event*/) {
    if (_isCanLoadLeading) {
        OnPull(Vertical() ? Direction::Top : Direction::Left);
    } else if (_isCanLoadTrailing) {
        OnPull(Vertical() ? Direction::Bottom : Direction::Right);
    }
    _isCanLoadLeading = _isCanLoadTrailing = false;
}

void EndlessScroll::MoveToSide(Direction direction) {
    const double now = engine::TheClock().Seconds();
    if ((now - _lastMoveTime) * 1000 < UPDATE_TIME_DIFF) return;
    _lastMoveTime = now;
    StartRoutine(MoveTo(direction));
}

engine::Routine EndlessScroll::MoveTo(Direction direction) {
    float speed = SCROLL_SPEED;
    float timer = 0;
    const int axis = Axis();
    const float start = _scroll->NormalizedPosition()[axis];
    const float end = direction == (axis == 1 ? Direction::Bottom : Direction::Left) ? 0.0F : 1.0F;
    const auto velocity = [&](float value) {
        if (axis == 1) return engine::Vec2{0, direction == Direction::Top ? -value : value};
        return engine::Vec2{direction == Direction::Left ? value : -value, 0};
    };
    while (timer <= 1) {
        speed = engine::Lerp(speed, 0.0F, timer);
        engine::Vec2 normalized = _scroll->NormalizedPosition();
        normalized[axis] = engine::Lerp(start, end, timer);
        _scroll->SetNormalizedPosition(normalized);
        _scroll->SetVelocity(velocity(speed));
        timer += kMoveClockRate * engine::Time().delta;
        co_await engine::NextFrame();
    }
    _scroll->SetVelocity(velocity(SCROLL_SPEED));
}
