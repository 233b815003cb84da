/*
 * Arranges the shown children of a node in a row, a column or a grid, and reports the size they
 * need. Setters, enabling, a resized rectangle and changed children all end in Invalidate, which
 * queues the group; the queue later calls RunLayout, and that calls the subclass's Arrange.
 * Arrange measures the whole block, finds its starting edge from padding and alignment, and hands
 * each child's rectangle to Place. Coordinates run up from the node's lower left corner, so
 * columns and grid rows step downward from the top.
 */
#include "engine/ui/layout_group.h"

#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

const ComponentType<HorizontalLayout> kHorizontal("HorizontalLayout");
const ComponentType<VerticalLayout> kVertical("VerticalLayout");
const ComponentType<GridLayout> kGrid("GridLayout");

/// Room for rounding when counting the cells that fit.
constexpr float kFitTolerance = 0.001F;

// Rounds up: 7 cells at 3 a line give (7 + 2) / 3 = 3 lines. A `per` of zero or less gives 0
// instead of a division by zero.
int CeilDiv(int count, int per) {
    return per > 0 ? (count + per - 1) / per : 0;
}

}  // namespace

void LayoutGroup::SetPadding(const Padding& padding) {
    padding_ = padding;
    Invalidate();
}

void LayoutGroup::SetSpacing(Vec2 spacing) {
    spacing_ = spacing;
    Invalidate();
}

void LayoutGroup::SetAlignment(Vec2 alignment) {
    alignment_ = alignment;
    Invalidate();
}

void LayoutGroup::LayoutNow() {
    // This leaves the queue alone, so a pass already asked for still runs at the next flush.
    if (ActiveAndEnabled()) RunLayout();
}

void LayoutGroup::RunLayout() {
    // While this is set, OnChildrenChanged is ignored. Without it, a pass that moves children
    // could queue the next one, and Flush would keep going until its limit.
    arranging_ = true;
    Arrange();
    arranging_ = false;
}

void LayoutGroup::Configure(const Fields& fields) {
    if (fields.Has("padding")) {
        float sides[4] = {};
        fields.Read("padding", std::span<float>(sides));
        // The four numbers follow the order of Padding's members: left, bottom, right, top.
        padding_ = {sides[0], sides[1], sides[2], sides[3]};
    }
    fields.Read("spacing", spacing_);
    // Each pair is a share from the left and from the bottom, so "upper" is y = 1.
    fields.Read("align", alignment_,
                {{"upper-left", Vec2{0, 1}},
                 {"upper-center", Vec2{0.5F, 1}},
                 {"upper-right", Vec2{1, 1}},
                 {"middle-left", Vec2{0, 0.5F}},
                 {"middle-center", Vec2{0.5F, 0.5F}},
                 {"middle-right", Vec2{1, 0.5F}},
                 {"lower-left", Vec2{0, 0}},
                 {"lower-center", Vec2{0.5F, 0}},
                 {"lower-right", Vec2{1, 0}}});
}

void LayoutGroup::CopyState(const Component& source) {
    // The cast is unchecked: `source` must be a LayoutGroup. Only settings are copied, not
    // `arranging_`, which belongs to a running pass.
    const auto& other = static_cast<const LayoutGroup&>(source);
    padding_ = other.padding_;
    spacing_ = other.spacing_;
    alignment_ = other.alignment_;
}

void LayoutGroup::OnEnable() {
    // Invalidate drops requests while the group is inactive or disabled, so this one catches up
    // with what changed meanwhile.
    Invalidate();
}

void LayoutGroup::OnRectChanged() {
    Invalidate();
}

void LayoutGroup::OnChildrenChanged() {
    if (!arranging_) Invalidate();
}

void LayoutGroup::Invalidate() {
    if (ActiveAndEnabled()) layout::Request(*this);
}

std::vector<Node*> LayoutGroup::ShownChildren() const {
    std::vector<Node*> shown;
    // The order of the node's children is kept, and it decides their order in the row, column or
    // grid.
    for (const auto& child : GetNode().Children()) {
        if (child->ActiveSelf()) shown.push_back(child.get());
    }
    return shown;
}

