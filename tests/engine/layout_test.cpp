/*
 * Checks where layout groups place children and how a content size fitter sizes its node. Tests
 * build boxes, mostly under a 400 by 300 container, run a frame so that pending layout takes
 * effect, and compare a child's rectangle from its parent's lower left corner, with y upward. The
 * grid and the column fill from the top by default, so their expected positions count down from
 * the parent's height.
 */
#include "engine/ui/layout_group.h"

#include <gmock/gmock.h>

#include <limits>

#include "engine/scene/world.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/text.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

class LayoutTest : public support::EngineTest {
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
    void Frame() { Step(); }

    Node& container = Box(TheScenes().Root(), "container", {400, 300});
};

TEST_F(LayoutTest, AGridSkipsHiddenChildrenAndFollowsItsCornerAndAxis) {
    auto& grid = container.AddComponent<GridLayout>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 20});
    grid.SetPadding({.left = 5, .bottom = 0, .right = 0, .top = 15});
    // The boxes start at 1 by 1, so a later size of 100 by 50 must come from the grid's cell.
    for (int i = 0; i < 5; ++i) Box(container, std::to_string(i), {1, 1});
    container.Child(1).SetActive(false);
    Frame();

    // Three columns fit across 400 less the padding; the hidden child takes no cell.
    EXPECT_EQ(Where(container.At("0")), (Rect{{5, 235}, {105, 285}}));
    // Child 2 takes the second cell: x is 5 + 100 + 10 = 115, and the top row spans 300 - 15 = 285
    // down to 235.
    EXPECT_EQ(Where(container.At("2")), (Rect{{115, 235}, {215, 285}}));
    EXPECT_EQ(Where(container.At("3")), (Rect{{225, 235}, {325, 285}}));
    EXPECT_EQ(Where(container.At("4")), (Rect{{5, 165}, {105, 215}}));
    EXPECT_EQ(container.At("4").Size(), (Vec2{100, 50}));
    // Three columns take 3 * 100 + 2 * 10 = 320 and two rows 2 * 50 + 20 = 120, with the padding
    // added.
    EXPECT_EQ(grid.PreferredSize(), (Vec2{5 + 320, 15 + 120}));

    // A child moved by hand shows whether a pass ran: one runs when a child is shown, and none without a change.
    Node& moved = container.At("0");
    moved.SetAnchoredPosition({900, 900});
    Frame();
    EXPECT_EQ(moved.AnchoredPosition(), (Vec2{900, 900}));
    container.Child(1).SetActive(true);
    // Showing a child moves nothing at once; the pass waits for the next frame.
    EXPECT_EQ(moved.AnchoredPosition(), (Vec2{900, 900}));
    Frame();
    EXPECT_EQ(Where(container.At("1")), (Rect{{115, 235}, {215, 285}}));
    EXPECT_EQ(Where(moved), (Rect{{5, 235}, {105, 285}}));

    // From the lower right, down the columns first: two rows, filled upward, then leftward.
    grid.SetStartCorner(GridLayout::Corner::LowerRight);
    grid.SetStartAxis(GridLayout::Axis::Vertical);
    grid.SetConstraint(GridLayout::Constraint::FixedRows, 2);
    // Three columns are 320 wide, so held to the right they span 80 to 400; child 4 starts the
    // third at 80.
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
    // The row needs 100 + 10 + 50 = 160, so centred in 400 it starts at 120; each child is centred
    // in the height, a at (300 - 40) / 2 = 130.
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
    // The top is 300 - 20 = 280; a reaches down to 240, and b starts 5 lower at 235.
    EXPECT_EQ(Where(column_node.At("a")), (Rect{{10, 240}, {110, 280}}));
    EXPECT_EQ(Where(column_node.At("b")), (Rect{{10, 155}, {60, 235}}));
    EXPECT_EQ(column.PreferredSize(), (Vec2{110, 145}));
}

TEST_F(LayoutTest, AFitterSizesItsNodeToTheGroupOrTheText) {
    // A list that grows downward from the top as rows are shown, as in a scroll view's content.
    Node& list = Box(container, "list", {300, 0});
    // Anchored along the top edge and across the full width, with the pivot on top: the width
    // follows the container, and a change of height moves the bottom edge.
    list.SetPlacement({.anchor_min = {0, 1}, .anchor_max = {1, 1}, .pivot = {0.5F, 1}});
    auto& column = list.AddComponent<VerticalLayout>();
    column.SetSpacing({0, 10});
    list.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::None, ContentSizeFitter::Fit::Preferred);
    for (int i = 0; i < 3; ++i) Box(list, std::to_string(i), {100, 50});
    Frame();
    // Three rows and two gaps: 3 * 50 + 2 * 10 = 170; without the hidden row, 110.
    EXPECT_EQ(list.Size(), (Vec2{400, 170}));
    EXPECT_EQ(Where(list.At("2")), (Rect{{0, 0}, {100, 50}}));
    list.At("1").SetActive(false);
    Frame();
    EXPECT_EQ(list.Size(), (Vec2{400, 110}));
    EXPECT_EQ(Where(list.At("2")), (Rect{{0, 0}, {100, 50}}));
    EXPECT_EQ(list.WorldBounds().max.y, container.WorldBounds().max.y);

    // A label that takes the width its words need, whenever they change.
    OpenBundles();
    Node& label = Box(container, "label", {10, 10});
    auto& text = label.AddComponent<Text>();
    text.SetFontSize(20);
    text.SetText("确定");
    label.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::Preferred,
                                                   ContentSizeFitter::Fit::Preferred);
    // An infinite limit asks for the size of the text with no bound on its width.
    const auto unbounded = std::numeric_limits<float>::infinity();
    Frame();
    const Vec2 short_size = text.PreferredSize(unbounded);
    EXPECT_GT(short_size.x, 10);
    EXPECT_EQ(label.Size(), short_size);
    text.SetText("取消挑战");
    Frame();
    EXPECT_GT(label.Size().x, short_size.x);
    EXPECT_EQ(label.Size(), text.PreferredSize(unbounded));
}

}  // namespace
}  // namespace engine
