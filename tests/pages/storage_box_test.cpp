/*
 * Tests the collection box, where handing in an item moves one copy from the bag to the collection
 * and adds its bonus to the role's totals. Tests put items straight into the bag with Add, call
 * HandIn with a row id and an item uid, and read the stored totals without recomputing them, so
 * HandIn must have brought them up to date. A counting fighter records the refreshes. The page
 * tests reuse that fixture and look at the slots and the bonus panel inside the hub.
 */
#include <gmock/gmock.h>

#include "core/config/config_manager.h"
#include "core/player/attribute_extend.h"
#include "core/player/data_base.h"
#include "core/player/player_links.h"
#include "core/player/role_data.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "pages/items/item_slot.h"
#include "pages/storage_box/storage_box_page.h"
#include "pages/storage_box/storage_box_rules.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::IsEmpty;
namespace Box = Pages::StorageBox;

constexpr int32_t kSword = 801;  // 黑木剑: Atk 5, 7, 10, 20, 50 by star.
constexpr int32_t kBook = 8;     // 伏虎掌法: Atk and NeiGong 20.

// Linked as the main fighter so that a test can tell whether, and how often, a change asked for a
// refresh.
class CountingFighter final : public Player::MainFighter {
public:
    void FlashMainRoleAttribute(bool /*fullBlood*/) override { ++refreshes; }
    void LevelUp() override {}
    int refreshes = 0;
};

/// A record with an empty bag and an empty collection.
class StorageBox : public support::PagesTest {
protected:
    StorageBox() {
        Role().Package.clear();
        Role().OnPosWeapon.clear();
        Role().BoxEquipCollection.clear();
        // Recomputes the stored totals over the emptied record, so the baselines the tests take do
        // not include earlier gear or collection.
        Role().GetRoleAttribute();
        Player::PlayerLinks::mainFighter = &fighter_;
    }
    // The link is a raw pointer to a member of this fixture and must not outlive it.
    ~StorageBox() override { Player::PlayerLinks::mainFighter = nullptr; }

    static DataBase::RoleData& Role() { return DataBase::GetRoleData(); }
    static std::shared_ptr<Data::GameItem> Add(int32_t id, int64_t count = 1, int32_t star = 0) {
        // Equipment is made with a count of one whatever was asked. The star is set and
        // AttributeId emptied, so the expected sums can be worked out from the row and the star.
        auto item = DataBase::NewGameItem(id, Extend::IsEquip(Type(id)) ? 1 : count).front();
        item->Star = star;
        item->AttributeId.clear();
        // Written directly into the bag, which recomputes no totals.
        Role().Package[item->Uid] = item;
        return item;
    }
    static Data::ItemType Type(int32_t id) {
        return static_cast<Data::ItemType>(PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(id)->ItemType);
    }
    // Reads the stored value, which is as fresh as the last recomputation.
    static int64_t BoxAtk() { return Role().OldBoxEquipAttribute->Atk; }
    static int64_t TotalAtk() { return Role().OldAttribute->Atk; }

    CountingFighter fighter_;
};

TEST_F(StorageBox, EveryRowTakesTheItemOfItsOwnId) {
    const auto entries = Box::Entries();
    ASSERT_EQ(entries.size(), 175U);
    // A grid row holds eight: 175 entries fill 21 rows and leave 7 for a 22nd.
    EXPECT_EQ(Box::GridRows(entries.size()), 22);
    for (const Box::Entry& entry : entries) {
        ASSERT_NE(entry.item, nullptr) << entry.row->Id;
        EXPECT_EQ(entry.item->Id, entry.row->Id);
    }
    // Two books share a name, and one row's name is no item's: by id each row still has its own.
    const auto at = [&](int32_t id) {
        return *std::ranges::find_if(entries, [id](const Box::Entry& entry) { return entry.row->Id == id; });
    };
    EXPECT_EQ(at(220).item->Id, 220);
    EXPECT_EQ(at(216).item->Id, 216);
    EXPECT_EQ(at(1004).item->Id, 1004);
}

