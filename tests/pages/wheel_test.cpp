/*
 * Tests the lottery wheel at two levels: the rules called directly on the role data, and the page
 * driven by taps in a test scene. A pick is settled in full at the press: the role is charged, the
 * prize goes into the bag, and the slot is marked as won or the wheel renewed. The spin that
 * follows is display, so the page tests check the state right after the tap and again once frames
 * have played to the spin's end. Since slots are drawn at random, a test either repeats over many
 * wheels or marks slots as won until one result is left.
 */
#include <gmock/gmock.h>

#include <set>

#include "core/config/cell.h"
#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/tasks/task_helper.h"
#include "pages/items/item_slot.h"
#include "pages/sect_hub_page.h"
#include "pages/wheel/lottery_page.h"
#include "pages/wheel/lottery_rules.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace Wheel = Pages::Lottery;

// The pointer is dereferenced unchecked, so the id must exist in the table. The callers take it
// from a wheel's LotteryMap or use a row known to be there.
const PlanTable::Lottery& Row(int32_t id) {
    return *PlanTable::ConfigManager::GetConfigById<PlanTable::Lottery>(id);
}

class TreasureWheel : public support::PagesTest {
protected:
    // Role data comes from a global accessor and could carry over from an earlier test. Starting
    // without maps or diamonds, each test hands out exactly what its picks may spend.
    TreasureWheel() {
        Role().Package.clear();
        Role().RoleLotteryMap.clear();
        Role().DiamondCnt = 0;
    }

    DataBase::RoleData& Role() { return DataBase::GetRoleData(); }
    int64_t Maps() { return Role().GetItemCountByItemId(Wheel::kMapId); }
    /// A wheel of the first site on which every slot but `open` has been won.
    std::shared_ptr<Data::LotteryData> AllWonBut(std::set<int32_t> open) {
        // CreateLotteryData also stores the wheel in the role's RoleLotteryMap, so slots marked
        // through this pointer are marked on the very wheel that Pick reads. A slot counts as won
        // once PickedData has its key.
        auto wheel = Wheel::CreateLotteryData(Role(), First());
        for (int32_t slot = 1; slot <= Wheel::kSlots; ++slot) {
            if (!open.contains(slot)) wheel->PickedData[slot] = true;
        }
        return wheel;
    }
    static std::string First() { return Wheel::Sites().front().name; }
};

TEST_F(TreasureWheel, TheFiveSitesFillTheirSlotsFromTheirOwnTeamsWithoutRepeats) {
    std::vector<std::string> names;
    for (const auto& site : Wheel::Sites()) names.push_back(site.name);
    EXPECT_THAT(names, ElementsAre("葬剑坟", "慕容冢", "丹侠墓", "葬身谷", "达摩窟"));
    // The filling is random, so one wheel would prove little: twenty rounds over five sites look
    // at 100 wheels.
    for (int round = 0; round < 20; ++round) {
        for (const auto& site : Wheel::Sites()) {
            const auto wheel = Wheel::CreateLotteryData(Role(), site.name);
            ASSERT_EQ(wheel->LotteryMap.size(), 12U);
            EXPECT_EQ(Role().RoleLotteryMap.at(site.name), wheel);
            EXPECT_TRUE(wheel->PickedData.empty());
            std::set<int32_t> rows;
            for (const auto& [slot, id] : wheel->LotteryMap) {
                const PlanTable::Lottery& row = Row(id);
                EXPECT_EQ(row.Name, site.name);
                // The grand slot draws from team 3, slots 6 and 12 from team 2, and the remaining
                // nine from team 1.
                const int32_t team = slot == Wheel::kGrandSlot ? 3 : (slot == 6 || slot == 12) ? 2 : 1;
                EXPECT_EQ(row.Team, team) << "slot " << slot;
                rows.insert(id);
            }
            // The set drops equal ids, so twelve entries mean that no row was used twice.
            EXPECT_EQ(rows.size(), 12U);
        }
    }
}

