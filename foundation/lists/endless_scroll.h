#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
class ScrollView;
class Text;
namespace text {
class Typeface;
}
}  // namespace engine

/// A list of items of different sizes on the scroll view of its node, shown by a pool of recycled views; item k is
/// shown by pool slot k mod the pool's size, in a view named k. The player can pull either end past its edge: a label
/// shows the side's pull text, then its release text, and letting go there reports the side.
///
/// Every step has a vertical and a horizontal form, the same steps on the other axis; the form without the suffix
/// takes the one of `Type`.
class EndlessScroll final : public engine::Component, public engine::DropHandler {
public:
    enum class Direction { Top = 0, Bottom = 1, Left = 2, Right = 3 };
    enum class ScrollType { Vertical = 0, Horizontal = 1 };

    /// Milliseconds between two side moves that are taken.
    static constexpr int UPDATE_TIME_DIFF = 500;
    static constexpr float SCROLL_SPEED = 50;
    static constexpr float SCROLL_DURATION = 0.25F;

    /// Builds the list for `count` items and scrolls to its start.
    void InitData(int count);
    void InitVertical(int count) { InitOn(ScrollType::Vertical, count); }
    void InitHorizontal(int count) { InitOn(ScrollType::Horizontal, count); }
    /// The list now has `count` items, of which `newCount` were added before the first (Top or Left) or after the
    /// last; the old ones stay in view.
    void ApplyDataTo(int count, int newCount, Direction direction);
    void ApplyDataToVertical(int count, int newCount, Direction direction) {
        ApplyDataToOn(ScrollType::Vertical, count, newCount, direction);
    }
    void ApplyDataToHorizontal(int count, int newCount, Direction direction) {
        ApplyDataToOn(ScrollType::Horizontal, count, newCount, direction);
    }
    /// Scrolls to one end; ignored within UPDATE_TIME_DIFF of the last one taken.
    void MoveToSide(Direction direction);
    /// Takes out one item; the size callback already leaves it out. The pool is bound again from the first item it
    /// shows, so the items above the removed one stay in their views and those below move up one place.
    void Recycle(int index);
    void RecycleAll();
    /// Fills every bound view again; a view whose name is no item of the list hides.
    void UpdateVisible();
    /// A new pool, bound at the next InitData.
    void RefreshViews();
    void Clear();
    /// The pull labels take the engine's default typeface.
    void AssignDefaultFont();

    /// The sizes and places of `count` items; gives the length of the content.
    float CalcSizesPositions(int count);
    float CalcSizesPositionsVertical(int count) { return CalcSizesPositionsOn(ScrollType::Vertical, count); }
    float CalcSizesPositionsHorizontal(int count) { return CalcSizesPositionsOn(ScrollType::Horizontal, count); }
    /// The pool, for the sizes last computed; nothing when there is one.
    void CreateViews();
    void CreateViewsVertical() { CreateViewsOn(ScrollType::Vertical); }
    void CreateViewsHorizontal() { CreateViewsOn(ScrollType::Horizontal); }
    /// The two pull labels of the axis, hidden, in the viewport.
    void CreateLabels();
    void CreateLabelsVertical() { CreateLabelsOn(ScrollType::Vertical); }
    void CreateLabelsHorizontal() { CreateLabelsOn(ScrollType::Horizontal); }
    /// Binds the pool from `index` on, in content of `length`; views past the last item hide.
    void MoveDataTo(int index, float length);
    void MoveDataToVertical(int index, float length) { MoveDataToOn(ScrollType::Vertical, index, length); }
    void MoveDataToHorizontal(int index, float length) { MoveDataToOn(ScrollType::Horizontal, index, length); }
    /// The pull labels, on every change of the scroll position.
    void OnScrollChange(engine::Vec2 position);
    void ScrollChangeVertical() { ScrollChangeOn(ScrollType::Vertical); }
    void ScrollChangeHorizontal() { ScrollChangeOn(ScrollType::Horizontal); }
    /// Reports a pull held past its release point.
    void OnDrop(const engine::PointerEvent& event) override;
    void DropVertical() { DropOn(ScrollType::Vertical); }
    void DropHorizontal() { DropOn(ScrollType::Horizontal); }
    /// The frame's step: moves at most one view from one end of the shown window to the other.
    void UpdateVertical() { UpdateOn(ScrollType::Vertical); }
    void UpdateHorizontal() { UpdateOn(ScrollType::Horizontal); }