TEST_F(StorageBox, AHandInKeepsOneCopyAndAddsTheBonusOfItsStarToTheTotal) {
    // The one baseline for both hand-ins, so the second check shows that the first bonus was taken
    // out again.
    const int64_t atkBefore = TotalAtk();
    const auto starTwo = Add(kSword, 1, 2);
    ASSERT_TRUE(Box::HandIn(Role(), kSword, starTwo->Uid));
    EXPECT_FALSE(Role().Package.contains(starTwo->Uid));
    // Star 2 picks the third value of the sword's list, 10.
    EXPECT_EQ(BoxAtk(), 10);
    EXPECT_EQ(TotalAtk(), atkBefore + 10);
    EXPECT_EQ(fighter_.refreshes, 1);

    // A lower star replaces the higher one.
    const auto starZero = Add(kSword, 1, 0);
    ASSERT_TRUE(Box::HandIn(Role(), kSword, starZero->Uid));
    // The row keeps a single copy, the latest one. Atk goes from 10 down to 5, not up to 15, and
    // the collected count stays at 1.
    EXPECT_EQ(Role().BoxEquipCollection.at(kSword)->Star, 0);
    EXPECT_EQ(BoxAtk(), 5);
    EXPECT_EQ(TotalAtk(), atkBefore + 5);
    EXPECT_EQ(Box::CollectedCount(Role()), 1);
}

TEST_F(StorageBox, ABookHandedInIsACopyOfOneWhileTheRestStayInTheBag) {
    const auto books = Add(kBook, 3);
    ASSERT_TRUE(Box::HandIn(Role(), kBook, books->Uid));
    EXPECT_EQ(Role().GetItemCountByItemId(kBook), 2);
    const auto& kept = Role().BoxEquipCollection.at(kBook);
    EXPECT_EQ(kept->Count, 1);
    // The kept copy must be a separate object. If it were shared with the bag's stack, spending
    // the remaining books would change the collection as well.
    EXPECT_NE(kept, books);
    EXPECT_EQ(Role().OldBoxEquipAttribute->NeiGong, 20);
    // Spending the rest later leaves the collection alone.
    DataBase::TakeItemFromPackage(kBook, 2);
    EXPECT_EQ(kept->Count, 1);
}

TEST_F(StorageBox, AWornPieceIsTakenOffAndTheFighterRefreshed) {
    const int64_t bareAtk = TotalAtk();
    const auto sword = Add(kSword, 1, 1);
    Role().SetEquipOnPos(1, sword->Uid);
    // Wearing the sword is followed by a recomputation, so the total read next includes it.
    Role().GetRoleAttribute();
    EXPECT_GT(TotalAtk(), bareAtk);
    // Cleared so that refreshes caused by putting the sword on are not counted. At least one is
    // asked for below, as taking the piece off may cause a refresh of its own.
    fighter_.refreshes = 0;
    ASSERT_TRUE(Box::HandIn(Role(), kSword, sword->Uid));
    EXPECT_FALSE(Role().OnPosWeapon.contains(1));
    EXPECT_GE(fighter_.refreshes, 1);
    // The sword no longer counts as worn; its star-1 bonus of 7 counts instead.
    EXPECT_EQ(TotalAtk(), bareAtk + 7);
}

TEST_F(StorageBox, AHandInOfWhatIsGoneOrBelongsElsewhereChangesNothing) {
    const auto book = Add(216);
    EXPECT_FALSE(Box::HandIn(Role(), 220, book->Uid));  // Another book of the same name.
    // The bag holds a single item, so the next uid belongs to none in it.
    EXPECT_FALSE(Box::HandIn(Role(), 216, book->Uid + 1));
    EXPECT_FALSE(Box::HandIn(Role(), 99999, book->Uid));
    EXPECT_THAT(Role().BoxEquipCollection, IsEmpty());
    EXPECT_EQ(Role().GetItemCountByItemId(216), 1);
    // A refused hand-in returns before anything is changed, so the fighter is not refreshed
    // either.
    EXPECT_EQ(fighter_.refreshes, 0);
}

