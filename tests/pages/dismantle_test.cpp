/*
 * Tests the bulk-dismantle panel of the role hub, from which pieces it offers to what a confirmed
 * dismantling takes and gives. The fixture empties the bag and the worn positions of the shared
 * role record, then opens the panel through its tab. Ticks are held by the page under each piece's
 * Uid while the grid reuses its slot views, so many checks compare the two. Dismantling runs in
 * two stages, a question and a stored yes, and the tests alter the bag between them to see that
 * the pieces are judged again at the moment of the yes.
 */
#include <gmock/gmock.h>

#include <map>

#include "core/config/config_manager.h"
#include "core/player/attribute_extend.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "pages/dismantle/dismantle_rules.h"
#include "pages/dismantle/take_part_page.h"
#include "pages/items/item_slot.h"
#include "pages/package_rules.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace Rules = Pages::Dismantle;

// The id must be in the catalogue, since the result is dereferenced without a check.
const PlanTable::Item& ItemRow(int32_t id) {
    return *PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(id);
}

/// The hub with its bulk-dismantle panel on screen, over a bag that each test fills.
class DismantlePanel : public support::PagesTest {
protected:
    DismantlePanel() {
        Role().Package.clear();
        // Worn pieces are left out of the panel, so a position left filled could hide a piece the
        // test has just made.
        Role().OnPosWeapon.clear();
    }

    static DataBase::RoleData& Role() { return DataBase::GetRoleData(); }
    /// One piece of star 0 without extra entries, put straight into the bag.
    static std::shared_ptr<Data::GameItem> Piece(int32_t id, int32_t level = 0) {
        auto piece = DataBase::NewGameItem(id, 1).front();
        piece->Star = 0;
        // NewGameItem may give a piece a star and extra entries; both are reset so that order and
        // yield are the same on each run.
        piece->AttributeId.clear();
        piece->StrengthLevel = level;
        Role().Package.try_emplace(piece->Uid, piece);
        return piece;
    }
    /// `count` pieces of the weapons, clothes and jewels in turn.
    static ItemList Pieces(int count) {
        // Fourteen kinds taken in turn, one more than a row holds. 27 pieces therefore give two of
        // each kind except 1002, of which there is one.
        static constexpr int32_t kKinds[] = {796, 797, 798, 799, 800, 801, 802, 803, 901, 902, 903, 904, 1001, 1002};
        ItemList made;
        for (int i = 0; i < count; ++i) made.push_back(Piece(kKinds[i % std::size(kKinds)]));
        return made;
    }

    void Open() {
        hub_ = &Show("rolePage/rolePage");
        Step(2);
        // The panel is reached by its tab, so it fills its grid from the bag at this tap.
        TapOn(hub_->At("btnGroup/btn4"));
        page_ = &hub_->At("takePart");
    }
    TakePart& Page() { return page_->Get<TakePart>(); }
    InfinityScrollView& Grid() { return page_->Get<InfinityScrollView>("bagList"); }
    ItemSlot& SlotOf(const std::shared_ptr<Data::GameItem>& piece) { return *Page().Slots().at(piece->Uid); }
    void Tick(const std::shared_ptr<Data::GameItem>& piece) { TapOn(SlotOf(piece).GetNode()); }
    static bool Checked(const ItemSlot& slot) { return slot.check->GetNode().ActiveSelf(); }
    /// The slots shown in the grid's row, in order.
    std::vector<ItemSlot*> RowSlots(int row) {
        std::vector<ItemSlot*> slots;
        const auto& bound = Grid().Bound();
        // Rows scrolled out of sight have no view and yield no slots, just as rows past the end
        // do.
        if (row >= static_cast<int>(bound.size()) || !bound[row]) return slots;
        for (int i = 0; i < bound[row]->ChildCount(); ++i) {
            engine::Node& slot = bound[row]->Child(i);
            if (slot.ActiveSelf()) slots.push_back(slot.GetComponent<ItemSlot>());
        }
        return slots;
    }
    /// Every slot on screen shows its own piece's tick, and no other.
    void ExpectTicksFollowPieces() {
        int shown = 0;
        for (size_t row = 0; row < Grid().Bound().size(); ++row) {
            for (ItemSlot* slot : RowSlots(static_cast<int>(row))) {
                ++shown;
                // The tick drawn on the view is compared with the page's own set, in both
                // directions: a missing tick fails as well as a stray one.
                EXPECT_EQ(Checked(*slot), Page().Ticked().contains(slot->thisItem()->Uid))
                    << "row " << row << " piece " << slot->thisItem()->Uid;
            }
        }
        // An empty grid would pass the loop without checking anything.
        EXPECT_GT(shown, 0);
    }
    void ScrollTo(float normalised) {
        page_->Get<engine::ScrollView>("bagList").SetVerticalNormalizedPosition(normalised);
        Step(3);
    }
    std::string Count() { return page_->Get<engine::Text>("bagList/count").GetText(); }
    /// Taps the dismantle button and keeps the confirmation's yes.
    std::function<void()> AskTakeParts() {
        TapOn(page_->At("bagList/btn"));
        EXPECT_THAT(view_.Take(), ElementsAre("confirm 确定将选中的道具全部分解么?"));
        // The callback is moved out and not run, so a test can change the bag before answering.
        return std::exchange(view_.yes, {});
    }

