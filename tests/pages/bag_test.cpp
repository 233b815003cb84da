/*
 * Drives the bag panel of the role hub through simulated taps and checks the widgets, the role's
 * data and the messages the fake view recorded. The tests share one role record reached through
 * DataBase, so the bag fixture empties the bag first, each test fills it, and Open then builds the
 * page from what is there. A tap on a slot selects an entry, the action button asks a question,
 * and the stored yes is run later by the test, which lets a bag change or a second question come
 * in between. Some cases skip the page and call the package rules directly, one of them against a
 * running battle. The last test covers the attribute page.
 */
#include <gmock/gmock.h>

#include "core/battle/battle_manager.h"
#include "core/battle/store_player.h"
#include "core/config/config_manager.h"
#include "core/player/attribute_extend.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/ui/button.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "foundation/time/calendar.h"
#include "pages/items/attribute_text.h"
#include "pages/items/item_slot.h"
#include "pages/package_page.h"
#include "pages/package_rules.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace Bag = Pages::Package;

// The lookup result is dereferenced unchecked, so the id must exist in the item catalogue.
const PlanTable::Item& Row(int32_t id) {
    return *PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(id);
}

/// The first catalogue row of the type with or without a skill of its own.
int32_t Find(int32_t type, bool withSkill) {
    for (const auto& row : PlanTable::ConfigManager::GetConfigList<PlanTable::Item>()) {
        if (row->ItemType == type && (row->SkillEffect != 0) == withSkill) return row->Id;
    }
    // Zero stands for no match. Callers pass the result straight to Add, which looks the row up,
    // so the wanted kind has to exist in the catalogue.
    return 0;
}

/// The hub with its bag panel on screen, over a bag that each test fills.
class BagPage : public support::PagesTest {
protected:
    BagPage() { Role().Package.clear(); }

    DataBase::RoleData& Role() { return DataBase::GetRoleData(); }
    /// One piece, or one stack, put straight into the bag.
    std::shared_ptr<Data::GameItem> Add(int32_t id, int64_t count = 1, int32_t star = 0, int32_t level = 0) {
        // Equipment is made one piece at a time, so a count given for it is ignored; other items
        // get the whole count in a single entry.
        auto item = DataBase::NewGameItem(id, Extend::IsEquip(Type(id)) ? 1 : count).front();
        item->Star = star;
        item->StrengthLevel = level;
        // Star, level and extra entries are overwritten so that sort order, refunds and detail
        // texts depend on nothing but the arguments.
        item->AttributeId.clear();
        const auto [at, added] = Role().Package.try_emplace(item->Uid, item);
        // When the bag already holds this Uid, try_emplace leaves the old entry in place and the
        // count is added to it: 2 on top of 3 gives one entry of 5. The caller gets the entry that
        // is in the bag, which may not be the item made above.
        if (!added) at->second->Count += count;
        return at->second;
    }
    static Data::ItemType Type(int32_t id) { return static_cast<Data::ItemType>(Row(id).ItemType); }