/// The box on screen inside its hub.
class StorageBoxPageTest : public StorageBox {
protected:
    // The box page is a child of the hub and is switched on by hand. Items must be in the record
    // before this, as the slots are drawn from it.
    void Open() {
        hub_ = &Show("shiMenPage/shiMenPage");
        Step();
        page_ = &hub_->At("StorageBoxPage");
        page_->SetActive(true);
        Step(2);
    }
    /// The slot of the row, when its grid row is on screen.
    engine::Node* Slot(int32_t rowId) {
        // The list binds views just for the rows in sight, and an entry may be null. Slots are
        // found by name, and an inactive one is passed over.
        for (const auto& view : page_->Get<InfinityScrollView>("List").Bound()) {
            if (!view) continue;
            for (int i = 0; i < view->ChildCount(); ++i) {
                if (view->Child(i).Name() == "box" + std::to_string(rowId) && view->Child(i).ActiveSelf()) {
                    return &view->Child(i);
                }
            }
        }
        return nullptr;
    }
    // A slot without a button and a slot whose button is disabled both count as not tappable.
    static bool Tappable(const engine::Node& slot) {
        const auto* button = slot.GetComponent<engine::Button>();
        return button && button->Interactable();
    }

    engine::Node* hub_ = nullptr;
    engine::Node* page_ = nullptr;
};

TEST_F(StorageBoxPageTest, SlotsShowWhatIsOwnedOrCollectedAndOnlyWhatIsOwnedTakesTaps) {
    Add(5);                                                              // Owned, not collected.
    Role().BoxEquipCollection[6] = DataBase::NewGameItem(6, 1).front();  // Collected, not owned.
    Role().BoxEquipCollection[7] = DataBase::NewGameItem(7, 1).front();  // Both.
    Add(7);
    // The collection was filled without HandIn, so the bonus has to be computed here for the panel
    // to list it.
    Role().GetRoleAttribute();
    Open();
    struct Case {
        int32_t row;
        bool icon;
        bool tap;
    };
    // Being owned or collected is enough for the icon, while a tap needs an owned item. Row 6 is
    // collected but not in the bag, so it shows its icon and takes no tap.
    for (const Case& c : {Case{5, true, true}, Case{6, true, false}, Case{7, true, true}, Case{9, false, false}}) {
        engine::Node* slot = Slot(c.row);
        ASSERT_NE(slot, nullptr) << c.row;
        const auto& item = slot->Get<ItemSlot>();
        EXPECT_EQ(item.itemImg->GetNode().ActiveSelf(), c.icon) << c.row;
        EXPECT_EQ(item.unknowMark->ActiveSelf(), !c.icon) << c.row;
        EXPECT_EQ(Tappable(*slot), c.tap) << c.row;
    }
    // Rows 6 and 7 are counted; row 5 is merely owned.
    EXPECT_EQ(page_->Get<engine::Text>("BoxAttribute/Collected").GetText(), "已收藏 2/175");
    EXPECT_FALSE(page_->At("BoxAttribute/AttributeNode/Empty").ActiveSelf());
}

TEST_F(StorageBoxPageTest, AnEmptyCollectionListsNoBonus) {
    Open();
    const engine::Node& lines = page_->At("BoxAttribute/AttributeNode/Attribute/Viewport/Content");
    // Lines may stay in the layout, but they must be inactive when there is no bonus to list.
    for (int i = 0; i < lines.ChildCount(); ++i) EXPECT_FALSE(lines.Child(i).ActiveSelf());
    EXPECT_TRUE(page_->At("BoxAttribute/AttributeNode/Empty").ActiveSelf());
    EXPECT_EQ(page_->Get<engine::Text>("BoxAttribute/Collected").GetText(), "已收藏 0/175");
}

}  // namespace