    engine::Node* hub_ = nullptr;
    engine::Node* page_ = nullptr;
};

TEST_F(DismantlePanel, OffersOnlyLooseEquipmentThirteenARow) {
    Open();
    EXPECT_TRUE(page_->At("bagList/Empty").ActiveInHierarchy());
    EXPECT_THAT(RowSlots(0), IsEmpty());
    EXPECT_EQ(Count(), "已选 0 件");

    Pieces(27);
    // A locked piece, a worn piece and two stacks are added beside the 27 loose ones; none of the
    // four may be offered.
    Piece(805)->Locked = true;
    Role().OnPosWeapon[1] = Piece(806)->Uid;
    Role().AddItemToPackage(5, 2, false);
    Role().AddItemToPackage(1331, 40, false);
    // The panel was opened on an empty bag, and leaving its tab and coming back makes it read the
    // bag again.
    TapOn(hub_->At("btnGroup/btn1"));
    TapOn(hub_->At("btnGroup/btn4"));
    EXPECT_FALSE(page_->At("bagList/Empty").ActiveInHierarchy());
    EXPECT_EQ(Rules::Candidates(Role()).size(), 27U);
    // 27 pieces fill two rows of 13 and leave one for the third.
    EXPECT_EQ(RowSlots(0).size(), 13U);
    EXPECT_EQ(RowSlots(1).size(), 13U);
    EXPECT_EQ(RowSlots(2).size(), 1U);
    // Highest item ids first.
    EXPECT_EQ(RowSlots(0).front()->thisItem()->ItemId, 1002);
    EXPECT_EQ(RowSlots(2).front()->thisItem()->ItemId, 796);
    for (const auto& [uid, slot] : Page().Slots()) {
        EXPECT_TRUE(Extend::IsEquip(slot->thisItem()->ItemType));
        EXPECT_FALSE(slot->thisItem()->Locked);
        EXPECT_FALSE(Pages::Package::IsWorn(Role(), uid));
    }
}

TEST_F(DismantlePanel, TicksTurnOverAndNothingTickedDismantlesNothing) {
    const auto pieces = Pieces(3);
    Open();
    // With nothing ticked the button answers with a message and asks no question.
    TapOn(page_->At("bagList/btn"));
    EXPECT_THAT(view_.Take(), ElementsAre("fly 请先选择您需要分解的装备"));

    Tick(pieces[0]);
    Tick(pieces[1]);
    EXPECT_TRUE(Checked(SlotOf(pieces[0])));
    EXPECT_EQ(Count(), "已选 2 件");
    Tick(pieces[0]);
    EXPECT_FALSE(Checked(SlotOf(pieces[0])));
    // The ticks are a map keyed by Uid, so this checks that precisely the second piece is left.
    EXPECT_THAT(Page().Ticked(), ElementsAre(testing::Key(pieces[1]->Uid)));

    TapOn(page_->At("bagList/btnAll"));
    EXPECT_EQ(Page().Ticked().size(), 3U);
    EXPECT_EQ(Count(), "已选 3 件");
    TapOn(page_->At("bagList/btnNo"));
    EXPECT_THAT(Page().Ticked(), IsEmpty());
    // Clearing the set is not enough; the slots on screen must lose their ticks as well.
    for (const auto& piece : pieces) EXPECT_FALSE(Checked(SlotOf(piece)));
    TapOn(page_->At("bagList/btn"));
    EXPECT_THAT(view_.Take(), ElementsAre("fly 请先选择您需要分解的装备"));
    EXPECT_EQ(Role().Package.size(), 3U);
}