TEST_F(TreasureWheel, ASecondTeamOpensAtTheSeventhPickAndTheGrandSlotOnlyAfterBoth) {
    // A full wheel costs at most 200 + 400 + ... + 2400 = 15,600, so sixty wheels need no more
    // than 936,000 and no pick here can fail for lack of diamonds.
    Role().DiamondCnt = 1'000'000'000;
    for (int wheel = 0; wheel < 60; ++wheel) {
        Wheel::CreateLotteryData(Role(), First());
        bool secondWon = false;
        for (int pick = 1; pick <= Wheel::kSlots; ++pick) {
            const int64_t before = Role().DiamondCnt;
            const auto outcome = Wheel::Pick(Role(), First(), Wheel::PickKind::Diamond);
            ASSERT_TRUE(outcome);
            EXPECT_EQ(before - Role().DiamondCnt, 200 * pick);
            if (pick <= 6) {
                // The row is looked up in the outcome's copy of the wheel from ahead of the pick,
                // because the role may already hold a new wheel.
                EXPECT_NE(Row(outcome->before.LotteryMap.at(outcome->slot)).Team, 2) << pick;
            }
            if (outcome->slot == 6 || outcome->slot == 12) secondWon = true;
            if (outcome->slot == Wheel::kGrandSlot) {
                // Slots 6 and 12 can be won at picks 7 and 8 at the earliest, and the grand slot
                // waits for both, so pick 9 is its first chance.
                EXPECT_GE(pick, 9);
                EXPECT_TRUE(outcome->before.PickedData.contains(6) && outcome->before.PickedData.contains(12));
            }
            // The wheel is renewed by the grand slot or the twelfth pick, and only then.
            const bool last = outcome->slot == Wheel::kGrandSlot || pick == Wheel::kSlots;
            EXPECT_EQ(outcome->renewed, last);
            if (last) {
                EXPECT_TRUE(Role().RoleLotteryMap.at(First())->PickedData.empty());
                if (pick == Wheel::kSlots) {
                    EXPECT_EQ(outcome->slot, Wheel::kGrandSlot);
                }
                // A renewed wheel starts again at a price of 200, so going on with this count
                // would expect the wrong cost.
                break;
            }
        }
        EXPECT_TRUE(secondWon);
    }
}

TEST_F(TreasureWheel, APickIsPaidAndItsPrizeIsInTheBagAtThePress) {
    // Eleven slots are won, so the draw can give nothing but the grand slot and the test knows its
    // prize beforehand.
    const auto wheel = AllWonBut({Wheel::kGrandSlot});
    ASSERT_THAT(Wheel::EligibleSlots(*wheel), ElementsAre(Wheel::kGrandSlot));
    const std::string prize = Row(wheel->LotteryMap.at(Wheel::kGrandSlot)).DeGive;

    // Refused picks change nothing.
    EXPECT_EQ(Wheel::CheckPick(Role(), *wheel, Wheel::PickKind::BaoTu), Wheel::kNoMapText);
    EXPECT_FALSE(Wheel::Pick(Role(), First(), Wheel::PickKind::BaoTu));
    // One diamond short of the twelfth pick's price, 200 * 12 = 2400. The same 2399 must still be
    // there after the pick paid with a map.
    Role().DiamondCnt = Wheel::PickCost(*wheel) - 1;
    EXPECT_EQ(Wheel::PickCost(*wheel), 2400);
    EXPECT_EQ(Wheel::CheckPick(Role(), *wheel, Wheel::PickKind::Diamond), Wheel::kNoDiamondText);
    EXPECT_FALSE(Wheel::Pick(Role(), First(), Wheel::PickKind::Diamond));
    EXPECT_EQ(Role().RoleLotteryMap.at(First()), wheel);

    // A map pays one pick whatever its place on the wheel.
    Role().AddItemToPackage(Wheel::kMapId, 2, false);
    const auto outcome = Wheel::Pick(Role(), First(), Wheel::PickKind::BaoTu);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(Maps(), 1);
    EXPECT_EQ(Role().DiamondCnt, 2399);
    EXPECT_EQ(outcome->slot, Wheel::kGrandSlot);
    EXPECT_EQ(outcome->prize, prize);
    // A prize is written as an item id and a count joined by '#', so cell part 0 is the id.
    const int32_t prizeId = PlanTable::Cell(prize).Int(0);
    EXPECT_EQ(Role().GetItemCountByItemId(prizeId), 1);
    // The slots not won go with the old wheel.
    EXPECT_TRUE(outcome->renewed);
    // The test still holds the old wheel, so its address cannot be reused and comparing pointers
    // tells the two wheels apart.
    EXPECT_NE(Role().RoleLotteryMap.at(First()), wheel);
    EXPECT_EQ(Wheel::PickCost(*Role().RoleLotteryMap.at(First())), 200);
    EXPECT_FALSE(outcome->before.PickedData.contains(Wheel::kGrandSlot));
    // Nothing flew yet: the page shows the prize when its spin ends.
    EXPECT_THAT(view_.flown, IsEmpty());
}

