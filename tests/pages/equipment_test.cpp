/*
 * Drives the equipment tab through taps on a real scene and then checks both what the nodes show
 * and what the role's data holds. The fixture hooks itself into two globals: the fighter, whose
 * refreshes are recorded, and the pick window, whose callback is stored rather than run, so a test
 * decides when, how late or how often a choice arrives. Pieces go into the bag before the tab
 * opens, or the tab is hidden and shown again to pick them up. The last test leaves the scene out
 * and calls the strengthening rules directly with an extreme stack.
 */
#include <gmock/gmock.h>

#include <limits>

#include "core/config/config_manager.h"
#include "core/player/attribute_extend.h"
#include "core/player/data_base.h"
#include "core/player/player_links.h"
#include "core/player/role_data.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "pages/equipment/equipment_page.h"
#include "pages/equipment/equipment_rules.h"
#include "pages/items/attribute_text.h"
#include "pages/items/item_slot.h"
#include "pages/page_links.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace Equip = Pages::Equipment;

// Dereferences the lookup without a test, so the id must be one that the tables hold.
const PlanTable::Item& Row(int32_t id) {
    return *PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(id);
}

/// Counts the refreshes that the page asks of the battle's fighter.
class CountingFighter final : public Player::MainFighter {
public:
    // The flag is recorded as well as the call, so a test can check both how often the fighter was
    // refreshed and whether full health was asked for.
    void FlashMainRoleAttribute(bool fullBlood) override { refreshes.push_back(fullBlood); }
    void LevelUp() override {}

    std::vector<bool> refreshes;
};

/// The hub on its equipment tab, over a bag that each test fills. The pick window is noted down and waits.
class EquipmentPage : public support::PagesTest {
protected:
    // The role's data is reached through a global getter, so the bag and the worn positions are
    // emptied before each test fills them.
    EquipmentPage() {
        Role().Package.clear();
        Role().OnPosWeapon.clear();
        Player::PlayerLinks::mainFighter = &fighter_;
        // The callback is kept in pick_ instead of being called. A later request overwrites it,
        // which is why a test that needs two open windows has to move the first one out.
        Pages::PageLinks::pickItem = [this](const ItemList& items, std::string_view title,
                                            std::function<void(const Data::GameItem&)> picked) {
            view_.shown.push_back("pick " + std::string(title));
            offered_ = items;
            pick_ = std::move(picked);
        };
    }
    // Both globals refer to this fixture, one by address and one through the captured this, so
    // they must be reset before it goes away.
    ~EquipmentPage() override {
        Player::PlayerLinks::mainFighter = nullptr;
        Pages::PageLinks::pickItem = nullptr;
    }

    DataBase::RoleData& Role() { return DataBase::GetRoleData(); }
    /// A piece, or a stack, put straight into the bag.
    std::shared_ptr<Data::GameItem> Add(int32_t id, int64_t count = 1, int32_t level = 0) {
        // Star, level and extra attributes are reset so that expectations rest on the arguments
        // alone. A count is set on stackable items only; a piece of equipment keeps the one it was
        // created with.
        auto item = DataBase::NewGameItem(id, 1).front();
        item->Star = 0;
        item->StrengthLevel = level;
        item->AttributeId.clear();
        if (!Extend::IsEquip(item->ItemType)) item->Count = count;
        // If the bag already has an entry under this Uid, the count is added to it and the
        // existing object is returned, so the caller holds the item that is really in the bag and
        // not the discarded new one.
        const auto [at, added] = Role().Package.try_emplace(item->Uid, item);
        if (!added) at->second->Count += count;
        return at->second;
    }

