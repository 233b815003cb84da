#pragma once

#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
class ScrollView;
}  // namespace engine

enum class InfinityType { Vertical = 0, Horizontal = 1 };
enum class VerticalType { TopToBottom = 0, BottomToTop = 1 };
enum class HorizontalType { LeftToRight = 0, RigthToLeft = 1 };
/// Where a view lies across the list: where it was made, or at (`overrideX`, `overrideY`).
enum class DetemineLocationType { BaseOnObjectCreate = 0, OverrideLocation = 1 };

/// A long list of rows of one size on the scroll view of its node, shown by a small pool of copies of one row
/// template: a view that leaves the window at one end moves to the other and is filled again. A view bound to row r
/// is named "item_r". Set OnFill and itemGap, then call Setup with the row count and InternalReload. A list whose rows
/// are bound in a way of their own derives from it and overrides Reload.
///
/// `<InfinityScrollView template="Viewport/Content/row" type="vertical" direction="top-to-bottom" gap="30"/>`
class InfinityScrollView : public engine::Component {
public:
    using Fill = std::function<void(engine::Node& view, int row)>;

    /// Negative counts as 0.
    void Setup(int numberItem);
    /// A layout pass for the present count: binds the pool to the rows from 0, and sizes the content.
    void Setup();
    /// Binds the pool to where the list has been scrolled.
    void InternalReload();
    /// Names the view for its row, places it, and fills it through OnFill.
    virtual void Reload(engine::Node& obj, int indexReload);
    bool FixFastReload(int index);

    int GetCurrentIndex() const;
    int GetIndexRejectSkip(int index) const;
    int GetLocaltionWithSkip(int index) const;
    engine::Vec2 GetLocationAppear(engine::Vec2 initVec, int location) const;

    /// The row's own length along the axis plus the gap.
    float itemSize() const { return itemSize_ + itemGap; }
    /// Sets the row's own length, without the gap: the pitch becomes `size` + itemGap. The pool keeps the size it was
    /// made with.
    void itemSize(float size) { itemSize_ = size; }

    engine::Handle<engine::Node> itemTemplate;
    InfinityType type = InfinityType::Vertical;
    VerticalType verticalType = VerticalType::TopToBottom;
    HorizontalType horizontalType = HorizontalType::LeftToRight;
    DetemineLocationType locationType = DetemineLocationType::BaseOnObjectCreate;
    float overrideX = 0;
    float overrideY = 0;
    float extraContentLength = 0;
    Fill OnFill;
    float itemGap = 0;
    /// A slot is put before the row of each entry, for the object of the same place in `list_skip_Object`.
    std::vector<int> list_skip_Index;
    std::vector<engine::Handle<engine::Node>> list_skip_Object;

    int PoolSize() const { return itemGenerate; }
    const std::vector<engine::Handle<engine::Node>>& Pool() const { return listItem; }
    /// The view that shows each row; empty where none does.
    const std::vector<engine::Handle<engine::Node>>& Bound() const { return arrayCurrent; }

private:
    void Configure(const engine::Fields& fields) override;
    void Awake() override { Init(); }

    void Init();
    /// Follows the scroll rectangle; where it has been scrolled to, `vec`, is read from the content instead.
    void OnScrollChange(engine::Vec2 vec);
    bool Vertical() const { return type == InfinityType::Vertical; }
    int Axis() const { return Vertical() ? 1 : 0; }
    /// Whether positions along the axis are negative.
    bool Backward() const;
    void Orient(engine::Node& node) const;
    engine::Vec2 Base(const engine::Node& view) const;
    bool Misplaced(int row) const;

    engine::Handle<engine::ScrollView> scrollRect;
    engine::Handle<engine::Node> content;
    float itemSize_ = 0;
    int itemGenerate = 10;
    int totalNumberItem = 100;
    std::vector<engine::Handle<engine::Node>> listItem;
    std::vector<engine::Handle<engine::Node>> arrayCurrent;
    int cacheOld = -1;
    bool isInit = false;
    bool init = false;
};
