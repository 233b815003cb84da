#include "engine/ui/layout_group.h"

#include <gmock/gmock.h>

#include "engine/base/clock.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

class LayoutTest : public testing::Test {
protected:
    Node& Box(Node& parent, const std::string& name, Vec2 size) {
        Node& node = parent.AddChild(name);
        node.SetSize(size);
        return node;
    }
    /// The child's rectangle from its parent's lower left corner.
    static Rect Where(const Node& child) {
        const Rect parent = child.Parent()->WorldBounds();
        const Rect own = child.WorldBounds();
        return {own.min - parent.min, own.max - parent.min};
    }
    void Frame() {
        clock.Advance(0.02);
        world.Step();
    }

    VirtualClock clock;
    World world;
    Node& container = Box(TheScenes().Root(), "container", {400, 300});
};

TEST_F(LayoutTest, AGridSkipsHiddenChildrenAndFollowsItsCornerAndAxis) {
    auto& grid = container.AddComponent<GridLayout>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 20});
    grid.SetPadding({.left = 5, .bottom = 0, .right = 0, .top = 15});
    for (int i = 0; i < 5; ++i) Box(container, std::to_string(i), {1, 1});
    container.Child(1).SetActive(false);
    Frame();

    // Three columns fit across 400 less the padding; the hidden child takes no cell.
    EXPECT_EQ(Where(container.At("0")), (Rect{{5, 235}, {105, 285}}));
    EXPECT_EQ(Where(container.At("2")), (Rect{{115, 235}, {215, 285}}));
    EXPECT_EQ(Where(container.At("3")), (Rect{{225, 235}, {325, 285}}));
    EXPECT_EQ(Where(container.At("4")), (Rect{{5, 165}, {105, 215}}));
    EXPECT_EQ(container.At("4").Size(), (Vec2{100, 50}));
    EXPECT_EQ(grid.PreferredSize(), (Vec2{5 + 320, 15 + 120}));

    // A child moved by hand shows whether a pass ran: one runs when a child is shown, and none without a change.
    Node& moved = container.At("0");
    moved.SetAnchoredPosition({900, 900});
    Frame();
    EXPECT_EQ(moved.AnchoredPosition(), (Vec2{900, 900}));
    container.Child(1).SetActive(true);
    EXPECT_EQ(moved.AnchoredPosition(), (Vec2{900, 900}));
    Frame();
    EXPECT_EQ(Where(container.At("1")), (Rect{{115, 235}, {215, 285}}));
    EXPECT_EQ(Where(moved), (Rect{{5, 235}, {105, 285}}));

    // From the lower right, down the columns first: two rows, filled upward, then leftward.
    grid.SetStartCorner(GridLayout::Corner::LowerRight);
    grid.SetStartAxis(GridLayout::Axis::Vertical);
    grid.SetConstraint(GridLayout::Constraint::FixedRows, 2);
    grid.SetAlignment({1, 0});
    grid.LayoutNow();
    EXPECT_EQ(Where(container.At("0")), (Rect{{300, 0}, {400, 50}}));
    EXPECT_EQ(Where(container.At("1")), (Rect{{300, 70}, {400, 120}}));
    EXPECT_EQ(Where(container.At("2")), (Rect{{190, 0}, {290, 50}}));
    EXPECT_EQ(Where(container.At("4")), (Rect{{80, 0}, {180, 50}}));
}

TEST_F(LayoutTest, RowsAndColumnsKeepTheirChildrensSizesAndAlign) {
    auto& row = container.AddComponent<HorizontalLayout>();
    row.SetSpacing({10, 0});
    row.SetAlignment({0.5F, 0.5F});
    Box(container, "a", {100, 40});
    Box(container, "b", {50, 80});
    Frame();
    EXPECT_EQ(Where(container.At("a")), (Rect{{120, 130}, {220, 170}}));
    EXPECT_EQ(Where(container.At("b")), (Rect{{230, 110}, {280, 190}}));
    EXPECT_EQ(row.PreferredSize(), (Vec2{160, 80}));

    // A child that grows moves the ones after it.
    container.At("a").SetSize({200, 40});
    Frame();
    EXPECT_EQ(Where(container.At("b")), (Rect{{280, 110}, {330, 190}}));

    Node& column_node = Box(TheScenes().Root(), "column", {300, 300});
    auto& column = column_node.AddComponent<VerticalLayout>();
    column.SetPadding({.left = 10, .bottom = 0, .right = 0, .top = 20});
    column.SetSpacing({0, 5});
    Box(column_node, "a", {100, 40});
    Box(column_node, "b", {50, 80});
    Frame();
    EXPECT_EQ(Where(column_node.At("a")), (Rect{{10, 240}, {110, 280}}));
    EXPECT_EQ(Where(column_node.At("b")), (Rect{{10, 155}, {60, 235}}));
    EXPECT_EQ(column.PreferredSize(), (Vec2{110, 145}));
}

}  // namespace
}  // namespace engine