TEST_F(TreasureWheel, AWheelThatNamesAMissingOrForeignRowIsDrawnAnew) {
    const std::string site = First();
    // Rows 0 and 9999 are not in the table. The third row exists but belongs to the second site,
    // so checking for existence alone would let it through.
    for (const int32_t stale : {0, 9999, Wheel::Sites()[1].teams[0].front()->Id}) {
        auto wheel = Wheel::CreateLotteryData(Role(), site);
        wheel->LotteryMap[4] = stale;
        wheel->PickedData[1] = true;
        const auto shown = Wheel::WheelOf(Role(), site);
        EXPECT_NE(shown, wheel) << stale;
        EXPECT_EQ(Role().RoleLotteryMap.at(site), shown);
        EXPECT_EQ(shown->LotteryMap.size(), 12U);
        EXPECT_TRUE(shown->PickedData.empty());
    }
    // An empty pointer under a known site counts as no wheel and is filled, while a site that does
    // not exist gets none.
    Role().RoleLotteryMap[site] = nullptr;
    EXPECT_TRUE(Wheel::WheelOf(Role(), site));
    EXPECT_FALSE(Wheel::WheelOf(Role(), "无名冢"));
}

TEST_F(TreasureWheel, ASpinSpeedsUpRunsTwoFastLapsAndSlowsToItsSlot) {
    // A spin is three laps of 12 steps plus the steps to the winning slot: 36 + 12 = 48, and 36 +
    // 1 = 37. Step 41 therefore lights slot 41 - 36 = 5.
    EXPECT_EQ(Wheel::SpinSteps(12), 48);
    EXPECT_EQ(Wheel::SpinSteps(1), 37);
    // The delay falls by 20 a step from 260 to 40 in the first lap, stays at 40 for two laps, then
    // climbs from 20 and stops at 220.
    const std::vector<std::pair<int32_t, float>> delays{{1, 260}, {2, 240}, {12, 40},  {13, 40}, {36, 40},
                                                        {37, 20}, {38, 40}, {47, 220}, {48, 220}};
    for (const auto& [step, mills] : delays) EXPECT_EQ(Wheel::StepDelay(step), mills) << step;
    EXPECT_EQ(Wheel::SlotOfStep(1), 1);
    EXPECT_EQ(Wheel::SlotOfStep(24), 12);
    EXPECT_EQ(Wheel::SlotOfStep(41), 5);
    float total = 0;
    for (int32_t step = 1; step <= Wheel::SpinSteps(12); ++step) total += Wheel::StepDelay(step);
    // The laps add up to 1800 + 960 + 1540, the last being 20 + 40 + ... + 220 and one more 220.
    EXPECT_EQ(total, 4300);
}