    void Open() {
        // The page is built from the bag as it stands now, so entries have to be added before this
        // call or be followed by a refresh.
        hub_ = &Show("rolePage/rolePage");
        Step(2);
        page_ = &hub_->At("packageList");
    }
    /// The entries shown in the grid's row, in slot order.
    std::vector<int32_t> RowItems(int row) {
        std::vector<int32_t> ids;
        const auto& bound = page_->Get<InfinityScrollView>("bagList").Bound();
        // A row past the end, or one without a view because it is scrolled out of sight, reads as
        // empty instead of failing.
        if (row >= static_cast<int>(bound.size()) || !bound[row]) return ids;
        for (int i = 0; i < bound[row]->ChildCount(); ++i) {
            const engine::Node& slot = bound[row]->Child(i);
            // Unused places at the end of a short row are inactive and are skipped, so the result
            // holds as many ids as the row has entries.
            if (slot.ActiveSelf()) ids.push_back(slot.GetComponent<ItemSlot>()->thisItem()->ItemId);
        }
        return ids;
    }
    ItemSlot& SlotOf(const std::shared_ptr<Data::GameItem>& item) {
        // The page's slots are keyed by Uid, and at() throws when no slot is registered for the
        // entry.
        return *page_->Get<PackagePage>().Slots().at(item->Uid);
    }
    void TapSlot(const std::shared_ptr<Data::GameItem>& item) { TapOn(SlotOf(item).GetNode()); }
    engine::Node& ActionButton() { return page_->At("itemInfo/ItemInfo/btn"); }
    engine::Node& LockButton() { return page_->At("itemInfo/ItemAttribute/CommonAttribute/btn"); }
    std::string Caption(engine::Node& button) { return button.Get<engine::Text>("Text").GetText(); }
    std::string Detail(const char* text) {
        return page_->Get<engine::Text>(std::string("itemInfo/ItemInfo/") + text).GetText();
    }
    /// Taps the action button and keeps the confirmation's yes, to be given later.
    std::function<void()> AskAction() {
        TapOn(ActionButton());
        // Exactly one recorded line is expected, the question itself. Take then empties the
        // record, so that a second call in the same test counts from zero again.
        EXPECT_EQ(view_.shown.size(), 1U);
        view_.Take();
        // Moving the callback out leaves the view without one, so a later question cannot be
        // confused with this one. If the tap raised no question, the returned function is empty
        // and calling it throws.
        return std::exchange(view_.yes, {});
    }

    // Both pointers are null until Open has run; the helpers that read the page depend on it.
    engine::Node* hub_ = nullptr;
    engine::Node* page_ = nullptr;
};

TEST_F(BagPage, AnEmptyBagSaysSoAndOffersNothingToTap) {
    Open();
    EXPECT_TRUE(page_->At("bagList/Empty").ActiveInHierarchy());
    EXPECT_TRUE(page_->At("itemInfo/Empty").ActiveInHierarchy());
    EXPECT_FALSE(ActionButton().ActiveInHierarchy());
    EXPECT_FALSE(page_->At("itemInfo/ItemAttribute").ActiveInHierarchy());
    EXPECT_THAT(RowItems(0), IsEmpty());
}

TEST_F(BagPage, TheGridListsHighestItemsFirstNineARow) {
    // The lowest id gets the highest star, which shows that the id decides first and the star only
    // between equal ids.
    Add(796, 1, 5);
    Add(1001, 1, 0);
    Add(1001, 1, 2);
    for (const int32_t id : {1200, 1201, 1202, 1331, 1332, 1333, 1401}) Add(id, 3);
    Open();
    EXPECT_FALSE(page_->At("bagList/Empty").ActiveInHierarchy());
    // Ten entries, three pieces and seven stacks, fill one row of nine and leave 796 alone in the
    // second.
    EXPECT_THAT(RowItems(0), ElementsAre(1401, 1333, 1332, 1331, 1202, 1201, 1200, 1001, 1001));
    EXPECT_THAT(RowItems(1), ElementsAre(796));
    // Star 2 comes before star 0 of the same item.
    const auto& row = *page_->Get<InfinityScrollView>("bagList").Bound()[0];
    // The seven stacks take places 0 to 6, so place 7 is the first of the two 1001 pieces.
    EXPECT_EQ(row.Child(7).GetComponent<ItemSlot>()->thisItem()->Star, 2);
}