Rect LayoutGroup::Inner() const {
    const Vec2 size = GetNode().Size();
    // A 200 by 100 node with padding 10 on every side gives the rectangle from (10, 10) to (190,
    // 90).
    return {{padding_.left, padding_.bottom}, {size.x - padding_.right, size.y - padding_.top}};
}

void LayoutGroup::Place(Node& child, const Rect& rect) {
    Placement placement = child.GetPlacement();
    // With both anchors on one point, `size_delta` is the whole size and `anchored_position` is
    // where the pivot lies. A 100 by 50 rectangle at (10, 20) with a centred pivot gets (60, 45).
    placement.anchor_min = placement.anchor_max = {0, 0};
    placement.size_delta = rect.Size();
    placement.anchored_position = rect.min + placement.pivot * rect.Size();
    child.SetPlacement(placement);
}

// Sizes add up along the axis, and the largest counts across it. A row of 100 by 30 and 50 by 40
// with spacing 10 needs 160 by 40, plus padding.
Vec2 LinearLayout::PreferredSize() const {
    const std::vector<Node*> children = ShownChildren();
    Vec2 size;
    for (const Node* child : children) {
        size[axis_] += child->Size()[axis_];
        size[1 - axis_] = std::max(size[1 - axis_], child->Size()[1 - axis_]);
    }
    // `size()` is unsigned, so without the check an empty list would wrap to a huge number of
    // gaps.
    if (!children.empty()) size[axis_] += Spacing()[axis_] * static_cast<float>(children.size() - 1);
    return size + GetPadding().Total();
}

void LinearLayout::Arrange() {
    const std::vector<Node*> children = ShownChildren();
    const Rect inner = Inner();
    const Vec2 align = Alignment();
    // The padding comes off again because `inner` already leaves it out. With 200 inside, 160
    // needed and an alignment of 0.5, a row starts 20 in from the left.
    const float along = PreferredSize()[axis_] - GetPadding().Total()[axis_];
    // Rows run from the left, columns from the top.
    float cursor = axis_ == 0 ? inner.min.x + (inner.Width() - along) * align.x
                              : inner.max.y - (inner.Height() - along) * (1 - align.y);
    for (Node* child : children) {
        const Vec2 size = child->Size();
        Vec2 corner;
        if (axis_ == 0) {
            corner = {cursor, inner.min.y + (inner.Height() - size.y) * align.y};
            cursor += size.x + Spacing().x;
        } else {
            // In a column the cursor is the child's top edge, so its lower corner lies one height
            // further down.
            corner = {inner.min.x + (inner.Width() - size.x) * align.x, cursor - size.y};
            cursor -= size.y + Spacing().y;
        }
        Place(*child, {corner, corner + size});
    }
}

void GridLayout::SetCellSize(Vec2 cell) {
    cell_ = cell;
    Invalidate();
}

void GridLayout::SetStartCorner(Corner corner) {
    corner_ = corner;
    Invalidate();
}

void GridLayout::SetStartAxis(Axis axis) {
    axis_ = axis;
    Invalidate();
}

void GridLayout::SetConstraint(Constraint constraint, int count) {
    constraint_ = constraint;
    // Arrange divides by the number of columns or rows, which a count of 0 would make 0.
    count_ = std::max(1, count);
    Invalidate();
}

Vec2 GridLayout::PreferredSize() const {
    const auto cells = static_cast<int>(ShownChildren().size());
    // Under the flexible constraint the answer depends on the node's present size, which decides
    // how many cells fit.
    return BlockSize(Measure(cells, Inner().Size())) + GetPadding().Total();
}

void GridLayout::Configure(const Fields& fields) {
    LayoutGroup::Configure(fields);
    fields.Read("cell", cell_);
    fields.Read("corner", corner_,
                {{"upper-left", Corner::UpperLeft},
                 {"upper-right", Corner::UpperRight},
                 {"lower-left", Corner::LowerLeft},
                 {"lower-right", Corner::LowerRight}});
    fields.Read("axis", axis_, {{"horizontal", Axis::Horizontal}, {"vertical", Axis::Vertical}});
    fields.Read(
        "constraint", constraint_,
        {{"flexible", Constraint::Flexible}, {"columns", Constraint::FixedColumns}, {"rows", Constraint::FixedRows}});
    fields.Read("count", count_);
    if (count_ < 1) fields.Fail("count", "must be at least 1");
}