    std::function<int(int)> OnHeight;
    std::function<int(int)> OnWidth;
    std::function<void(int, engine::Node&)> OnFill = [](int, engine::Node&) {};
    std::function<void(Direction)> OnPull = [](Direction) {};
    /// What each view of the pool is a copy of: a node of the screen, or a template's root.
    engine::Handle<const engine::Node> ItemTemplate;
    int TopPadding = 0;
    int BottomPadding = 0;
    int LeftPadding = 0;
    int RightPadding = 0;
    int ItemSpacing = 0;
    /// The typeface of the pull labels; null for the game's own.
    engine::text::Typeface* LabelsFont = nullptr;
    std::string TopPullLabel, TopReleaseLabel, BottomPullLabel, BottomReleaseLabel;
    std::string LeftPullLabel, LeftReleaseLabel, RightPullLabel, RightReleaseLabel;
    bool IsPullTop = false;
    bool IsPullBottom = false;
    bool IsPullLeft = false;
    bool IsPullRight = false;
    float PullValue = 1.5F;
    float LabelOffset = 85;
    /// Made as the list is set up, those of its axis only.
    engine::Handle<engine::Text> TopLabel, BottomLabel, LeftLabel, RightLabel;
    ScrollType Type = ScrollType::Vertical;

    int Count() const { return _count; }
    int PoolSize() const { return static_cast<int>(_views.size()); }
    const std::vector<engine::Handle<engine::Node>>& Views() const { return _views; }
    int FirstShown() const { return _previousPosition; }
    float Position(int item) const { return _positions.at(item); }
    /// The label before the first item, and the one after the last; null before the list is set up.
    engine::Text* LeadingLabel() const;
    engine::Text* TrailingLabel() const;

private:
    void Configure(const engine::Fields& fields) override;
    void Awake() override { Init(); }
    void Update() override;

    void Init();
    void InitOn(ScrollType axis, int count);
    void ApplyDataToOn(ScrollType axis, int count, int newCount, Direction direction);
    float CalcSizesPositionsOn(ScrollType axis, int count);
    void CreateViewsOn(ScrollType axis);
    void CreateLabelsOn(ScrollType axis);
    void MoveDataToOn(ScrollType axis, int index, float length);
    void ScrollChangeOn(ScrollType axis);
    void DropOn(ScrollType axis);
    void UpdateOn(ScrollType axis);

    std::vector<int>& Sizes(ScrollType axis);
    /// Of the content, growing as the list scrolls on.
    float Offset(ScrollType axis) const;
    void SetOffset(ScrollType axis, float offset);
    float ContainerLength(ScrollType axis) const;
    engine::Handle<engine::Text> CreateLabel(ScrollType axis, const std::string& name, bool leading);
    void SetContentLength(ScrollType axis, float length);
    void Place(ScrollType axis, engine::Node& view, int item);
    void Bind(ScrollType axis, int slot, int item);
    engine::Routine MoveTo(Direction direction);

    engine::Handle<engine::ScrollView> _scroll;
    engine::Handle<engine::Node> _content;
    engine::Rect _container;
    std::vector<engine::Handle<engine::Node>> _views;
    bool _isCanLoadUp = false;
    bool _isCanLoadDown = false;
    bool _isCanLoadLeft = false;
    bool _isCanLoadRight = false;
    int _previousPosition = 0;
    int _count = 0;
    /// Item sizes by item, on each axis.
    std::vector<int> _heights;
    std::vector<int> _widths;
    std::vector<float> _positions;
    double _lastMoveTime = -1e9;
    float _previousScrollPosition = 0;
    int _saveStepPosition = 0;
    bool init = false;
};