TEST_F(TreasureWheel, ThreeAdvertsOfEachKindADay) {
    Data::AdFlashTimeData counters;
    const std::string site = First();
    const auto old = Wheel::CreateLotteryData(Role(), site);
    // Both kinds are granted in turn to show that each has its own counter and neither uses up the
    // other's three.
    for (int advert = 1; advert <= 3; ++advert) {
        EXPECT_FALSE(Wheel::CheckMapAdvert(counters));
        EXPECT_FALSE(Wheel::CheckWheelAdvert(counters));
        Wheel::GrantMapAdvert(Role(), counters);
        Wheel::GrantWheelAdvert(Role(), counters, site);
    }
    EXPECT_EQ(Wheel::CheckMapAdvert(counters), Wheel::kNoAdvertText);
    EXPECT_EQ(Wheel::CheckWheelAdvert(counters), Wheel::kNoAdvertText);
    EXPECT_EQ(Maps(), 6);
    EXPECT_EQ(counters.LotteryTicketTimes, 3);
    EXPECT_EQ(counters.LotteryAdFlashTimes, 3);
    EXPECT_NE(Role().RoleLotteryMap.at(site), old);
    // Each map advert flies its two maps, and the wheel adverts add nothing to the list.
    EXPECT_EQ(view_.flown, std::vector<std::string>(3, "3009#2"));
}

/// The page on screen, on its tab of the hub, with the scheduler that runs its spins.
class WheelPage : public TreasureWheel {
protected:
    WheelPage() { world_.Root().AddChild("tasks").AddComponent<TaskHelper>(); }

    void Open() {
        hub_ = &Show("shiMenPage/shiMenPage");
        Step(2);
        // The wheel sits on the hub's fourth tab. The steps around the tap give the pages frames
        // in which to build and switch.
        TapOn(hub_->At(ShiMenPage::kTabContainer).Child(3));
        Step(2);
        page_ = &hub_->At("LotteryPage");
    }
    LotteryPage& Page() { return page_->Get<LotteryPage>(); }
    std::string TextOf(const char* path) { return page_->Get<engine::Text>(path).GetText(); }
    ItemSlot& SlotAt(int32_t n) { return page_->At("lottery/slot" + std::to_string(n) + "/slot").Get<ItemSlot>(); }

    engine::Node* hub_ = nullptr;
    engine::Node* page_ = nullptr;
};

TEST_F(WheelPage, APaidSpinShowsTheOldWheelUntilItStopsOnThePrize) {
    Role().AddItemToPackage(Wheel::kMapId, 3, false);
    Open();
    const engine::Node& buttons = page_->At("List/btnGroup");
    ASSERT_GE(buttons.ChildCount(), 5);
    EXPECT_EQ(buttons.Child(4).Get<engine::Text>("Text").GetText(), "达摩窟");
    EXPECT_EQ(Page().Selected(), "葬剑坟");
    EXPECT_EQ(TextOf("Need"), "本次需要消耗元宝200或一个藏宝图");
    EXPECT_EQ(TextOf("Count/Text"), "3");
    // Fetched after opening, since the page has the wheel drawn. The first pick cannot win the
    // grand slot, so this stays the role's wheel throughout the test.
    const auto wheel = Role().RoleLotteryMap.at("葬剑坟");
    for (int32_t n = 1; n <= Wheel::kSlots; ++n) {
        EXPECT_EQ(SlotAt(n).thisItem()->ItemId, PlanTable::Cell(Row(wheel->LotteryMap.at(n)).DeGive).Int(0));
    }

    TapOn(page_->At("startBtn"));
    ASSERT_TRUE(Page().Spinning());
    EXPECT_EQ(TextOf("Count/Text"), "2");
    // The price follows the number of slots won, so a pick paid with a map raises it to 400 as
    // well.
    EXPECT_EQ(TextOf("Need"), "本次需要消耗元宝400或一个藏宝图");
    ASSERT_EQ(wheel->PickedData.size(), 1U);
    const int32_t won = wheel->PickedData.begin()->first;
    // The prize is in the bag already; the spin does not show which slot won.
    const int32_t prize = PlanTable::Cell(Row(wheel->LotteryMap.at(won)).DeGive).Int(0);
    EXPECT_GE(Role().GetItemCountByItemId(prize), 1);
    // Full red means the icon is not dimmed yet. It is dimmed once the spin stops, as the last
    // checks show.
    EXPECT_EQ(SlotAt(won).itemImg->GetColor().r, 1);
    // The role has no diamonds, yet the answer is about the spin: that check comes before the
    // price.
    TapOn(page_->At("diamondBtn"));
    EXPECT_EQ(view_.Take(), std::vector<std::string>{"fly 请等待停止转动"});

    ASSERT_TRUE(PlayUntil([&] { return !Page().Spinning(); }, 10));
    EXPECT_EQ(Page().LitSlot(), won);
    EXPECT_EQ(view_.flown.size(), 1U);
    EXPECT_LT(SlotAt(won).itemImg->GetColor().r, 1);
    EXPECT_EQ(Maps(), 2);
}