    // Returns void because ASSERT_TRUE needs that. The two steps let the hub settle before its
    // second tab is tapped; page_ is null until this has run, so the helpers below depend on it.
    void Open() {
        hub_ = &Show("rolePage/rolePage");
        Step(2);
        TapOn(hub_->At("btnGroup/btn2"));
        page_ = &hub_->At("equipList");
        ASSERT_TRUE(page_->ActiveInHierarchy());
    }
    ItemSlot& SlotOf(const std::shared_ptr<Data::GameItem>& item) {
        // Slots are keyed by Uid, which tells two pieces of the same item apart. at() throws if
        // the grid has no slot for the piece, for example one added after the grid was built.
        return *page_->Get<EquipPage>().Slots().at(item->Uid);
    }
    void TapSlot(const std::shared_ptr<Data::GameItem>& item) { TapOn(SlotOf(item).GetNode()); }
    engine::Node& Position(int32_t pos) {
        // The main position has a node of its own; the side positions are children counted from
        // zero, so position 2 is child 0 and position 5 is child 3.
        return pos == Equip::kMainPos ? page_->At("posList/MainSlot") : page_->At("posList/posList").Child(pos - 2);
    }
    void TapPosition(int32_t pos) { TapOn(Position(pos)); }
    /// The item shown on a position; 0 for none.
    int32_t ShownOn(int32_t pos) {
        // A position may have no slot node or a hidden one, and both read as empty. The active
        // check comes first so that an item left on a hidden slot is not reported.
        engine::Node* slot = Position(pos).Find("slot");
        return slot && slot->ActiveSelf() ? slot->GetComponent<ItemSlot>()->thisItem()->ItemId : 0;
    }
    bool WornMark(const std::shared_ptr<Data::GameItem>& item) { return SlotOf(item).takeMark->ActiveSelf(); }
    engine::Node& Attributes() { return page_->At("itemInfo/ItemAttribute"); }
    engine::Node& StrengthButton() { return Attributes().At("CommonAttribute/StrengthBtn"); }
    engine::Node& TakePartButton() { return page_->At("itemInfo/ItemInfo/TakePart"); }
    std::string Progress() { return Attributes().Get<engine::Text>("CommonAttribute/bar/Text").GetText(); }
    float Fill() { return Attributes().Get<engine::Image>("CommonAttribute/bar/val").FillAmount(); }
    std::string Detail(const char* text) {
        return page_->Get<engine::Text>(std::string("itemInfo/ItemInfo/") + text).GetText();
    }
    /// The texts of a details list's shown rows.
    std::vector<std::string> Rows(const char* list) {
        std::vector<std::string> rows;
        engine::Node& content = Attributes().At(std::string(list) + "/Attribute/Viewport/Content");
        for (int i = 0; i < content.ChildCount(); ++i) {
            // Hidden rows are skipped, so only what the player can see is counted.
            if (content.Child(i).ActiveSelf()) rows.push_back(content.Child(i).Get<engine::Text>().GetText());
        }
        return rows;
    }
    /// Taps strengthen and keeps the pick window's action, to be given a stack later.
    std::function<void(const Data::GameItem&)> AskStrengthen() {
        // The matcher wants the pick request to be the sole message, so earlier ones must have
        // been taken first. The exchange leaves pick_ empty and gives each call its own callback,
        // while offered_ stays for Offered() to read.
        TapOn(StrengthButton());
        EXPECT_THAT(view_.Take(), ElementsAre(std::string("pick ") + Equip::kPickMetalTitle));
        return std::exchange(pick_, {});
    }
    std::vector<int32_t> Offered() {
        std::vector<int32_t> ids;
        for (const auto& item : offered_) ids.push_back(item->ItemId);
        return ids;
    }

    CountingFighter fighter_;
    ItemList offered_;
    std::function<void(const Data::GameItem&)> pick_;
    engine::Node* hub_ = nullptr;
    engine::Node* page_ = nullptr;
};

TEST_F(EquipmentPage, TheGridListsOnlyEquipmentHighestFirstAndMarksWhatIsWorn) {
    Open();
    EXPECT_TRUE(page_->At("bagList/Empty").ActiveInHierarchy());
    EXPECT_TRUE(page_->At("itemInfo/Empty").ActiveInHierarchy());
    EXPECT_EQ(ShownOn(Equip::kMainPos), 0);

    // The three pieces are added in ascending order of id, so the descending order expected below
    // cannot come from the order of insertion. Items 1331 and 5 are no equipment and must not
    // appear.
    const auto sword = Add(801);
    const auto coat = Add(901);
    const auto ring = Add(1001);
    Add(1331, 5);
    Add(5, 1);
    // Positions hold the Uid of the piece, not its item id.
    Role().OnPosWeapon[1] = sword->Uid;
    Role().OnPosWeapon[4] = ring->Uid;
    // The bag changed behind the page's back; hiding and showing the hub makes the page read it
    // again.
    hub_->SetActive(false);
    hub_->SetActive(true);
    Step(2);
    EXPECT_FALSE(page_->At("bagList/Empty").ActiveInHierarchy());
    // Three pieces fit in the first bound row, so reading that row is enough. Its unused cells are
    // inactive and are skipped.
    const auto& row = *page_->Get<InfinityScrollView>("bagList").Bound()[0];
    std::vector<int32_t> shown;
    for (int i = 0; i < row.ChildCount(); ++i) {
        if (row.Child(i).ActiveSelf()) shown.push_back(row.Child(i).GetComponent<ItemSlot>()->thisItem()->ItemId);
    }
    EXPECT_THAT(shown, ElementsAre(1001, 901, 801));
    EXPECT_TRUE(WornMark(sword));
    EXPECT_FALSE(WornMark(coat));
    EXPECT_TRUE(WornMark(ring));
    EXPECT_EQ(ShownOn(1), 801);
    EXPECT_EQ(ShownOn(4), 1001);
    for (const int32_t pos : {2, 3, 5}) {
        EXPECT_EQ(ShownOn(pos), 0);
        EXPECT_EQ(Position(pos).Get<engine::Text>("name").GetText(), Equip::kEmptySideText);
    }
}

