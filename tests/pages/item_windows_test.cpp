/*
 * Opens the shell's item windows on a game screen and checks their list: where the cells and their
 * texts lie, how cells are recycled, when the bar shows and that closing lets go of the items.
 * Each window is opened through TipsManager, which returns a Showing that leads to the window's
 * node and can end it. Play runs the screen for a moment after each opening, before anything is
 * measured, and again after each closing, before the next window opens or the result is read.
 */
#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "foundation/lists/endless_scroll.h"
#include "shell/ui/tips_manager.h"
#include "tests/shell/game_screen_fixture.h"

namespace {

/// The shell's item windows with the item slots of the pages in their cells.
class ItemWindows : public support::GameScreen {
protected:
    ItemWindows() { Make(false); }
};

TEST_F(ItemWindows, KeepEachCellsNameAndCountInsideTheList) {
    std::vector<std::shared_ptr<Data::GameItem>> items;
    for (const int32_t id : {1331, 1333}) {
        items.push_back(std::make_shared<Data::GameItem>(
            Data::GameItem{.Uid = id, .ItemId = id, .ItemType = Data::ItemType::Goods, .Count = 8}));
    }
    const TipsNode::Showing window = TipsManager::ItemShowWindows(items, "分解获得");
    Play(0.1);
    const engine::Node& shown = window.Node()->GetNode();
    const engine::Rect list = shown.At("window/itemList/view").WorldBounds();
    // Cells are named after their index in the list, so "0" and "1" are the two items in the order
    // given.
    for (const char* cell : {"0", "1"}) {
        EXPECT_EQ(TextAt(shown, std::string("window/itemList/view/con/") + cell + "/count"), "8");
        for (const char* part : {"name", "count"}) {
            const std::string path = std::string("window/itemList/view/con/") + cell + "/" + part;
            const engine::Rect drawn = shown.At(path).WorldBounds();
            // The far corner is drawn in by one unit, so that a part ending flush with the list's
            // edge still counts as inside.
            EXPECT_TRUE(list.Contains(drawn.min) && list.Contains(drawn.max - engine::Vec2{1, 1})) << path;
        }
    }
    EXPECT_EQ(TextAt(shown, "window/itemList/view/con/1/name"), "白金");
    // A list with items has no line saying it is empty.
    EXPECT_FALSE(shown.At("window/itemList/Empty").ActiveSelf());
}

TEST_F(ItemWindows, LetGoOfTheirItemsOnceClosed) {
    auto item = std::make_shared<Data::GameItem>(
        Data::GameItem{.Uid = 1331, .ItemId = 1331, .ItemType = Data::ItemType::Goods, .Count = 8});
    // A weak pointer watches the item without keeping it alive, so expired() tells whether anyone
    // else still holds it.
    const std::weak_ptr<Data::GameItem> listed = item;
    const TipsNode::Showing pick = TipsManager::ItemShowFunctionWin(
        {item}, "选择物品", [](const Data::GameItem&) {}, [] {});
    // The test's own reference has to go first; with it in place the item could not expire,
    // whatever the window does.
    item.reset();
    Play(0.1);
    ASSERT_FALSE(listed.expired()) << "the open window shows it";
    Tap(pick.Node()->GetNode(), "window/noBtn");
    Play(0.1);
    EXPECT_FALSE(pick.Active());
    // The Showing is still in scope here, so holding on to a closed window's handle must not keep
    // its items alive either.
    EXPECT_TRUE(listed.expired());
}

TEST_F(ItemWindows, LineTheirItemsUpInOneRowOfRecycledCellsThatAShortRowCentres) {
    const auto window_of = [](int count) {
        std::vector<std::shared_ptr<Data::GameItem>> items;
        for (int32_t id = 1331; id < 1331 + count; ++id) {
            items.push_back(std::make_shared<Data::GameItem>(
                Data::GameItem{.Uid = id, .ItemId = id, .ItemType = Data::ItemType::Goods, .Count = 1}));
        }
        return TipsManager::ItemShowWindows(items, "恭喜获得");
    };
    TipsNode::Showing window = window_of(3);
    Play(0.1);
    const engine::Node& shown = window.Node()->GetNode();
    const engine::Rect view = shown.At("window/itemList/view").WorldBounds();
    std::vector<engine::Rect> cells;
    for (const char* name : {"0", "1", "2"})
        cells.push_back(shown.At(std::string("window/itemList/view/con/") + name).WorldBounds());
    for (const engine::Rect& cell : cells) {
        EXPECT_FLOAT_EQ(cell.Width(), TipsNode::kItemCellWidth);
        EXPECT_FLOAT_EQ(cell.min.y, cells[0].min.y) << "one row";
    }
    EXPECT_GT(cells[1].min.x, cells[0].max.x);
    // Compares the margin left of the first cell with the one right of the last, with 2 units
    // allowed for rounding.
    EXPECT_NEAR(cells[0].min.x - view.min.x, view.max.x - cells[2].max.x, 2) << "a short row stands in the middle";
    // From here on, shown belongs to a window that is closing; the checks on the second window
    // fetch its node afresh.
    window.EndMask();
    Play(0.1);

    window = window_of(40);
    Play(0.1);
    const EndlessScroll* row = window.Node()->GetNode().At("window/itemList").GetComponent<EndlessScroll>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Type, EndlessScroll::ScrollType::Horizontal);
    EXPECT_EQ(row->Count(), 40);
    // Forty items with fewer than twenty cells proves that cells are used again while scrolling.
    EXPECT_LT(row->PoolSize(), 20) << "the cells are recycled, not one made for each item";
    EXPECT_FALSE(TextAt(window.Node()->GetNode(), "window/itemList/view/con/0/name").empty());
}

TEST_F(ItemWindows, ShowTheListsBarOnlyWhenRowsLieBeyondTheWell) {
    // A row of six fits the well; the seventh item lies beyond it.
    for (const int count : {1, 6, 7, 9}) {
        std::vector<std::shared_ptr<Data::GameItem>> items;
        for (int32_t id = 1331; id < 1331 + count; ++id) {
            items.push_back(std::make_shared<Data::GameItem>(
                Data::GameItem{.Uid = id, .ItemId = id, .ItemType = Data::ItemType::Goods, .Count = 1}));
        }
        for (const bool pick : {false, true}) {
            // Both kinds of window share the rule for the bar, so each count is tried with both.
            // The pick window gets an empty callback, as nothing is picked here.
            const TipsNode::Showing window = pick ? TipsManager::ItemShowFunctionWin(items, "请选择投入材料", {})
                                                  : TipsManager::ItemShowWindows(items, "恭喜获得");
            Play(0.1);
            // ActiveInHierarchy also counts the bar as hidden when a parent of it is switched off.
            // Expected are no bar for 1 and 6 items and a bar for 7 and 9.
            EXPECT_EQ(window.Node()->GetNode().At("window/itemList/Bar").ActiveInHierarchy(), count > 6)
                << count << " items, " << (pick ? "pick" : "list");
            // Ends the window before the next round, so that windows do not pile up on the screen.
            window.EndMask();
            Play(0.1);
        }
    }
}

}  // namespace