TEST_F(WheelPage, ThePrizeWindowShowsWhatWasWonWhateverHappensToItsStackDuringTheSpin) {
    ASSERT_EQ(Row(1).DeGive, "1331#5");
    Open();
    // With no 钨钢 (1331) held, the prize starts the stack; the fight may drop more of it, or it may be spent.
    for (const int64_t change : {3, -5}) {
        SCOPED_TRACE(change);
        Role().Package.clear();
        view_.windows.clear();
        view_.flown.clear();
        // The role's map keeps the wheel alive after the temporary pointer is gone. Row 1 is put
        // into the one open slot, so the prize is five of item 1331.
        AllWonBut({1})->LotteryMap[1] = 1;
        Role().AddItemToPackage(Wheel::kMapId, 1, false);
        TapOn(page_->At("startBtn"));
        ASSERT_TRUE(Page().Spinning());
        ASSERT_EQ(Role().GetItemCountByItemId(1331), 5);
        if (change > 0) {
            Role().AddItemToPackage(1331, change, false);
        } else {
            // Taking all five empties the stack. A window that showed the bag's own item would
            // report 0 here, and 8 in the round that adds three.
            DataBase::TakeItemFromPackage(1331, -change);
        }
        ASSERT_TRUE(PlayUntil([&] { return !Page().Spinning(); }, 10));
        ASSERT_EQ(view_.windows.size(), 1U);
        EXPECT_EQ(view_.windows[0].first, "恭喜获得");
        ASSERT_EQ(view_.windows[0].second.size(), 1U);
        EXPECT_EQ(view_.windows[0].second[0]->ItemId, 1331);
        EXPECT_EQ(view_.windows[0].second[0]->Count, 5);
        EXPECT_THAT(view_.flown, ElementsAre("1331#5"));
        EXPECT_EQ(Role().GetItemCountByItemId(1331), 5 + change);
    }
}

TEST_F(WheelPage, WithStopOnThePrizeComesAtOnceAndTheLightStaysPut) {
    Role().DiamondCnt = 1000;
    Open();
    page_->Get<engine::Toggle>("Stop").SetIsOn(true);
    TapOn(page_->At("diamondBtn"));
    EXPECT_FALSE(Page().Spinning());
    EXPECT_EQ(view_.flown.size(), 1U);
    // Zero means that no slot is lit.
    EXPECT_EQ(Page().LitSlot(), 0);
    EXPECT_EQ(Role().DiamondCnt, 800);
    TapOn(page_->At("startBtn"));
    EXPECT_EQ(view_.Take(), std::vector<std::string>{"fly 藏宝图不足"});
}

TEST_F(WheelPage, SwitchingSitesDuringASpinLeavesThePrizeWithTheWheelPickedFrom) {
    Role().DiamondCnt = 200;
    Open();
    TapOn(page_->At("diamondBtn"));
    ASSERT_TRUE(Page().Spinning());
    TapOn(page_->At("List/btnGroup").Child(2));
    EXPECT_EQ(Page().Selected(), "丹侠墓");
    // The light goes on for the first site while the slots already show the second one's prizes,
    // whose wheel must stay unpicked and keep the price of 200.
    const auto other = Role().RoleLotteryMap.at("丹侠墓");
    EXPECT_EQ(SlotAt(1).thisItem()->ItemId, PlanTable::Cell(Row(other->LotteryMap.at(1)).DeGive).Int(0));
    ASSERT_TRUE(PlayUntil([&] { return !Page().Spinning(); }, 10));
    EXPECT_EQ(Role().RoleLotteryMap.at("葬剑坟")->PickedData.size(), 1U);
    EXPECT_TRUE(other->PickedData.empty());
    EXPECT_EQ(TextOf("Need"), "本次需要消耗元宝200或一个藏宝图");
}

}  // namespace