TEST_F(EquipmentPage, WearingFollowsThePositionsAndTheRuleOfOneOfAKind) {
    const auto sword = Add(801);
    const auto twin = Add(801);
    const auto coat = Add(901);
    const auto ring = Add(1001);
    const auto lock = Add(3018);
    const auto pouch = Add(3019);
    Open();

    // The first tap finds no selection and the second finds a coat on the weapon position. Each
    // refusal gives its own message and changes nothing worn.
    TapPosition(1);
    TapSlot(coat);
    TapPosition(1);
    EXPECT_THAT(view_.Take(), ElementsAre("fly 当前未选择装备", "fly 该部位只可以上阵武器"));
    TapPosition(2);
    EXPECT_EQ(Role().OnPosWeapon[2], coat->Uid);
    EXPECT_TRUE(WornMark(coat));
    // Worn on 2, it cannot go to 3 at once; a second tap on 2 takes it off, then 3 takes it.
    TapPosition(3);
    EXPECT_THAT(view_.Take(), ElementsAre("fly 同类装备无法上阵两个"));
    TapPosition(2);
    // Taking a piece off removes the entry for the position rather than leaving one with an empty
    // value.
    EXPECT_FALSE(Role().OnPosWeapon.Find(2));
    EXPECT_FALSE(WornMark(coat));
    EXPECT_EQ(ShownOn(2), 0);
    TapPosition(3);
    EXPECT_EQ(ShownOn(3), 901);

    // A different piece on an occupied position takes its place, and the first loses its mark.
    TapSlot(ring);
    TapPosition(3);
    EXPECT_EQ(Role().OnPosWeapon[3], ring->Uid);
    EXPECT_FALSE(WornMark(coat));
    EXPECT_TRUE(WornMark(ring));
    EXPECT_EQ(ShownOn(3), 1001);

    // Never two of one item, nor two unique pieces.
    TapSlot(sword);
    TapPosition(1);
    // The twin has its own Uid but the same item id as the sword, so the refusal is by item and
    // not by piece.
    TapSlot(twin);
    TapPosition(5);
    TapSlot(lock);
    TapPosition(4);
    // Lock and pouch have different item ids, so this refusal comes from the rule on unique
    // pieces. It gives the same text as the twin's, hence two equal messages.
    TapSlot(pouch);
    TapPosition(5);
    EXPECT_THAT(view_.Take(), ElementsAre("fly 同类装备无法上阵两个", "fly 同类装备无法上阵两个"));
    EXPECT_EQ(Role().OnPosWeapon[1], sword->Uid);
    EXPECT_EQ(Role().OnPosWeapon[4], lock->Uid);
    EXPECT_FALSE(Role().OnPosWeapon.Find(5));
    // Each change of what is worn refreshed the fighter, keeping its health.
    EXPECT_THAT(fighter_.refreshes, testing::Each(false));
    // The six are: coat on 2, coat off 2, coat on 3, ring over it on 3, sword on 1 and lock on 4.
    // The refused taps add none.
    EXPECT_EQ(fighter_.refreshes.size(), 6U);
}