TEST_F(BagPage, ATapSelectsASecondTapClearsAndEmptyDetailsLeaveNoButton) {
    // One piece has a skill of its own and the other has none, so moving the selection must also
    // empty the skill line.
    const auto weapon = Add(Find(0, true));
    const auto cloth = Add(Find(1, false));
    Open();
    TapSlot(weapon);
    EXPECT_TRUE(SlotOf(weapon).check->GetNode().ActiveSelf());
    EXPECT_EQ(Detail("Name"), Row(weapon->ItemId).Name);
    EXPECT_THAT(Detail("SkillInfo"), testing::StartsWith(Bag::kSkillPrefix));
    EXPECT_EQ(Caption(ActionButton()), "分解");
    EXPECT_EQ(Caption(LockButton()), "上锁");

    TapSlot(cloth);
    // A single entry is selected at a time: tapping the second piece takes the tick from the
    // first.
    EXPECT_FALSE(SlotOf(weapon).check->GetNode().ActiveSelf());
    EXPECT_EQ(Detail("SkillInfo"), "");
    TapSlot(cloth);
    EXPECT_FALSE(SlotOf(cloth).check->GetNode().ActiveSelf());
    EXPECT_EQ(Detail("Name"), "");
    EXPECT_TRUE(page_->At("itemInfo/Empty").ActiveInHierarchy());
    EXPECT_FALSE(ActionButton().ActiveInHierarchy());
    EXPECT_FALSE(LockButton().ActiveInHierarchy());
}

TEST_F(BagPage, TheTickAndTheLockFollowTheSelectedEntryThroughScrolling) {
    // Enough rows that the views are reused far down.
    for (int i = 0; i < 9 * 15; ++i) Add(796 + i % 6);
    Open();
    auto& grid = page_->Get<InfinityScrollView>("bagList");
    auto& view = page_->Get<engine::ScrollView>("bagList");
    const auto scrollToRow = [&](int row) {
        // The normalised position whose first row in sight is `row`, half a row into it.
        const float range = view.Content()->Size().y - view.Viewport().Size().y;
        // Position 1 is the top and 0 the bottom, and range is the distance the content can
        // travel. For row 1 the content is moved by 1.5 row heights, which leaves row 1 half
        // visible at the top and row 2 in full below it.
        view.SetVerticalNormalizedPosition(1 - (static_cast<float>(row) + 0.5F) * grid.itemSize() / range);
        // The grid needs some frames after the move before its rows are bound to the new position.
        Step(3);
    };
    const auto slotAt = [&](int row, int place) -> ItemSlot& {
        return *grid.Bound().at(row)->Child(place).GetComponent<ItemSlot>();
    };
    const auto ticked = [&] {
        std::vector<int64_t> uids;
        // The whole pool is read and not just the bound rows, so a tick left behind on a reused
        // view that is still showing would be found too.
        for (const auto& row : grid.Pool()) {
            for (int i = 0; row && i < row->ChildCount(); ++i) {
                const auto* slot = row->Child(i).GetComponent<ItemSlot>();
                // Views that are hidden, and places without an active slot, may carry old state
                // and do not count as visible ticks.
                if (row->ActiveInHierarchy() && slot && slot->GetNode().ActiveSelf() &&
                    slot->check->GetNode().ActiveSelf()) {
                    uids.push_back(slot->thisItem()->Uid);
                }
            }
        }
        return uids;
    };
    ItemSlot& tapped = slotAt(2, 0);
    // The entry is kept by its own pointer, because the slot will show something else once its
    // view is reused.
    const auto first = tapped.thisItem();
    TapOn(tapped.GetNode());
    EXPECT_THAT(ticked(), ElementsAre(first->Uid));

    // Down to the end and back to a row above: the selected entry now shows in another view.
    view.SetVerticalNormalizedPosition(0);
    Step(3);
    // The selection survives out of sight, but none of the rows now on screen belongs to it.
    EXPECT_THAT(ticked(), IsEmpty());
    scrollToRow(1);
    ASSERT_EQ(slotAt(2, 0).thisItem(), first);
    // Without a change of view the checks below would pass even if the tick were tied to the view
    // instead of the entry, so the test stops here in that case.
    ASSERT_NE(&slotAt(2, 0), &tapped);
    EXPECT_THAT(ticked(), ElementsAre(first->Uid));
    // The lock marks the slot that shows the entry now, not the one tapped, which shows another or none.
    const auto lockMarked = [](const ItemSlot& slot) {
        const engine::Node* mark = slot.GetNode().Find("locked Mark of parent");
        // A slot without a mark node counts as unmarked, just like one whose mark is hidden.
        return mark && mark->ActiveSelf();
    };
    TapOn(LockButton());
    // The details panel still acts on the entry selected before the scrolling.
    EXPECT_TRUE(first->Locked);
    EXPECT_TRUE(lockMarked(slotAt(2, 0)));
    EXPECT_FALSE(lockMarked(tapped));
    TapOn(LockButton());
    EXPECT_FALSE(lockMarked(slotAt(2, 0)));
    // Another entry takes the tick: the selection's own loses it, wherever it shows now.
    const auto second = slotAt(2, 1).thisItem();
    TapOn(slotAt(2, 1).GetNode());
    EXPECT_THAT(ticked(), ElementsAre(second->Uid));
    EXPECT_EQ(Detail("Name"), Row(second->ItemId).Name);
    // And tapping it again leaves none.
    TapOn(slotAt(2, 1).GetNode());
    EXPECT_THAT(ticked(), IsEmpty());
}

