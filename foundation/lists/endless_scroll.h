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
}  // namespace engine

/// A list of items of different sizes on the scroll view of its node, shown by a pool of recycled views; item k is
/// shown by pool slot k mod the pool's size, in a view named k. The player can pull either end past its edge: a label
/// shows the side's pull text, then its release text, and letting go there reports the side.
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
    /// The list now has `count` items, of which `newCount` were added before the first (Top or Left) or after the
    /// last; the old ones stay in view.
    void ApplyDataTo(int count, int newCount, Direction direction);
    /// Scrolls to one end; ignored within UPDATE_TIME_DIFF of the last one taken.
    void MoveToSide(Direction direction);
    /// Takes out one item; the size callback already leaves it out.
    void Recycle(int index);
    void RecycleAll();
    /// Fills every bound view again.
    void UpdateVisible();
    /// A new pool, bound at the next InitData.
    void RefreshViews();
    void Clear();

    void OnDrop(const engine::PointerEvent& event) override;

    std::function<int(int)> OnHeight;
    std::function<int(int)> OnWidth;
    std::function<void(int, engine::Node&)> OnFill = [](int, engine::Node&) {};
    std::function<void(Direction)> OnPull = [](Direction) {};
    engine::Handle<engine::Node> ItemTemplate;
    int TopPadding = 0;
    int BottomPadding = 0;
    int LeftPadding = 0;
    int RightPadding = 0;
    int ItemSpacing = 0;
    std::string TopPullLabel, TopReleaseLabel, BottomPullLabel, BottomReleaseLabel;
    std::string LeftPullLabel, LeftReleaseLabel, RightPullLabel, RightReleaseLabel;
    bool IsPullTop = false;
    bool IsPullBottom = false;
    bool IsPullLeft = false;
    bool IsPullRight = false;
    float PullValue = 1.5F;
    float LabelOffset = 85;
    ScrollType Type = ScrollType::Vertical;

    int Count() const { return _count; }
    int PoolSize() const { return static_cast<int>(_views.size()); }
    const std::vector<engine::Handle<engine::Node>>& Views() const { return _views; }
    int FirstShown() const { return _previousPosition; }
    float Position(int item) const { return _positions.at(item); }
    /// The label before the first item, and the one after the last; null before the list is set up.
    engine::Text* LeadingLabel() const { return leading_.Get(); }
    engine::Text* TrailingLabel() const { return trailing_.Get(); }

private:
    void Configure(const engine::Fields& fields) override;
    void Awake() override { Init(); }
    void Update() override;

    void Init();
    bool Vertical() const { return Type == ScrollType::Vertical; }
    int Axis() const { return Vertical() ? 1 : 0; }
    /// Of the content, growing as the list scrolls on.
    float Offset() const;
    void SetOffset(float offset);
    float ContainerLength() const { return Vertical() ? _container.Height() : _container.Width(); }
    float CalcSizesPositions(int count);
    void CreateViews();
    engine::Handle<engine::Text> CreateLabel(const std::string& name, bool leading);
    void SetContentLength(float length);
    void Place(engine::Node& view, int item);
    void Bind(int slot, int item);
    void MoveDataTo(int index, float length);
    void OnScrollChange();
    engine::Routine MoveTo(Direction direction);

    engine::Handle<engine::ScrollView> _scroll;
    engine::Handle<engine::Node> _content;
    engine::Rect _container;
    std::vector<engine::Handle<engine::Node>> _views;
    engine::Handle<engine::Text> leading_;
    engine::Handle<engine::Text> trailing_;
    bool _isCanLoadLeading = false;
    bool _isCanLoadTrailing = false;
    int _previousPosition = 0;
    int _count = 0;
    std::vector<int> _sizes;
    std::vector<float> _positions;
    double _lastMoveTime = -1e9;
    float _previousScrollPosition = 0;
    int _saveStepPosition = 0;
    bool init = false;
};
