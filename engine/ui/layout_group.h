#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/ui/layout_queue.h"

namespace engine {

/// Space kept free inside a node's rectangle.
struct Padding {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    Vec2 Total() const { return {left + right, bottom + top}; }
};

/// Places the shown children of its node; hidden ones take no room. It lays them out again whenever they come, go,
/// are shown, hidden or resized, or its own rectangle changes, and at no other time. Each child hangs from its
/// parent's lower left corner afterwards. Attributes: `padding="left bottom right top"` or one number,
/// `spacing="x y"` or one number, and `align` one of "upper-left", "upper-center", …, "lower-right".
class LayoutGroup : public Component, public LayoutClient {
public:
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(const Padding& padding);
    Vec2 Spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing);
    /// Where the children gather when they leave room over: shares of the free space from the left and the bottom.
    Vec2 Alignment() const { return alignment_; }
    void SetAlignment(Vec2 alignment);

    /// The size that the shown children need, padding included.
    virtual Vec2 PreferredSize() const = 0;
    /// Lays the children out now, for code that reads their places at once.
    void LayoutNow();

    void RunLayout() final;

protected:
    /// A subclass that overrides these calls them.
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;
    void OnEnable() override;
    void OnRectChanged() override;
    void OnChildrenChanged() override;

    /// Places the shown children.
    virtual void Arrange() = 0;
    /// Asks for a pass before the next frame.
    void Invalidate();

    std::vector<Node*> ShownChildren() const;
    /// The rectangle inside the padding, from the node's lower left corner.
    Rect Inner() const;
    /// Puts a child's rectangle at `rect`, measured from its parent's lower left corner.
    static void Place(Node& child, const Rect& rect);

private:
    Padding padding_;
    Vec2 spacing_;
    Vec2 alignment_{0, 1};
    /// The group's own moves of its children tell it nothing.
    bool arranging_ = false;
};

/// A row from the left, or a column from the top, of the children at their own sizes: `<HorizontalLayout/>`,
/// `<VerticalLayout/>`.
class LinearLayout : public LayoutGroup {
public:
    Vec2 PreferredSize() const override;

protected:
    explicit LinearLayout(int axis) : axis_(axis) {}
    void Arrange() override;

private:
    int axis_;
};

class HorizontalLayout final : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(0) {}
};

class VerticalLayout final : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(1) {}
};

/// Cells of one size in rows and columns: `<GridLayout cell="100 100" corner="upper-left" axis="horizontal"
/// constraint="columns" count="5"/>`. The constraint is "flexible" (as many columns, or rows, as fit), "columns" or
/// "rows" (that many). The children take the cell's size.
class GridLayout final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumns, FixedRows };

    Vec2 CellSize() const { return cell_; }
    void SetCellSize(Vec2 cell);
    void SetStartCorner(Corner corner);
    void SetStartAxis(Axis axis);
    /// `count` counts for the fixed constraints, and is at least 1.
    void SetConstraint(Constraint constraint, int count = 1);

    Vec2 PreferredSize() const override;

protected:
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;
    void Arrange() override;

private:
    struct Grid {
        int columns = 1;
        int rows = 1;
    };
    /// How many columns and rows `cells` cells fill at the inner width and height given.
    Grid Measure(int cells, Vec2 inner) const;
    Vec2 BlockSize(Grid grid) const;

    Vec2 cell_{100, 100};
    Corner corner_ = Corner::UpperLeft;
    Axis axis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int count_ = 1;
};

}  // namespace engine
