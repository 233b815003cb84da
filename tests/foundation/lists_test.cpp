/*
 * Drives two recycling lists, InfinityScrollView and EndlessScroll, and the scroll tweens against
 * a real node tree. The Lists fixture builds the tree; Grid and Endless derive from it and add a
 * Make that attaches a list and records in filled_ which rows it binds. A test then sets an item
 * count, moves content_ or steps frames, and compares positions, content length and filled_. Since
 * filled_ gathers over the whole test, it is cleared just before the action whose bindings are to
 * be compared.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <numeric>

#include "engine/scene/node.h"
#include "engine/storage/files.h"
#include "engine/text/typeface.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "foundation/lists/endless_scroll.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "foundation/lists/rect_sizes.h"
#include "foundation/screen/scroll_tweens.h"
#include "tests/support/engine_test.h"

namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

/// A scroll view 400 wide and 600 high with its viewport and content, and a row template in the content.
class Lists : public support::EngineTest {
protected:
    Lists() {
        list_.SetPlacement({.size_delta = {400, 600}});
        viewport_.SetPlacement(engine::Placement::Fill());
        // Content and row both stretch along the top edge of their parent and have their pivot
        // there. So y is 0 at the top and negative further down, and the y of size_delta is the
        // height itself, 100 for a row.
        content_.SetPlacement({.anchor_min = {0, 1}, .anchor_max = {1, 1}, .pivot = {0.5F, 1}});
        row_.SetPlacement({.anchor_min = {0, 1}, .anchor_max = {1, 1}, .pivot = {0.5F, 1}, .size_delta = {0, 100}});
        // The template lies inside the content, so if it were left active it would show as a row
        // that belongs to no item.
        row_.SetActive(false);
        scroll_.SetViewport(&viewport_);
        scroll_.SetContent(&content_);
    }

    /// The names of the views that are shown, in pool order.
    template <typename Views>
    static std::vector<std::string> ShownNames(const Views& views) {
        std::vector<std::string> names;
        for (const auto& view : views) {
            // Slots that hold no view are passed over. The order is that of the pool, which need
            // not be the order of the items once views have been reused.
            if (view && view->ActiveSelf()) names.push_back(view->Name());
        }
        return names;
    }

    // These references are initialised in the order they are declared, and each node is a child of
    // one above it, so the order must stay. The constructor body runs after all of them.
    engine::Node& list_ = world_.Root().AddChild("list");
    engine::Node& viewport_ = list_.AddChild("Viewport");
    engine::Node& content_ = viewport_.AddChild("Content");
    engine::Node& row_ = content_.AddChild("row");
    engine::ScrollView& scroll_ = list_.AddComponent<engine::ScrollView>();
};

class Grid : public Lists {
protected:
    // With rows of 100 and a gap of 30, one row takes 130 units, the pitch behind the numbers in
    // the tests below. Setup is left to the test, so that it can change the gap or add inserted
    // objects first.
    InfinityScrollView& Make(InfinityType type = InfinityType::Vertical) {
        auto& grid = list_.AddComponent<InfinityScrollView>();
        grid.itemTemplate = row_;
        grid.type = type;
        grid.itemGap = 30;
        grid.OnFill = [this](engine::Node&, int row) { filled_.push_back(row); };
        return grid;
    }
    std::vector<int> filled_;
};

TEST_F(Grid, APoolOfTheVisibleRowsPlusTwo) {
    auto& grid = Make();
    grid.Setup(3);
    // 600 / 130 is 4.6, so five rows show at once.
    EXPECT_EQ(grid.PoolSize(), 7);
    EXPECT_THAT(ShownNames(grid.Pool()), ElementsAre("item_0", "item_1", "item_2"));
    EXPECT_EQ(grid.Pool()[2]->AnchoredPosition().y, -260);
    // The length counts a gap after the last row too: 3 * 130 = 390, not 360.
    EXPECT_EQ(RectTransformExtensions::GetHeight(content_), 390);

    // All three rows are bound already and the pool has views to spare, so scrolling by more than
    // one pitch must bind nothing again.
    filled_.clear();
    content_.SetAnchoredPosition({0, 200});
    Step(2);
    EXPECT_THAT(filled_, IsEmpty());

    // A negative count acts as an empty list: the views are hidden and the content shrinks to 0.
    grid.Setup(-5);
    EXPECT_THAT(ShownNames(grid.Pool()), IsEmpty());
    EXPECT_EQ(RectTransformExtensions::GetHeight(content_), 0);
}

TEST_F(Grid, RowsLieAlongTheAxisInEitherDirection) {
    const std::pair<std::function<void(InfinityScrollView&)>, engine::Vec2> cases[] = {
        {[](InfinityScrollView&) {}, {0, -520}},
        {[](InfinityScrollView& grid) { grid.verticalType = VerticalType::BottomToTop; }, {0, 520}},
    };
    auto& grid = Make();
    grid.Setup(10);
    for (const auto& [set, place] : cases) {
        set(grid);
        // Row 4 lies 4 * 130 = 520 units along the axis. Only the coordinate on the axis is
        // replaced: the 77 gives way to it here, while the x of 0 is kept.
        EXPECT_EQ(grid.GetLocationAppear({0, 77}, 4), place);
    }
    // Setup is not run again, so the pitch is still the 130 of the vertical layout, although the
    // row is 400 wide. Now x is computed and the 77 in y stays.
    grid.type = InfinityType::Horizontal;
    grid.horizontalType = HorizontalType::LeftToRight;
    EXPECT_EQ(grid.GetLocationAppear({0, 77}, 4), (engine::Vec2{520, 77}));
    grid.horizontalType = HorizontalType::RigthToLeft;
    EXPECT_EQ(grid.GetLocationAppear({0, 77}, 4), (engine::Vec2{-520, 77}));
}

TEST_F(Grid, InsertedObjectsTakeASlotBeforeTheirRow) {
    engine::Node& banner = world_.Root().AddChild("banner");
    auto& grid = Make();
    // The two lists go together by position: the object at one place in list_skip_Object takes the
    // slot at the same place in list_skip_Index.
    grid.list_skip_Index = {2};
    grid.list_skip_Object = {banner};
    grid.Setup(5);
    EXPECT_EQ(grid.GetIndexRejectSkip(0), 0);
    // The two calls are inverses of each other around the banner. Slots 0, 1, 3, 4 and 5 hold rows
    // 0 to 4, so slot 3 maps to row 2, and row 2 maps back to slot 3.
    EXPECT_EQ(grid.GetIndexRejectSkip(3), 2);
    EXPECT_EQ(grid.GetLocaltionWithSkip(2), 3);
    EXPECT_EQ(grid.Pool()[2]->AnchoredPosition().y, -390);
    EXPECT_EQ(banner.Parent(), &content_);
    // The banner sits in slot 2, at 2 * -130 = -260, which pushes row 2 down to -390. Five rows
    // and one banner make six slots, hence the length of 6 * 130 = 780.
    EXPECT_EQ(banner.AnchoredPosition().y, -260);
    EXPECT_EQ(RectTransformExtensions::GetHeight(content_), 780);
}

TEST_F(Grid, ScrollingMovesOneViewAndAJumpRebindsThePool) {
    auto& grid = Make();
    grid.Setup(200);
    grid.InternalReload();
    filled_.clear();
    // 135 is just over one pitch, so row 0 has left at the top. Its view is bound to row 7, the
    // first one past the pool of seven, and slot 0 of Bound() becomes empty.
    content_.SetAnchoredPosition({0, 135});
    Step(2);
    EXPECT_THAT(filled_, ElementsAre(7));
    EXPECT_EQ(grid.Bound()[7]->Name(), "item_7");
    EXPECT_FALSE(grid.Bound()[0]);

    // After a jump of 50 rows no bound view can stay, so the whole pool is bound anew, beginning
    // with the row at the top edge.
    content_.SetAnchoredPosition({0, 130 * 50});
    grid.Setup(200);
    filled_.clear();
    grid.InternalReload();
    EXPECT_THAT(filled_, ElementsAre(50, 51, 52, 53, 54, 55, 56));

    // Starting at row 197 would leave only three rows for seven views. The pool is held back to
    // start at 200 - 7 = 193 instead, so no row past the end is asked for.
    content_.SetAnchoredPosition({0, 130 * 197});
    filled_.clear();
    grid.InternalReload();
    EXPECT_THAT(filled_, ElementsAre(193, 194, 195, 196, 197, 198, 199));
}

TEST_F(Grid, ARowTemplateWithoutASizeYetMakesTheLeastPoolAndScrollsSafely) {
    // Laid out later: until then, the rows cannot say how many fill the view.
    row_.SetPlacement({.anchor_min = {0, 1}, .anchor_max = {1, 1}, .pivot = {0.5F, 1}, .size_delta = {0, 0}});
    auto& grid = Make();
    // Without a gap the pitch is 0 as well, so the view's height cannot be divided by it. The pool
    // falls back to the two spare views alone.
    grid.itemGap = 0;
    grid.Setup(40);
    EXPECT_EQ(grid.PoolSize(), 2);
    // Goes down and back up again, since both directions have to turn a scroll offset into a row
    // while the pitch is 0.
    for (const float y : {0.0F, 35.0F, 400.0F, 90.0F, 0.0F}) {
        content_.SetAnchoredPosition({0, y});
        Step(2);
    }
}

TEST_F(Grid, TheContentLengthIsTruncatedBeforeTheExtraIsAdded) {
    auto& grid = Make();
    grid.itemGap = 30.5F;
    grid.extraContentLength = 20;
    grid.Setup(25);
    // 25 * 130.5 = 3262.5, which is cut to 3262; adding 20 gives 3282.
    EXPECT_EQ(RectTransformExtensions::GetHeight(content_), 3282);
}

/// Binds its rows its own way: each bound view gets a text of its row.
class MarkedGrid final : public InfinityScrollView {
public:
    void Reload(engine::Node& obj, int indexReload) override {
        // The base binding runs first and the text is added on top. GetOrAddComponent keeps a view
        // that is bound again from gathering a second Text.
        InfinityScrollView::Reload(obj, indexReload);
        obj.GetOrAddComponent<engine::Text>().SetText("row " + std::to_string(indexReload));
    }
};

TEST_F(Grid, ARowBindingOfItsOwnAndASetRowSize) {
    auto& grid = list_.AddComponent<MarkedGrid>();
    grid.itemTemplate = row_;
    grid.itemGap = 30;
    grid.Setup(3);
    EXPECT_THAT(ShownNames(grid.Pool()), ElementsAre("item_0", "item_1", "item_2"));
    EXPECT_EQ(grid.Pool()[2]->Get<engine::Text>().GetText(), "row 2");

    // The pitch follows the new size; the views are placed anew at the next pass.
    grid.itemSize(170);
    // The setter takes the bare row size, while the getter returns the pitch with the gap
    // included: 170 + 30 = 200.
    EXPECT_EQ(grid.itemSize(), 200);
    // Without an argument, Setup keeps the count of 3. Row 2 moves to 2 * -200 = -400 and the
    // content becomes 600 long.
    grid.Setup();
    EXPECT_EQ(grid.Pool()[2]->AnchoredPosition().y, -400);
    EXPECT_EQ(RectTransformExtensions::GetHeight(content_), 600);
}

class Endless : public Lists {
protected:
    EndlessScroll& Make(std::vector<int> heights) {
        heights_ = std::move(heights);
        auto& list = list_.AddComponent<EndlessScroll>();
        list.ItemTemplate = row_;
        // The list asks for heights through the fixture, so a test changes the data by changing
        // heights_, and must do so before it tells the list. at() throws for an item past the end,
        // which makes a request outside the data fail the test.
        list.OnHeight = [this](int item) { return heights_.at(item); };
        list.OnFill = [this](int item, engine::Node&) { filled_.push_back(item); };
        list.OnPull = [this](EndlessScroll::Direction side) { pulled_.push_back(side); };
        return list;
    }
    std::vector<int> heights_;
    std::vector<int> filled_;
    std::vector<EndlessScroll::Direction> pulled_;
};

TEST_F(Endless, ItemsLieOneAfterAnother) {
    auto& list = Make({100, 50, 80});
    list.TopPadding = 10;
    list.BottomPadding = 20;
    list.ItemSpacing = 5;
    list.InitData(3);
    // The top padding of 10 comes first, then item 1 follows at 10 + 100 + 5 = 115 and item 2 at
    // 115 + 50 + 5 = 170. The content adds the last item and the bottom padding, 170 + 80 + 20 =
    // 270, with no spacing after the last item.
    EXPECT_EQ(list.Position(0), -10);
    EXPECT_EQ(list.Position(1), -115);
    EXPECT_EQ(list.Position(2), -170);
    EXPECT_EQ(RectTransformExtensions::GetHeight(content_), 270);
}

TEST_F(Endless, ThePoolFollowsTheAverageItem) {
    auto& list = Make({130, 131});
    list.InitData(2);
    // The average height is about 130, so 600 / 130 = 4.6 counts as five items in view, and four
    // spare views make nine.
    EXPECT_EQ(list.PoolSize(), 9);
    heights_ = {100, 100, 100};
    filled_.clear();
    list.InitData(3);
    EXPECT_THAT(ShownNames(list.Views()), ElementsAre("0", "1", "2"));
    EXPECT_THAT(filled_, ElementsAre(0, 1, 2));
}

TEST_F(Endless, AnEmptyListMakesNoPoolUntilItHasItems) {
    auto& list = Make({});
    list.InitData(0);
    EXPECT_EQ(list.PoolSize(), 0);
    Step(2);
    heights_ = {100};
    list.InitData(1);
    // The pool is sized by how many such items would fill the view, not by how many exist: 600 /
    // 100 = 6, plus four, even for a single item.
    EXPECT_EQ(list.PoolSize(), 10);
}

TEST_F(Endless, ItemsAddedBeforeTheFirstKeepTheOldOnesInView) {
    auto& list = Make(std::vector<int>(10, 100));
    list.ItemSpacing = 5;
    list.InitData(10);
    ASSERT_EQ(list.PoolSize(), 10);
    heights_ = std::vector<int>(13, 100);
    filled_.clear();
    // The list now has 12 items, two of them new at the top. The content moves down the list by 2
    // * (100 + 5) = 210, so the item that was first is still at the top edge, now under index 2.
    list.ApplyDataTo(12, 2, EndlessScroll::Direction::Top);
    EXPECT_EQ(content_.AnchoredPosition().y, 210);
    EXPECT_EQ(list.FirstShown(), 2);
    // heights_ holds 13 entries here, so at() would not catch a request for item 12; this check
    // does.
    EXPECT_THAT(filled_, Each(testing::Lt(12)));

    filled_.clear();
    // The list shrinks below the size of its pool, and only the five items that exist may be
    // bound.
    list.ApplyDataTo(5, 0, EndlessScroll::Direction::Bottom);
    EXPECT_THAT(filled_, ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(Endless, RecyclingKeepsTheItemsAboveTheRemovedOneInTheirViews) {
    auto& list = Make(std::vector<int>(12, 150));
    list.InitData(12);
    ASSERT_EQ(list.PoolSize(), 8);
    // The data shrinks before Recycle, since the list reads heights by the new indices. All
    // heights are equal, so dropping the last entry serves for the removal of any item.
    heights_.pop_back();
    filled_.clear();
    list.Recycle(3);
    // Items 0 to 2 are where they were; 3 to 7 show the items that moved up into their places.
    EXPECT_THAT(ShownNames(list.Views()), ElementsAre("0", "1", "2", "3", "4", "5", "6", "7"));
    EXPECT_THAT(filled_, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));

    // An item out of sight below changes nothing that is shown.
    heights_.pop_back();
    list.Recycle(9);
    EXPECT_EQ(list.Count(), 10);
    EXPECT_THAT(ShownNames(list.Views()), ElementsAre("0", "1", "2", "3", "4", "5", "6", "7"));
}

TEST_F(Endless, RecyclingAtTheEndStartsThePoolEarlierRatherThanLeaveAViewBlank) {
    auto& list = Make(std::vector<int>(20, 150));
    list.InitData(20);
    list.MoveToSide(EndlessScroll::Direction::Bottom);
    Play(3);
    // Views are named after the item they show. Scrolling reuses them out of order, so the names
    // are turned into numbers and sorted before they are compared.
    const auto shown = [&list] {
        std::vector<int> items;
        for (const std::string& name : ShownNames(list.Views())) items.push_back(std::stoi(name));
        std::ranges::sort(items);
        return items;
    };
    const auto window = [](int first) {
        std::vector<int> items(8);
        std::iota(items.begin(), items.end(), first);
        return items;
    };
    const int first = shown().front();
    ASSERT_GT(first, 0);
    ASSERT_EQ(shown(), window(first));

    // Each removal keeps the window where it is, until the list's end reaches the window's: a shown item, and one out
    // of sight above, whose removal moves every shown item up one place.
    int removed = first + 3;
    // The window of eight views covers first to first + 7, so it can stay in place while at least
    // first + 8 items remain. With a first of 10, for instance, that holds down to 18 items.
    while (list.Count() > first + 8) {
        heights_.pop_back();
        filled_.clear();
        list.Recycle(removed);
        EXPECT_EQ(shown(), window(first)) << list.Count();
        // filled_ is compared unsorted, so the views must also be bound again in ascending order
        // of their items.
        EXPECT_EQ(filled_, window(first)) << list.Count();
        removed = removed == 0 ? first + 3 : 0;
    }
    // One item fewer leaves first + 7 items, and the last view would have nothing to show. The
    // window therefore starts one item earlier.
    heights_.pop_back();
    filled_.clear();
    list.Recycle(first + 3);
    EXPECT_EQ(shown(), window(first - 1));
    EXPECT_EQ(filled_, window(first - 1));
}

TEST_F(Endless, RefillingLeavesHiddenTheViewsThatShowNoItemOfTheList) {
    auto& list = Make(std::vector<int>(12, 150));
    list.InitData(12);
    for (const int item : {3, 9}) {
        heights_.pop_back();
        list.Recycle(item);
    }
    filled_.clear();
    list.UpdateVisible();
    EXPECT_THAT(filled_, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));

    // A new pool bears the template's name until the list binds it.
    list.RefreshViews();
    filled_.clear();
    // The views of the new pool are not named by a number yet, so refilling must pass over them
    // and not try to read an item from the name.
    EXPECT_NO_THROW(list.UpdateVisible());
    EXPECT_THAT(filled_, IsEmpty());
    EXPECT_THAT(ShownNames(list.Views()), IsEmpty());
    list.InitData(10);
    filled_.clear();
    list.UpdateVisible();
    EXPECT_THAT(filled_, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
}

TEST_F(Endless, SideMovesAreSpacedOut) {
    auto& list = Make(std::vector<int>(20, 100));
    list.InitData(20);
    list.MoveToSide(EndlessScroll::Direction::Bottom);
    Play(0.3);
    // This call comes 0.3 seconds after the first and is ignored: a positive y velocity means that
    // the content still runs towards the bottom. At 0.6 seconds the same call is accepted and the
    // velocity turns negative.
    list.MoveToSide(EndlessScroll::Direction::Top);
    EXPECT_GT(scroll_.Velocity().y, 0);
    Play(0.3);
    list.MoveToSide(EndlessScroll::Direction::Top);
    Step();
    EXPECT_LT(scroll_.Velocity().y, 0);
}

TEST_F(Endless, PullingPastTheTopReportsItOnce) {
    auto& list = Make(std::vector<int>(20, 100));
    list.IsPullTop = true;
    list.TopPullLabel = "下拉刷新";
    list.TopReleaseLabel = "松开刷新";
    list.LabelOffset = 50;
    list.PullValue = 2;
    list.InitData(20);

    // A negative y drags the content down past the top edge. At 60 units the label still asks for
    // more pull, and at 120 it offers the release.
    content_.SetAnchoredPosition({0, -60});
    Step();
    ASSERT_NE(list.LeadingLabel(), nullptr);
    EXPECT_EQ(list.LeadingLabel()->GetText(), "下拉刷新");
    content_.SetAnchoredPosition({0, -120});
    Step();
    EXPECT_EQ(list.LeadingLabel()->GetText(), "松开刷新");
    list.OnDrop({});
    // The first drop uses up the pull, so a second one without a new pull reports nothing.
    list.OnDrop({});
    EXPECT_THAT(pulled_, ElementsAre(EndlessScroll::Direction::Top));
}

TEST_F(Endless, AcrossItemsLieFromTheLeftAndEachAxisHasItsOwnForms) {
    // The node is inactive while the list is set up, so Type and the other fields have their
    // values before the list becomes active. The check of the labels below relies on this: only
    // those of the horizontal axis may exist.
    list_.SetActive(false);
    auto& list = list_.AddComponent<EndlessScroll>();
    list.Type = EndlessScroll::ScrollType::Horizontal;
    list.ItemTemplate = row_;
    list.OnWidth = [](int item) { return item == 0 ? 100 : 50; };
    list.OnPull = [this](EndlessScroll::Direction side) { pulled_.push_back(side); };
    list.LeftPadding = 10;
    list.RightPadding = 20;
    list.ItemSpacing = 5;
    list.IsPullLeft = true;
    list.LeftPullLabel = "右拉";
    list.LeftReleaseLabel = "松开";
    list.LabelOffset = 50;
    list.PullValue = 2;
    content_.SetPlacement({.anchor_min = {0, 0}, .anchor_max = {0, 1}, .pivot = {0, 0.5F}});
    list_.SetActive(true);

    list.InitData(3);
    EXPECT_EQ(list.Position(0), 10);
    // Across the list positions grow to the right and are positive: 10, then 10 + 100 + 5 = 115,
    // then 115 + 50 + 5 = 170. With the last item and the right padding the width is 170 + 50 + 20
    // = 240.
    EXPECT_EQ(list.Position(1), 115);
    EXPECT_EQ(list.Position(2), 170);
    EXPECT_EQ(RectTransformExtensions::GetWidth(content_), 240);
    EXPECT_EQ(list.PoolSize(), 10) << "400 wide over items of 66 on average, and four more";
    EXPECT_THAT(ShownNames(list.Views()), ElementsAre("0", "1", "2"));
    EXPECT_EQ(list.Views()[1]->AnchoredPosition().x, 115);
    EXPECT_EQ(list.Views()[1]->SizeDelta().x, 50);
    EXPECT_TRUE(list.LeftLabel && list.RightLabel);
    EXPECT_FALSE(list.TopLabel || list.BottomLabel);

    content_.SetAnchoredPosition({120, 0});
    Step();
    EXPECT_EQ(list.LeadingLabel()->GetText(), "松开");
    list.OnDrop({});
    EXPECT_THAT(pulled_, ElementsAre(EndlessScroll::Direction::Left));

    // The vertical forms work on the other axis, whatever the list's own.
    list.OnHeight = [](int) { return 100; };
    // The vertical form reads OnHeight and the vertical paddings, which are 0 here, and overwrites
    // the stored positions. The last call goes by Type again and includes the left and right
    // padding, giving 185.
    EXPECT_EQ(list.CalcSizesPositionsVertical(2), 200 + 5);
    EXPECT_EQ(list.Position(1), -105);
    EXPECT_EQ(list.CalcSizesPositions(2), 100 + 50 + 10 + 20 + 5);
}

TEST_F(Endless, ThePullLabelsTakeTheSystemsDefaultTypefaceWhereItHasOne) {
    const std::filesystem::path font = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf";
    if (!std::filesystem::exists(font)) GTEST_SKIP() << "no font to stand in for the system's";
    const engine::TemporaryFolder data;
    std::filesystem::create_directories(data.Path() / "fonts/truetype");
    // The copy bears the name that AssignDefaultFont looks for, and the data folder set below is
    // where the search finds it.
    std::filesystem::copy_file(font, data.Path() / "fonts/truetype/Arial.ttf");
    const char* before = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the string that getenv returned.
    // Afterwards `before` serves only to tell whether the variable was set at all.
    const std::string kept = before ? before : "";
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);

    EXPECT_EQ(engine::text::FindSystemFont("arial.TTF"), data.Path() / "fonts/truetype/Arial.ttf");
    EXPECT_FALSE(engine::text::FindSystemFont("NoSuchFace.ttf"));
    auto& list = Make(std::vector<int>(5, 100));
    list.InitData(5);
    list.AssignDefaultFont();
    ASSERT_NE(list.LabelsFont, nullptr);
    EXPECT_EQ(list.LabelsFont, engine::text::Typeface::System("Arial.ttf"));
    EXPECT_TRUE(list.LabelsFont->Provides(U'拉'));
    EXPECT_EQ(list.TopLabel->GetTypeface(), list.LabelsFont);
    EXPECT_EQ(list.BottomLabel->GetTypeface(), list.LabelsFont);

    if (before) {
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(Lists, TweensScrollAndFill) {
    content_.SetSizeDelta({0, 2000});
    Step();
    scroll_.SetVerticalNormalizedPosition(0);
    // ScrollToY counts from the top, the reverse of the normalized position: a target of 0 ends at
    // 1. Playing 0.6 seconds lets the tween of 0.5 run out.
    UtilsExtend::ScrollToY(scroll_, 0, 0.5F);
    Play(0.6);
    EXPECT_FLOAT_EQ(scroll_.NormalizedPosition().y, 1);
    UtilsExtend::ScrollToX(scroll_, 1, 0.5F);
    Play(0.6);

    engine::Node& track = world_.Root().AddChild("track", {.size_delta = {200, 20}});
    engine::Node& handle = track.AddChild("handle", engine::Placement::Fill());
    auto& bar = track.AddComponent<engine::Scrollbar>();
    bar.SetHandle(&handle);
    UtilsExtend::SizeTo(bar, 0.4F, 0.5F);
    Play(0.6);
    EXPECT_FLOAT_EQ(bar.Size(), 0.4F);

    // Once the handle has a filled image, SizeTo works on the image instead: the bar's own size
    // jumps to 1 at once, and the fill amount runs to the target.
    auto& fill = handle.AddComponent<engine::Image>();
    fill.SetType(engine::Image::Type::Filled);
    UtilsExtend::SizeTo(bar, 0.25F, 0.5F);
    EXPECT_FLOAT_EQ(bar.Size(), 1);
    Play(0.6);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.25F);
}

}  // namespace