TEST_F(EquipmentPage, DetailsShowThePieceAndEmptyDetailsLeaveNothingToTap) {
    // The weapon is looked up by its properties, not by a fixed id: it needs a skill and a growth
    // per level. The loop keeps the last match, and the assertion below stops the test if the
    // tables have none.
    int32_t withSkill = 0;
    for (const auto* row : PlanTable::ConfigManager::GetConfigList<PlanTable::Item>()) {
        if (row->ItemType == 0 && row->SkillEffect != 0 && !row->AttributeUp.empty()) withSkill = row->Id;
    }
    ASSERT_NE(withSkill, 0);
    const auto weapon = Add(withSkill, 1, 3);
    // The same attribute twice must give two rows; equal entries are not merged into one.
    weapon->AttributeId = {6, 6};
    const auto coat = Add(901);
    Open();
    TapSlot(weapon);
    EXPECT_TRUE(SlotOf(weapon).check->GetNode().ActiveSelf());
    EXPECT_EQ(Detail("Name"), Row(withSkill).Name);
    EXPECT_EQ(Detail("Info"), Row(withSkill).Explain);
    EXPECT_THAT(Detail("SkillInfo"), testing::StartsWith("附带技能:"));
    EXPECT_THAT(Rows("SpAttribute"), ElementsAre("外功增强10%", "外功增强10%"));
    // The attributes count the strengthening at the piece's level.
    Data::Attribute expected;
    Extend::Add(expected, &Row(withSkill).Attribute, 1);
    Extend::Add(expected, &Row(withSkill).AttributeUp, 3);
    // The text has one attribute per line, so the rows number one more than its line breaks: two
    // breaks mean three rows. Just the number is compared here, not the wording.
    EXPECT_EQ(Rows("CommonAttribute").size(),
              static_cast<size_t>(std::ranges::count_if(extendItemShowCell::GetAttributeText(expected),
                                                        [](char c) { return c == '\n'; }) +
                                  1));

    // Selecting another piece moves the check mark and must also clear the skill text and the
    // extra rows that the weapon left in the details.
    TapSlot(coat);
    EXPECT_FALSE(SlotOf(weapon).check->GetNode().ActiveSelf());
    EXPECT_EQ(Detail("SkillInfo"), "");
    EXPECT_THAT(Rows("SpAttribute"), IsEmpty());
    EXPECT_TRUE(Attributes().At("SpAttribute/Empty").ActiveInHierarchy());
    // A new piece works towards the first level's 10.
    EXPECT_EQ(Progress(), "0/10");
    EXPECT_FLOAT_EQ(Fill(), 0);

    TapOn(Attributes().At("SpAttribute/WashBtn"));
    EXPECT_THAT(view_.Take(), ElementsAre("alert 暂未开放"));

    // A second tap on the selected slot drops the selection, which empties the details.
    TapSlot(coat);
    EXPECT_EQ(Detail("Name"), "");
    EXPECT_EQ(Progress(), "");
    EXPECT_TRUE(page_->At("itemInfo/Empty").ActiveInHierarchy());
    for (engine::Node* button : {&StrengthButton(), &TakePartButton(), &Attributes().At("SpAttribute/WashBtn")}) {
        // Tested through the hierarchy, because a button is out of reach when a parent is hidden
        // even if it is itself active.
        EXPECT_FALSE(button->ActiveInHierarchy()) << button->Path();
    }
}

TEST_F(EquipmentPage, AWholeStackStrengthensThePieceAndAWornOneRefreshesTheFighter) {
    const auto coat = Add(901);
    Add(1331, 2);
    const auto metal = Add(1333, 9);
    // An item that is no strengthening metal; it must be missing from the offer checked below.
    Add(796);
    Role().OnPosWeapon[2] = coat->Uid;
    Open();
    TapSlot(coat);
    auto pick = AskStrengthen();
    EXPECT_THAT(Offered(), testing::UnorderedElementsAre(1331, 1333));
    // Drops anything recorded so far, so the single refresh expected later belongs to the
    // strengthening.
    fighter_.refreshes.clear();
    // Nine of price 4 give 36: level 1 (10) and level 2 (20) are reached, 6 of the next 50 remain.
    pick(*metal);
    EXPECT_EQ(coat->StrengthLevel, 2);
    EXPECT_EQ(coat->CurExp, 6);
    // The picked stack goes as a whole, including the 6 points beyond level 2, while the other
    // metal in the bag is left alone.
    EXPECT_FALSE(Role().HaveItemByItemId(1333));
    EXPECT_EQ(Role().GetItemCountByItemId(1331), 2);
    EXPECT_EQ(Progress(), "6/50");
    EXPECT_FLOAT_EQ(Fill(), 6.0F / 50);
    EXPECT_EQ(Attributes().Get<engine::Text>("CommonAttribute/Level").GetText(), "强化+2");
    EXPECT_THAT(fighter_.refreshes, ElementsAre(false));
    // The selection stays, its mark on the rebuilt grid's slot; the worn position shows the new level.
    EXPECT_EQ(page_->Get<EquipPage>().Selected(), coat);
    // The grid was rebuilt, so the slot is looked up again through the page; a reference taken
    // before the pick could point to a slot that is gone.
    EXPECT_TRUE(SlotOf(coat).check->GetNode().ActiveSelf());
    EXPECT_EQ(Position(2).Get<engine::Text>("slot/level").GetText(), "+2");
}