TEST_F(BagPage, AnEntryTheCatalogueLacksLeavesItsPlaceEmpty) {
    Add(1001);
    Add(796);
    // From a later version of the game: it sorts first, and its place stays, unseen and deaf.
    auto stranger = std::make_shared<Data::GameItem>(
        Data::GameItem{.Uid = 9'000'001, .ItemId = 99'999, .ItemType = Data::ItemType::Goods, .Count = 1});
    // This goes in directly because Add looks up the catalogue row, and this id has none.
    Role().Package[stranger->Uid] = stranger;
    Open();
    const engine::Node& row = *page_->Get<InfinityScrollView>("bagList").Bound().at(0);
    ASSERT_EQ(row.ChildCount(), 3);
    const engine::Node& empty = row.Child(0);
    EXPECT_TRUE(empty.ActiveSelf());
    // The place is transparent but still active, so the entries after it keep their positions.
    EXPECT_EQ(empty.GetComponent<engine::GroupAlpha>()->Alpha(), 0);
    // Either having no button or having one that is switched off satisfies this.
    EXPECT_FALSE(empty.GetComponent<engine::Button>() && empty.GetComponent<engine::Button>()->Interactable());
    EXPECT_EQ(row.Child(1).Name(), "slot1");
    EXPECT_EQ(row.Child(1).GetComponent<ItemSlot>()->thisItem()->ItemId, 1001);
    EXPECT_EQ(row.Child(2).GetComponent<ItemSlot>()->thisItem()->ItemId, 796);
    // The other two still take taps; the bag's refill puts an entry back in the empty place, seen and heard.
    TapOn(row.Child(2));
    EXPECT_EQ(Detail("Name"), Row(796).Name);
    Role().Package.erase(stranger->Uid);
    // Erasing from the bag does not redraw the page by itself here; the refill is asked for, and
    // the step lets the grid bind its rows.
    page_->Get<PackagePage>().FlashPackageList();
    Step();
    const engine::Node& refilled = *page_->Get<InfinityScrollView>("bagList").Bound().at(0);
    EXPECT_EQ(refilled.Child(0).GetComponent<engine::GroupAlpha>()->Alpha(), 1);
    EXPECT_EQ(refilled.Child(0).GetComponent<ItemSlot>()->thisItem()->ItemId, 1001);
    // Two entries remain, so the third place is now switched off, unlike the transparent place
    // before.
    EXPECT_FALSE(refilled.Child(2).ActiveSelf());
}

TEST_F(BagPage, LockedAndWornPiecesAreNotDismantled) {
    const auto weapon = Add(796);
    const auto worn = Add(797);
    // The piece is put on before the page opens, so that its slot is drawn with the mark.
    Role().OnPosWeapon[1] = worn->Uid;
    Open();
    EXPECT_TRUE(SlotOf(worn).takeMark->ActiveSelf());

    TapSlot(weapon);
    TapOn(LockButton());
    EXPECT_TRUE(weapon->Locked);
    EXPECT_EQ(Caption(LockButton()), "解锁");
    TapOn(ActionButton());
    // The refusal is a passing message, and being the single line recorded it also proves that no
    // question was asked.
    EXPECT_THAT(view_.Take(), ElementsAre("fly 锁定装备请先解锁"));
    TapOn(LockButton());
    EXPECT_FALSE(weapon->Locked);

    TapSlot(worn);
    TapOn(ActionButton());
    EXPECT_THAT(view_.Take(), ElementsAre("fly 装备处于穿戴中，无法分解"));
    EXPECT_TRUE(DataBase::GetItemByUID(worn->Uid));
}

TEST_F(BagPage, DismantlingYieldsTheCellsAndTheRefundOnce) {
    const auto weapon = Add(796, 1, 0, 3);
    Open();
    TapSlot(weapon);
    auto yes = AskAction();
    // The button of the same piece, tapped again while the first question stands.
    auto again = AskAction();
    yes();
    Step(2);
    EXPECT_FALSE(DataBase::GetItemByUID(weapon->Uid));
    // 796 yields one 1325; level 3 refunds (10 + 20 + 50) / 10 of 1335.
    EXPECT_EQ(Role().GetItemCountByItemId(1325), 1);
    EXPECT_EQ(Role().GetItemCountByItemId(1335), 8);
    EXPECT_FALSE(ActionButton().ActiveInHierarchy());
    // The piece is gone by now, and the counts below would double if the callback paid out without
    // looking it up again.
    again();
    EXPECT_EQ(Role().GetItemCountByItemId(1325), 1);
    EXPECT_EQ(Role().GetItemCountByItemId(1335), 8);
}

TEST_F(BagPage, TheWindowShowsTheYieldAsGainedWhenItNamesOneItemTwice) {
    // Each piece yields 合金铁 (1335) in a cell and again as the refund of level 3, with none of it in the bag before.
    const struct {
        int32_t id;
        std::vector<std::string> shown;
        // The total of 1335 over all lines shown: 1 + 8 = 9 for piece 808, 5 + 8 = 13 for 813 and
        // 2 + 8 = 10 for 3029.
        int64_t metal;
    } cases[] = {
        {808, {"1335#1", "1329#1", "1335#8"}, 9},
        {813, {"1327#2", "1335#5", "1335#8"}, 13},
        {3029, {"1334#2", "1335#2", "1336#2", "1335#8"}, 10},
    };
    for (const auto& [id, shown, metal] : cases) {
        SCOPED_TRACE(id);
        // The bag and the window record outlive a round of the loop; clearing them starts the
        // count of 1335 at zero and makes window 0 belong to this case.
        Role().Package.clear();
        view_.windows.clear();
        const auto piece = Add(id, 1, 0, 3);
        Open();
        TapSlot(piece);
        AskAction()();
        Step(2);
        ASSERT_EQ(view_.windows.size(), 1U);
        EXPECT_EQ(view_.windows[0].first, "分解获得");
        // The window's records are read afresh at each call, so the second comparison sees any
        // change made to them in the meantime.
        const auto cells = [this] { return support::Cells(view_.windows[0].second); };
        EXPECT_EQ(cells(), shown);
        EXPECT_EQ(Role().GetItemCountByItemId(1335), metal);
        // Later gains change the bag's stack, not what was shown.
        Role().AddItemToPackage(1335, 5, false);
        EXPECT_EQ(cells(), shown);
    }
}

TEST_F(BagPage, TheYieldOfAPieceAtLevelZeroIsItsCellsAlone) {
    // The piece never enters the bag: the yield is worked out from the piece and its row alone.
    // With no strengthening, no 1335 line for a refund may follow the cell.
    Data::GameItem piece{.Uid = 1, .ItemId = 796, .ItemType = Data::ItemType::Weapon, .Count = 1};
    EXPECT_THAT(support::Cells(Bag::TakePartYield(piece, Row(796))), ElementsAre("1325#1"));
}

TEST_F(BagPage, APillGivesItsBuffAndAStaleConfirmationGivesNoMore) {
    const auto pill = Add(1401, 1);
    // An old buff with another id, already long expired, is in place, so finding 17 below proves
    // that it was replaced.
    Role().DrugBuff = std::make_shared<Data::Buff>(Data::Buff{.Id = 99, .EndMills = 1});
    Open();
    TapSlot(pill);
    EXPECT_EQ(Caption(ActionButton()), "使用");
    auto yes = AskAction();
    auto again = AskAction();
    // Read before the confirmation, so the end time can be no earlier than this plus 600000
    // milliseconds, which is ten minutes.
    const int64_t before = UtilsExtend::CurTimeOfMills();
    yes();
    ASSERT_TRUE(Role().DrugBuff);
    EXPECT_EQ(Role().DrugBuff->Id, 17);
    EXPECT_GE(Role().DrugBuff->EndMills, before + 600000);
    EXPECT_EQ(Role().DrugBuff->IncreaseMonsterCnt, 2);
    // The one pill was used up, and an empty stack does not stay in the bag.
    EXPECT_FALSE(DataBase::GetItemByUID(1401));
    // With the buff taken away, one given by the second confirmation could not go unnoticed.
    Role().DrugBuff = nullptr;
    again();
    EXPECT_FALSE(Role().DrugBuff);
}

TEST_F(BagPage, APillTakenInARunningBattleActsOnTheFighterAtOnce) {
    battle::StorePlayer store;
    battle::NullBattleView screen;
    battle::ManualTimers timers{1'000'000, UtilsExtend::CurTimeOfMills()};
    battle::BattleManager manager{store, timers, screen};
    manager.StartBattle();
    // The battle advances only when the timers are moved by hand; fifty ticks give it time to
    // bring the main role onto the field.
    for (int step = 0; step < 50; ++step) timers.AdvanceTo(timers.NowMills() + battle::rules::kTickMills);
    ASSERT_TRUE(manager.MainRole());
    // The same fighter is watched through both pills, so the effects have to reach the one already
    // fighting and not a newly made one.
    const battle::Role& fighter = *manager.MainRole();
    const int64_t attack = fighter.getAtk();

    // Each pill works from the moment it is swallowed, and the next one takes the place of the last: buff 20 raises the
    // attacks, buff 30 lets the plain attacks reach eight more targets.
    const auto strong = Add(1404);
    // The rule is called without the page, and the wall time comes from the battle's own timers so
    // that both agree on when the buff runs.
    ASSERT_TRUE(Bag::TakePill(Role(), strong->Uid, 1404, timers.WallMills()));
    EXPECT_TRUE(fighter.buffState.buffAttributeMap.contains(20));
    EXPECT_GT(fighter.getAtk(), attack);
    EXPECT_TRUE(fighter.buffState.skillAtkCntMap.empty());

    const auto wide = Add(1414);
    ASSERT_TRUE(Bag::TakePill(Role(), wide->Uid, 1414, timers.WallMills()));
    EXPECT_FALSE(fighter.buffState.buffAttributeMap.contains(20));
    // The attack returns to exactly its first value, so nothing of the earlier pill stays mixed
    // in.
    EXPECT_EQ(fighter.getAtk(), attack);
    ASSERT_NE(fighter.buffState.skillAtkCntMap.Find(1), nullptr);
    EXPECT_EQ(*fighter.buffState.skillAtkCntMap.Find(1), 8);
}

TEST_F(BagPage, AnUnknownBookIsLearnedOnceAndAKnownOneDismantled) {
    const int32_t book = 5;
    const int32_t skill = *Bag::BookSkill(Row(book), Data::GameItem{.ItemType = Data::ItemType::CostItem});
    // The role must not know the skill yet, or the button would offer dismantling from the start.
    Role().RoleSkills.erase(skill);
    const auto books = Add(book, 2);
    Open();
    TapSlot(books);
    EXPECT_EQ(Caption(ActionButton()), "学习");
    auto yes = AskAction();
    auto again = AskAction();
    yes();
    EXPECT_TRUE(Role().CheckHaveSkill(skill));
    EXPECT_EQ(Role().GetItemCountByItemId(book), 1);
    // A copy of the book is still there, so it is the known skill, not a missing item, that must
    // stop the second confirmation from using it.
    again();
    EXPECT_EQ(Role().GetItemCountByItemId(book), 1);

    // This tap selects the book again, which shows that learning cleared the selection; on a slot
    // still selected it would have hidden the button.
    TapSlot(books);
    EXPECT_EQ(Caption(ActionButton()), "分解");
}

TEST_F(BagPage, AMaterialOffersUseThatDoesNothing) {
    const auto weapon = Add(796);
    const auto metal = Add(1331, 4);
    Open();
    // The weapon is selected first so that a button still tied to the previous entry would be
    // caught dismantling it.
    TapSlot(weapon);
    TapSlot(metal);
    EXPECT_EQ(Caption(ActionButton()), "使用");
    EXPECT_FALSE(page_->At("itemInfo/ItemAttribute").ActiveInHierarchy());
    TapOn(ActionButton());
    Step(2);
    EXPECT_THAT(view_.Take(), IsEmpty());
    EXPECT_EQ(Role().GetItemCountByItemId(1331), 4);
    EXPECT_TRUE(DataBase::GetItemByUID(weapon->Uid));
}

TEST_F(BagPage, TheTabsSwitchThePanels) {
    Open();
    TapOn(hub_->At("btnGroup/btn2"));
    // Each tab shows its own panel and hides the other, so both are checked after every switch.
    EXPECT_FALSE(page_->ActiveSelf());
    EXPECT_TRUE(hub_->At("equipList").ActiveSelf());
    TapOn(hub_->At("btnGroup/btn1"));
    EXPECT_TRUE(page_->ActiveSelf());
    EXPECT_FALSE(hub_->At("equipList").ActiveSelf());
}

class AttributePage : public support::PagesTest {};

TEST_F(AttributePage, ShowsTheRecordAndOneRowPerAttribute) {
    DataBase::RoleData& role = DataBase::GetRoleData();
    role.MenPaiId = 0;
    role.Level = 1;
    role.CurExp = 120;
    engine::Node& page = Show("secondPage/attribute/roleAttributePage");
    Step();
    const auto text = [&](const char* path) { return page.Get<engine::Text>(std::string("bg/top/") + path).GetText(); };
    EXPECT_EQ(text("menpai/val_text"), "无");
    EXPECT_EQ(text("level/val_text"), "1");
    const auto* level = PlanTable::ConfigManager::GetConfigById<PlanTable::LevelHP>(1);
    EXPECT_EQ(text("levelExp/val_text"), "120/" + std::to_string(level->upNeed));
    const auto total = role.GetRoleAttribute();
    // The expected power is computed from the same attributes the page reads, so the test does not
    // depend on the balance of the tables.
    EXPECT_EQ(text("battleCnt/val_text"), std::to_string(Extend::BattleCnt(total.get())));
    const auto rows = [&] {
        int shown = 0;
        engine::Node& content = page.At("bg/attributeAll/AttributeContent/Viewport/Content");
        // Hidden children are left out of the count.
        for (int i = 0; i < content.ChildCount(); ++i) shown += content.Child(i).ActiveSelf() ? 1 : 0;
        return shown;
    };
    const std::string lines = extendItemShowCell::GetAttributeText(*total);
    // Lines are separated by breaks, so three attributes have two breaks and need 2 + 1 = 3 rows.
    EXPECT_EQ(rows(), std::count(lines.begin(), lines.end(), '\n') + 1);

    // A second showing with a new sect reads the record afresh; the close button hides it.
    role.MenPaiId = 1;
    // Changing the role alone does not touch the texts here; switching the page off and on makes
    // it read the record again.
    page.SetActive(false);
    page.SetActive(true);
    EXPECT_EQ(text("menpai/val_text"), "武修派");
    TapOn(page.At("close"));
    EXPECT_FALSE(page.ActiveSelf());
}

}  // namespace