TEST_F(DismantlePanel, ATickStaysWithItsPieceThroughScrolling) {
    Pieces(13 * 10);
    Open();
    const auto firstRow = RowSlots(0);
    ASSERT_EQ(firstRow.size(), 13U);
    // The pieces are remembered and not their slots, which will show other pieces after scrolling.
    const std::vector<std::shared_ptr<Data::GameItem>> ticked = {firstRow[0]->thisItem(), firstRow[4]->thisItem(),
                                                                 firstRow[12]->thisItem()};
    for (const auto& piece : ticked) Tick(piece);

    // At the bottom the views of the first rows show other pieces, unticked.
    ScrollTo(0);
    // This confirms that the first row really gave up its view, without which the scrolling would
    // test nothing.
    EXPECT_TRUE(Grid().Bound().empty() || !Grid().Bound()[0]);
    ExpectTicksFollowPieces();
    ScrollTo(1);
    ASSERT_EQ(RowSlots(0).size(), 13U);
    EXPECT_TRUE(Checked(*RowSlots(0)[0]));
    EXPECT_TRUE(Checked(*RowSlots(0)[4]));
    EXPECT_TRUE(Checked(*RowSlots(0)[12]));
    ExpectTicksFollowPieces();

    // What is dismantled is what shows ticked.
    auto yes = AskTakeParts();
    yes();
    for (const auto& piece : ticked) EXPECT_FALSE(DataBase::GetItemByUID(piece->Uid));
    // Three of the 130 pieces are gone and the other 127 are still offered.
    EXPECT_EQ(Rules::Candidates(Role()).size(), 13U * 10 - 3);
}

TEST_F(DismantlePanel, TickAllDismantlesEveryPieceInSightIntoOneWindow) {
    // Two pieces whose yields are the same metal, and a strengthened one with its refund.
    const auto a = Piece(796);
    const auto b = Piece(796);
    const auto strong = Piece(797, 3);
    Open();
    TapOn(page_->At("bagList/btnAll"));
    std::map<int32_t, int64_t> expected;
    for (const auto& piece : {a, b, strong}) {
        for (const auto& record : Pages::Package::TakePartYield(*piece, ItemRow(piece->ItemId))) {
            // Yields of the same item are added up: each 796 gives one 1325, so the two together
            // account for a count of 2.
            expected[record->ItemId] += record->Count;
        }
    }
    auto yes = AskTakeParts();
    yes();

    ASSERT_EQ(view_.windows.size(), 1U);
    EXPECT_EQ(view_.windows[0].first, "分解获得");
    std::map<int32_t, int64_t> shown;
    for (const auto& record : view_.windows[0].second) {
        EXPECT_FALSE(shown.contains(record->ItemId)) << "one stack for each item";
        shown[record->ItemId] = record->Count;
    }
    EXPECT_EQ(shown, expected);
    // The bag held nothing but the three pieces, so its counts must equal the yield exactly.
    for (const auto& [item, count] : expected) EXPECT_EQ(Role().GetItemCountByItemId(item), count) << item;
    for (const auto& piece : {a, b, strong}) EXPECT_FALSE(DataBase::GetItemByUID(piece->Uid));
    // The window closed at once here: the grid is rebuilt, empty and unticked.
    EXPECT_THAT(Rules::Candidates(Role()), IsEmpty());
    EXPECT_TRUE(page_->At("bagList/Empty").ActiveInHierarchy());
    EXPECT_THAT(Page().Ticked(), IsEmpty());
    EXPECT_EQ(Count(), "已选 0 件");
}

TEST_F(DismantlePanel, APieceGoneLockedOrWornBeforeTheConfirmationIsPassedOver) {
    const auto pieces = Pieces(4);
    Open();
    TapOn(page_->At("bagList/btnAll"));
    auto yes = AskTakeParts();
    // The question stood while one piece left the bag, one was locked and one was worn.
    DataBase::TakeItemFromPackage(pieces[0]->Uid, 1);
    // The flags are set on the bag's own pieces behind the panel's back, so its ticks still name
    // all four.
    pieces[2]->Locked = true;
    Role().OnPosWeapon[1] = pieces[3]->Uid;
    yes();
    // The pieces passed over cause no message; the rest is dismantled without comment.
    EXPECT_THAT(view_.Take(), IsEmpty());
    EXPECT_FALSE(DataBase::GetItemByUID(pieces[1]->Uid));
    EXPECT_TRUE(DataBase::GetItemByUID(pieces[2]->Uid));
    EXPECT_TRUE(DataBase::GetItemByUID(pieces[3]->Uid));
    ASSERT_EQ(view_.windows.size(), 1U);
    // The window lists the yield of the one piece that could still be taken.
    EXPECT_EQ(view_.windows[0].second.size(),
              Pages::Package::TakePartYield(*pieces[1], ItemRow(pieces[1]->ItemId)).size());
    // The same confirmation again finds nothing left to take.
    const auto bag = Role().Package.size();
    // A repeated yes must neither take a piece nor add a new stack, so the number of entries stays
    // as it was.
    yes();
    EXPECT_EQ(Role().Package.size(), bag);
}

}  // namespace