TEST_F(EquipmentPage, StrengtheningRefusesAtTheTopAndOffersAnEmptyListWithoutMetal) {
    const auto top = Add(801, 1, 99);
    const auto fresh = Add(802);
    Open();
    TapSlot(top);
    EXPECT_EQ(Progress(), "Max");
    EXPECT_FLOAT_EQ(Fill(), 1);
    // Tapped directly and not through AskStrengthen, which expects a pick window: at level 99 the
    // refusal comes before any window opens.
    TapOn(StrengthButton());
    EXPECT_THAT(view_.Take(), ElementsAre("fly 已强化至顶级"));
    TapSlot(fresh);
    // The window still opens when there is no metal, only with nothing in it.
    AskStrengthen();
    EXPECT_THAT(offered_, IsEmpty());
}

TEST_F(EquipmentPage, ALateConfirmationBurnsNoMetal) {
    const auto piece = Add(801);
    const auto metal = Add(1339, 3);
    Open();
    TapSlot(piece);
    // Both windows are asked for before either is answered, so each callback was made while the
    // stack was still in the bag.
    auto first = AskStrengthen();
    auto second = AskStrengthen();
    first(*metal);
    // 1,500 passes the 1,330 of the first eight levels.
    EXPECT_EQ(piece->StrengthLevel, 8);
    EXPECT_EQ(piece->CurExp, 170);
    // The stack went with the first pick; the second finds none to spend.
    const Data::GameItem after = *piece;
    // The shared pointer keeps the spent stack readable after it has left the bag, so the callback
    // gets a plausible item and has to check the bag itself.
    second(*metal);
    EXPECT_EQ(piece->StrengthLevel, after.StrengthLevel);
    EXPECT_EQ(piece->CurExp, after.CurExp);

    // A window left open while its piece was dismantled spends nothing either.
    Add(1339, 3);
    // The window belongs to the selected piece, which is dismantled before the answer comes. The
    // confirmation is moved out of view_ before it is run.
    auto stale = AskStrengthen();
    TapOn(TakePartButton());
    view_.Take();
    std::exchange(view_.yes, {})();
    Step(2);
    EXPECT_FALSE(DataBase::GetItemByUID(piece->Uid));
    stale(*Role().GetItemByItemId(1339).front());
    EXPECT_EQ(Role().GetItemCountByItemId(1339), 3);
    // The dismantle emptied the selection: a position has nothing to wear.
    TapPosition(3);
    EXPECT_THAT(view_.Take(), ElementsAre("fly 当前未选择装备"));
    EXPECT_FALSE(StrengthButton().ActiveInHierarchy());
}

TEST_F(EquipmentPage, AStackWorthMoreThan64BitsStopsAtTheEndsAndTheTopLevel) {
    const auto piece = Add(801);
    const auto metal = Add(1339, std::numeric_limits<int64_t>::max() / 2);
    // Half of the 64-bit maximum times the metal's price does not fit in 64 bits, so the gain
    // stops at the maximum instead of wrapping.
    EXPECT_EQ(Equip::MetalGain(*metal), std::numeric_limits<int64_t>::max());
    ASSERT_TRUE(Equip::Strengthen(Role(), piece->Uid, 801, metal->Uid, 1339));
    EXPECT_EQ(piece->StrengthLevel, 99);
    // A wrapped sum would show up as negative experience.
    EXPECT_GE(piece->CurExp, 0);
    EXPECT_FALSE(Role().HaveItemByItemId(1339));
    EXPECT_EQ(Equip::ProgressOf(*piece).text, "Max");
    // Nothing more goes into a piece at the top.
    Add(1339, 1);
    // At level 99 the call is refused before the stack is touched, so its count is still 1.
    EXPECT_FALSE(Equip::Strengthen(Role(), piece->Uid, 801, 1339, 1339));
    EXPECT_EQ(Role().GetItemCountByItemId(1339), 1);
}

}  // namespace