void GridLayout::CopyState(const Component& source) {
    LayoutGroup::CopyState(source);
    const auto& other = static_cast<const GridLayout&>(source);
    cell_ = other.cell_;
    corner_ = other.corner_;
    axis_ = other.axis_;
    constraint_ = other.constraint_;
    count_ = other.count_;
}

GridLayout::Grid GridLayout::Measure(int cells, Vec2 inner) const {
    // BlockSize turns this into a zero size, and Arrange's loop never runs, so nothing is divided
    // by these zeros.
    if (cells == 0) return {0, 0};
    const auto fit = [&](int axis) {
        const float pitch = cell_[axis] + Spacing()[axis];
        // n cells need n - 1 gaps, so one more spacing is added before dividing by the pitch: 320
        // wide with cells of 100 and spacing 10 gives 330 / 110 = 3. At least one cell is placed
        // even if none fits, and a pitch of zero or less puts them all on one line.
        return pitch > 0
                   ? std::max(1, static_cast<int>(std::floor((inner[axis] + Spacing()[axis] + kFitTolerance) / pitch)))
                   : cells;
    };
    int columns = 1;
    int rows = 1;
    switch (constraint_) {
        case Constraint::FixedColumns:
            columns = count_;
            rows = CeilDiv(cells, columns);
            break;
        case Constraint::FixedRows:
            rows = count_;
            columns = CeilDiv(cells, rows);
            break;
        case Constraint::Flexible:
            if (axis_ == Axis::Horizontal) {
                columns = fit(0);
                rows = CeilDiv(cells, columns);
            } else {
                rows = fit(1);
                columns = CeilDiv(cells, rows);
            }
            break;
    }
    // Only the lines that the cells reach count.
    if (axis_ == Axis::Horizontal) return {std::min(columns, cells), CeilDiv(cells, columns)};
    // Filling downward, 4 cells fixed to 3 columns make 2 rows, and at 2 cells a column they reach
    // only 2 columns.
    return {CeilDiv(cells, rows), std::min(rows, cells)};
}

Vec2 GridLayout::BlockSize(Grid grid) const {
    const auto span = [&](int count, int axis) {
        return count > 0 ? cell_[axis] * static_cast<float>(count) + Spacing()[axis] * static_cast<float>(count - 1)
                         : 0;
    };
    return {span(grid.columns, 0), span(grid.rows, 1)};
}

void GridLayout::Arrange() {
    const std::vector<Node*> children = ShownChildren();
    const Rect inner = Inner();
    const Grid grid = Measure(static_cast<int>(children.size()), inner.Size());
    const Vec2 block = BlockSize(grid);
    const float left = inner.min.x + (inner.Width() - block.x) * Alignment().x;
    const float top = inner.max.y - (inner.Height() - block.y) * (1 - Alignment().y);
    const bool right_first = corner_ == Corner::UpperRight || corner_ == Corner::LowerRight;
    const bool bottom_first = corner_ == Corner::LowerLeft || corner_ == Corner::LowerRight;

    for (size_t index = 0; index < children.size(); ++index) {
        const auto i = static_cast<int>(index);
        // With 3 columns filled across, cell 3 falls in column 0 of row 1. Starting from the right
        // mirrors that to column 2, while the block as a whole stays where it is.
        int column = axis_ == Axis::Horizontal ? i % grid.columns : i / grid.rows;
        int row = axis_ == Axis::Horizontal ? i / grid.columns : i % grid.rows;
        if (right_first) column = grid.columns - 1 - column;
        if (bottom_first) row = grid.rows - 1 - row;
        const Vec2 corner{left + static_cast<float>(column) * (cell_.x + Spacing().x),
                          top - static_cast<float>(row) * (cell_.y + Spacing().y) - cell_.y};
        Place(*children[index], {corner, corner + cell_});
    }
}

}  // namespace engine
