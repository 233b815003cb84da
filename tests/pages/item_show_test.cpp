/*
 * Opens the item detail dialog through both of its entries, the one-item helper and the list call
 * on ItemShow, and checks the cards it fills, the size of its content and what closes it. The
 * fixture puts the dialog up once and leaves it to the tests to open it. They read the result back
 * from the node tree, counting active children alone, so that nodes left over from an earlier
 * opening are not taken for cards or buttons. An opening is followed by Step before anything is
 * read from the dialog.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "core/config/config_manager.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "pages/items/item_show.h"
#include "pages/items/item_slot.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::ElementsAre;

// Uid and ItemId differ on purpose: Piece(801, 3) carries Uid 8010, so a slot that mixed the two
// up would fail the check for 801.
std::shared_ptr<Data::GameItem> Piece(int32_t id, int32_t star) {
    auto item = std::make_shared<Data::GameItem>();
    item->Uid = id * 10;
    item->ItemId = id;
    item->Count = 1;
    item->Star = star;
    return item;
}

class ItemDetails : public support::PagesTest {
protected:
    // Showing the page and stepping once leaves it inactive, which the first test checks before it
    // opens anything.
    ItemDetails() {
        dialog_ = &Show("item/itemShow");
        Step();
    }
    std::vector<engine::Node*> Cards() const {
        std::vector<engine::Node*> shown;
        for (const auto& card : dialog_->At("view/Viewport/Content").Children()) {
            if (card->ActiveSelf()) shown.push_back(card.get());
        }
        return shown;
    }
    std::vector<std::string> Buttons(const engine::Node& card) const {
        std::vector<std::string> captions;
        for (const auto& button : card.At("btnGroup").Children()) {
            if (button->ActiveSelf()) captions.push_back(button->Get<engine::Text>("val").GetText());
        }
        return captions;
    }

    engine::Node* dialog_ = nullptr;
};

TEST_F(ItemDetails, OneItemGivesOneFilledCardWithTheCallersButtons) {
    EXPECT_FALSE(dialog_->ActiveSelf());
    ItemShowCell* card = extendItemShowCell::OpenDialog(Piece(801, 3));
    ASSERT_TRUE(card);
    Step();
    EXPECT_TRUE(dialog_->ActiveSelf());
    EXPECT_EQ(dialog_->At("view/Viewport/Content").Size(), (engine::Vec2{720, 200}));
    ASSERT_EQ(Cards().size(), 1);
    engine::Node& node = card->GetNode();
    const auto* row = PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(801);
    EXPECT_EQ(node.Get<engine::Text>("name").GetText(), row->Name);
    EXPECT_EQ(node.Get<engine::Text>("desc/Viewport/Content/Text").GetText(),
              fmt::format("出售价格:{}\n{}", row->Price, row->Explain));
    EXPECT_FALSE(node.At("wearing").ActiveSelf());
    EXPECT_EQ(node.At("itemBg").Child(0).GetComponent<ItemSlot>()->thisItem()->ItemId, 801);

    std::vector<std::string> ran;
    card->AddBtnEvent([&] { ran.emplace_back("wear"); }, "穿戴");
    card->AddBtnEvent([&] { ran.emplace_back("sell"); }, "出售");
    Step();
    EXPECT_THAT(Buttons(node), ElementsAre("穿戴", "出售"));
    // Folding AName away takes exactly that node's height off the card. The next opening expects
    // normalSize and an active AName again, so a fold must not outlive its opening.
    card->closePage(node.At("AName"));
    EXPECT_EQ(node.Size().y, ItemShowCell::normalSize - node.At("AName").Size().y);

    // Child(1) is the second button added, so "sell" runs alone, and the tap closes the dialog as
    // well.
    TapOn(node.At("btnGroup").Child(1));
    EXPECT_THAT(ran, ElementsAre("sell"));
    EXPECT_FALSE(dialog_->ActiveSelf());

    // Open again: no buttons, unfolded.
    card = extendItemShowCell::OpenDialog(Piece(801, 3));
    Step();
    EXPECT_THAT(Buttons(card->GetNode()), ElementsAre());
    EXPECT_EQ(card->GetNode().Size().y, ItemShowCell::normalSize);
    EXPECT_TRUE(card->GetNode().At("AName").ActiveSelf());

    // The mask closes it, and runs nothing.
    card->AddBtnEvent([&] { ran.emplace_back("again"); }, "穿戴");
    // Beside the cards, in the corner of the screen.
    engine::input::PointerDown(1, {20, 20});
    engine::input::PointerUp(1, {20, 20});
    Step(6);
    EXPECT_FALSE(dialog_->ActiveSelf());
    // The list still holds the one entry from the earlier tap; had the mask run the new button,
    // "again" would follow it.
    EXPECT_THAT(ran, ElementsAre("sell"));
}

TEST_F(ItemDetails, LaterCardsShowTheWornMark) {
    const std::shared_ptr<Data::GameItem> items[] = {Piece(798, 0), Piece(799, 1), Piece(800, 2)};
    ItemShow::GetInstance()->OpenDailog(items);
    Step();
    EXPECT_EQ(dialog_->At("view/Viewport/Content").Size().x, 1081);
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 3);
    for (size_t i = 0; i < cards.size(); ++i) {
        // Expected marks for the three cards are off, on, on: the first goes without.
        EXPECT_EQ(cards[i]->At("wearing").ActiveSelf(), i > 0);
        EXPECT_EQ(cards[i]->Get<engine::Text>("name").GetText(),
                  PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(items[i]->ItemId)->Name);
    }
    // An empty list gives no card, so a caller has to be ready for null.
    EXPECT_EQ(ItemShow::GetInstance()->OpenDailog({}), nullptr);
}

}  // namespace
