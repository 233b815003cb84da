/*
 * Tests the alchemy furnace: its rules for recipes, costs, brewing time, adverts and levels, and
 * then the page built on them. A brew takes its materials at the start and stores in the role the
 * goods it will give and the second at which it ends; collecting moves the goods to the bag and
 * clears the brew. Rule tests pass the time in as a number, while page tests move the engine's
 * clock. Items are written as "id#count" throughout.
 */
#include <gmock/gmock.h>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "foundation/tasks/task_helper.h"
#include "foundation/time/calendar.h"
#include "pages/alchemy/drug_page.h"
#include "pages/alchemy/drug_rules.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace Rules = Pages::Drug;

// The result is dereferenced unchecked, so this is only for ids known to be in the table.
const PlanTable::Synthesis& Recipe(int32_t id) {
    return *PlanTable::ConfigManager::GetConfigById<PlanTable::Synthesis>(id);
}

class Alchemy : public support::PagesTest {
protected:
    // Empties the bag, the worn pieces, the gold and any running brew, so the counts in a test
    // come only from what it adds itself.
    Alchemy() {
        Role().Package.clear();
        Role().OnPosWeapon.clear();
        Role().GoldCnt = 0;
        Role().LianDanGive.clear();
        Role().LianDanLuLevel = 0;
    }

    DataBase::RoleData& Role() { return DataBase::GetRoleData(); }
    int64_t Held(int32_t id) { return Role().GetItemCountByItemId(id); }
    void Stack(int32_t id, int64_t count) { Role().AddItemToPackage(id, count, false); }
    // Puts one piece of equipment in the bag under its own Uid. The returned pointer is the bag's
    // own record, so a test can still lock it or wear it afterwards.
    std::shared_ptr<Data::GameItem> Piece(int32_t id, int32_t star, int32_t level = 0) {
        auto piece = DataBase::NewGameItem(id, 1).front();
        piece->Star = star;
        piece->StrengthLevel = level;
        Role().Package[piece->Uid] = piece;
        return piece;
    }
    static std::vector<int32_t> Ids(const std::vector<const PlanTable::Synthesis*>& recipes) {
        std::vector<int32_t> ids;
        ids.reserve(recipes.size());
        for (const auto* recipe : recipes) ids.push_back(recipe->Id);
        return ids;
    }
    // Taken once for each test, so start and end times can be compared exactly.
    int64_t now_ = UtilsExtend::CurTimeOfSeconds();
};

TEST_F(Alchemy, TheFurnaceLevelListsTheRecipesInTableOrder) {
    // A furnace at level 0 lists nothing, which is where a new character begins.
    EXPECT_THAT(Rules::Listed(0), IsEmpty());
    EXPECT_THAT(Ids(Rules::Listed(1)), ElementsAre(1, 2, 3));
    EXPECT_EQ(Rules::Listed(13).size(), 29U);
    EXPECT_EQ(Rules::Listed(Rules::kTopLevel).size(), 45U);
}

TEST_F(Alchemy, ARecipeNamingOneMaterialTwiceNeedsBothAndNeverTakesMore) {
    const PlanTable::Synthesis& twice = Recipe(1);
    ASSERT_EQ(twice.need1, "1349#2");
    ASSERT_EQ(twice.need2, "1349#2");
    // Two pieces satisfy each need alone, but together the needs ask for four. Checking them one
    // by one would wrongly let this brew start.
    Stack(1349, 2);
    Stack(1351, 5);
    EXPECT_FALSE(Rules::Covered(Role(), twice, 1));
    EXPECT_EQ(Rules::StartBrew(Role(), twice, 1, now_), std::nullopt);
    // A refused brew must leave the bag as it was.
    EXPECT_EQ(Held(1349), 2);

    Stack(1349, 3);
    ASSERT_EQ(Rules::CheckBrew(Role(), twice, 1), std::nullopt);
    EXPECT_EQ(Rules::StartBrew(Role(), twice, 1, now_), 60);
    // Five were held and 2 + 2 went, so one is left.
    EXPECT_EQ(Held(1349), 1);
    EXPECT_EQ(Held(1351), 0);
    EXPECT_THAT(Role().LianDanGive, ElementsAre("1405#1"));
    // The end is kept in seconds, whatever the field's name suggests: one batch ends 60 after the
    // start.
    EXPECT_EQ(Role().LianDanTimeMillsEnds, now_ + 60);
}

TEST_F(Alchemy, FiveBatchesTakeFiveTimesRunFiveTimesAsLongAndGiveFiveTimes) {
    const PlanTable::Synthesis& recipe = Recipe(3);
    Stack(1349, 25);
    Stack(1350, 25);
    // Five batches need 5 × 5 = 25 of each material, so this one is a single piece short.
    Stack(1354, 24);
    EXPECT_EQ(Rules::CheckBrew(Role(), recipe, 5), Rules::kShortText);
    Stack(1354, 1);
    EXPECT_EQ(Rules::StartBrew(Role(), recipe, 5, now_), 300);
    EXPECT_THAT(Role().Package, IsEmpty());
    // One brew at a time, and a refused one takes nothing.
    Stack(1349, 5);
    Stack(1350, 5);
    Stack(1354, 5);
    EXPECT_EQ(Rules::CheckBrew(Role(), recipe, 1), Rules::kRunningText);
    EXPECT_EQ(Rules::StartBrew(Role(), recipe, 1, now_), std::nullopt);
    EXPECT_EQ(Held(1354), 5);

    // One second before the end of 5 × 60 = 300 nothing is given, and being late by any time gives
    // the same five.
    EXPECT_THAT(Rules::CollectIfDue(Role(), now_ + 299), IsEmpty());
    EXPECT_EQ(Held(1404), 0);
    const ItemList brewed = Rules::CollectIfDue(Role(), now_ + 3600);
    ASSERT_EQ(brewed.size(), 5U);
    // Each batch stays a record of its own, apart from the bag's one stack.
    for (const auto& item : brewed) EXPECT_EQ(item->Count, 1);
    EXPECT_EQ(Held(1404), 5);
    EXPECT_FALSE(Rules::Running(Role()));
    // Collecting clears the brew, so asking again gives nothing.
    EXPECT_THAT(Rules::CollectIfDue(Role(), now_ + 3600), IsEmpty());
    EXPECT_EQ(Held(1404), 5);
    EXPECT_EQ(view_.flown, std::vector<std::string>(5, "1404#1"));
}

TEST_F(Alchemy, AClockSetBackHoldsABrewBackNoLongerThanTheBrewItself) {
    const PlanTable::Synthesis& recipe = Recipe(3);
    Stack(1349, 25);
    Stack(1350, 25);
    Stack(1354, 25);
    ASSERT_EQ(Rules::StartBrew(Role(), recipe, 5, now_), 300);
    EXPECT_EQ(Rules::Length(Role()), 300);

    // Within reach, forward or back a little, the end stays where it was.
    EXPECT_FALSE(Rules::KeepEndInReach(Role(), now_));
    EXPECT_FALSE(Rules::KeepEndInReach(Role(), now_ + 3600));
    EXPECT_EQ(Role().LianDanTimeMillsEnds, now_ + 300);

    // A day back: the whole brew from the new time, and nothing sooner.
    const int64_t dayBack = now_ - UtilsExtend::OneDaySec;
    // At this time the stored end is a day and 200 seconds away, more than the brew's 300, so it
    // is pulled in to (dayBack + 100) + 300 = dayBack + 400. Collecting makes this correction
    // before it asks whether the brew is due.
    EXPECT_THAT(Rules::CollectIfDue(Role(), dayBack + 100), IsEmpty());
    EXPECT_EQ(Role().LianDanTimeMillsEnds, dayBack + 400);
    EXPECT_THAT(Rules::CollectIfDue(Role(), dayBack + 399), IsEmpty());
    EXPECT_EQ(Rules::CollectIfDue(Role(), dayBack + 400).size(), 5U);
    EXPECT_EQ(Held(1404), 5);

    // An output no recipe gives any longer has no length to hold it to: it waits for its own end.
    Role().LianDanGive = {"no-such-item#1"};
    Role().LianDanTimeMillsEnds = now_ + UtilsExtend::OneDaySec;
    EXPECT_EQ(Rules::Length(Role()), std::nullopt);
    EXPECT_FALSE(Rules::KeepEndInReach(Role(), now_));
    EXPECT_EQ(Role().LianDanTimeMillsEnds, now_ + UtilsExtend::OneDaySec);
}

TEST_F(Alchemy, EquipmentCellsCountSparePiecesAndTakeTheCheapestFirst) {
    const PlanTable::Synthesis& recipe = Recipe(31);
    ASSERT_EQ(recipe.need1, "801#2");
    const auto best = Piece(801, 2);
    const auto plain = Piece(801, 0, 3);
    const auto plainer = Piece(801, 0, 1);
    const auto worn = Piece(801, 0);
    const auto locked = Piece(801, 0);
    Role().OnPosWeapon[1] = worn->Uid;
    locked->Locked = true;
    Piece(804, 1);
    Piece(804, 4);
    Piece(802, 0);
    Piece(802, 0);
    // Three of the five pieces count: the worn one and the locked one are never material.
    EXPECT_EQ(Rules::Usable(Role(), 801), 3);
    // What is missing is a third piece of 802, as the check passes once one is added.
    EXPECT_EQ(Rules::CheckBrew(Role(), recipe, 1), Rules::kShortText);
    Piece(802, 3);
    ASSERT_EQ(Rules::CheckBrew(Role(), recipe, 1), std::nullopt);
    ASSERT_TRUE(Rules::StartBrew(Role(), recipe, 1, now_));
    // The two of star 0 went, the lower level first; the worn, the locked and the best piece stayed.
    EXPECT_TRUE(Role().Package.contains(best->Uid));
    EXPECT_TRUE(Role().Package.contains(worn->Uid));
    EXPECT_TRUE(Role().Package.contains(locked->Uid));
    EXPECT_FALSE(Role().Package.contains(plain->Uid));
    EXPECT_FALSE(Role().Package.contains(plainer->Uid));
    // Better pieces are spared only while cheaper ones suffice: the 804 of star 4 and the 802 of
    // star 3 were needed and are gone.
    EXPECT_EQ(Held(804), 0);
    EXPECT_EQ(Held(802), 0);
    // Collect does not look at the clock, unlike CollectIfDue, so the brew is handed over straight
    // away.
    EXPECT_EQ(Rules::Collect(Role()).size(), 1U);
    EXPECT_EQ(Held(807), 1);
}

TEST_F(Alchemy, AnAdvertFinishesOnlyTheBrewItWasWatchedFor) {
    Data::AdFlashTimeData counters;
    EXPECT_EQ(Rules::CheckFinish(Role(), counters), Rules::kNoBrewText);
    Stack(1349, 4);
    Stack(1351, 5);
    ASSERT_TRUE(Rules::StartBrew(Role(), Recipe(1), 1, now_));
    // The mark is taken before the advert starts and compared when it ends, since the brew may
    // have been collected or replaced in the meantime.
    const Rules::BrewMark mark = Rules::MarkOf(Role());
    EXPECT_EQ(Rules::CheckFinish(Role(), counters), std::nullopt);

    // The countdown got there first: the advert gives nothing and uses no finish.
    Rules::CollectIfDue(Role(), now_ + 60);
    EXPECT_THAT(Rules::Finish(Role(), counters, mark), IsEmpty());
    EXPECT_EQ(counters.DrugFastTimes, 0);
    EXPECT_EQ(Held(1405), 1);

    // Nor does it finish a brew begun after it.
    Stack(1349, 4);
    Stack(1351, 5);
    // The same recipe in the same number, so the goods alone would not tell this brew from the
    // first; only its time differs.
    ASSERT_TRUE(Rules::StartBrew(Role(), Recipe(1), 1, now_ + 100));
    EXPECT_THAT(Rules::Finish(Role(), counters, mark), IsEmpty());
    EXPECT_TRUE(Rules::Running(Role()));

    EXPECT_EQ(Rules::Finish(Role(), counters, Rules::MarkOf(Role())).size(), 1U);
    // A finish is counted only when it really ended a brew; the two attempts with the old mark
    // cost nothing.
    EXPECT_EQ(counters.DrugFastTimes, 1);
    EXPECT_EQ(Held(1405), 2);

    Stack(1349, 4);
    Stack(1351, 5);
    ASSERT_TRUE(Rules::StartBrew(Role(), Recipe(1), 1, now_));
    // Nine finishes used still leave the tenth; at ten the offer ends.
    counters.DrugFastTimes = 9;
    EXPECT_EQ(Rules::CheckFinish(Role(), counters), std::nullopt);
    counters.DrugFastTimes = 10;
    EXPECT_EQ(Rules::CheckFinish(Role(), counters), Rules::kNoFinishText);
}

TEST_F(Alchemy, TheFurnaceRisesALevelForItsCostUpToTwenty) {
    // Item 3000 is the gold, held in GoldCnt and not in the bag.
    EXPECT_EQ(Rules::NextLevel(Role())->ItemNeed, std::vector<std::string>{"3000#10000"});
    Role().GoldCnt = 9999;
    EXPECT_EQ(Rules::CheckUpgrade(Role()), Rules::kUpgradeShortText);
    EXPECT_FALSE(Rules::Upgrade(Role()));
    Role().GoldCnt = 10000;
    EXPECT_TRUE(Rules::Upgrade(Role()));
    // The upgrade takes its whole cost and raises the level in one call. The refusal before it
    // left both untouched.
    EXPECT_EQ(Role().LianDanLuLevel, 1);
    EXPECT_EQ(Role().GoldCnt, 0);

    // From level 4 on the goods count too, each on its own.
    Role().LianDanLuLevel = 3;
    Role().GoldCnt = 40000;
    Stack(1310, 500);
    // Gold and item 1310 are already enough, so the one missing piece of 1325 decides. With it the
    // cost is met exactly and the bag ends empty.
    Stack(1325, 1999);
    EXPECT_EQ(Rules::CheckUpgrade(Role()), Rules::kUpgradeShortText);
    Stack(1325, 1);
    EXPECT_TRUE(Rules::Upgrade(Role()));
    EXPECT_THAT(Role().Package, IsEmpty());

    Role().LianDanLuLevel = Rules::kTopLevel;
    EXPECT_EQ(Rules::CheckUpgrade(Role()), Rules::kTopLevelText);
    // There is no next level at the top, so NextLevel gives null and must be checked before use.
    EXPECT_FALSE(Rules::NextLevel(Role()));
}

/// The hub with its alchemy tab, which is the first, on screen, and the scheduler that runs the countdown.
class DrugPageTest : public Alchemy {
protected:
    // The countdown is run by this component, so it has to be in the world before the page opens.
    DrugPageTest() { world_.Root().AddChild("tasks").AddComponent<TaskHelper>(); }

    void Open() {
        hub_ = &Show("shiMenPage/shiMenPage");
        Step(2);
        // The page lives inside the hub, so both pointers are stale once the hub is destroyed,
        // until Open is called again.
        page_ = &hub_->At("drugPage");
    }
    DrugPage& Page() { return page_->Get<DrugPage>(); }
    std::string TextOf(const char* path) { return page_->Get<engine::Text>(path).GetText(); }
    engine::Node& RecipeRow(int row) {
        return *page_->Get<InfinityScrollView>("combineList/listOfMaterial").Bound().at(static_cast<size_t>(row));
    }
    static bool RedDot(const engine::Node& button) {
        // A button may have no dot node at all, which counts as no red dot, just like an inactive
        // one.
        const engine::Node* dot = button.Find("red dot of this parent");
        return dot && dot->ActiveSelf();
    }
    float Fill() { return page_->Get<engine::Image>("timeBar/val").FillAmount(); }

    engine::Node* hub_ = nullptr;
    engine::Node* page_ = nullptr;
};

TEST_F(DrugPageTest, ANewCharacterRaisesTheFurnaceAndSeesItsFirstRecipes) {
    Open();
    EXPECT_EQ(TextOf("drugPow/Level"), "Lv.0 +");
    EXPECT_TRUE(page_->At("combineList/Empty").ActiveInHierarchy());
    EXPECT_TRUE(page_->At("materialList/Empty").ActiveInHierarchy());
    EXPECT_EQ(TextOf("timeBar/value"), "未开始");
    EXPECT_FALSE(Page().Burning());

    TapOn(page_->At("drugPow/Level"));
    EXPECT_EQ(view_.Take(), std::vector<std::string>{"fly 需求不足"});
    Role().GoldCnt = 10000;
    TapOn(page_->At("drugPow/Level"));
    // The page refreshes itself after the upgrade: the level and the recipe list change without
    // opening it again.
    EXPECT_EQ(TextOf("drugPow/Level"), "Lv.1 +");
    EXPECT_FALSE(page_->At("combineList/Empty").ActiveInHierarchy());
    EXPECT_EQ(RecipeRow(2).At("need3/Text").Get<engine::Text>().GetText(), "× 5");

    Role().LianDanLuLevel = Rules::kTopLevel;
    TapOn(page_->At("drugPow/Level"));
    EXPECT_EQ(view_.Take(), std::vector<std::string>{"fly 丹炉已达最高等级"});
}

TEST_F(DrugPageTest, TheMaterialsStandFiveARowEachInSight) {
    // Seven kinds of material fill one row of five and leave two for the next.
    for (int32_t id = 1340; id < 1347; ++id) Stack(id, 3);
    Open();
    const auto& rows = page_->Get<InfinityScrollView>("materialList/listOfMaterial").Bound();
    std::vector<int> shown;
    for (const auto& row : rows) {
        // The list may hold empty or inactive rows, which are not on screen and are not counted.
        if (!row || !row->ActiveSelf()) continue;
        int slots = 0;
        for (const auto& slot : row->Children()) {
            if (!slot->ActiveSelf()) continue;
            ++slots;
            EXPECT_EQ(engine::input::CheckReach(*slot), engine::input::Reach::Reachable) << slot->Path();
        }
        shown.push_back(slots);
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 2}));
}

TEST_F(DrugPageTest, ABrewBurnsCountsDownAndArrivesOnceEvenAcrossTimeAway) {
    Role().LianDanLuLevel = 1;
    // Just enough for one batch, so the button for five must refuse and the button for one must
    // show its dot.
    Stack(1349, 4);
    Stack(1351, 5);
    Open();
    engine::Node& once = RecipeRow(0).At("btn1");
    EXPECT_TRUE(RedDot(once));
    TapOn(RecipeRow(0).At("btn5"));
    EXPECT_EQ(view_.Take(), std::vector<std::string>{"fly 材料不足，无法合成"});
    TapOn(once);
    EXPECT_EQ(view_.Take(), std::vector<std::string>{"fly 开始炼丹"});
    EXPECT_TRUE(Page().Burning());
    // The row is fetched again because starting the brew refreshes the list. With the materials
    // gone the dot must go too.
    EXPECT_FALSE(RedDot(RecipeRow(0).At("btn1")));
    EXPECT_TRUE(page_->At("materialList/Empty").ActiveInHierarchy());
    Play(1);
    EXPECT_EQ(TextOf("timeBar/value"), "59秒");
    EXPECT_GT(Fill(), 0.9F);

    // Half the brew passes with the game away; it ends on time all the same.
    clock_.Advance(30);
    Step();
    // Of 60 seconds 1 was played and 30 skipped, which leaves 29. The tolerance of 0.02 is a
    // little over one second.
    EXPECT_NEAR(Fill(), 29.0F / 60, 0.02F);
    // The jump goes about 11 seconds past the end, so the brew is collected late, and still only
    // once.
    clock_.Advance(40);
    Step(2);
    EXPECT_EQ(TextOf("timeBar/value"), "未开始");
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(Held(1405), 1);
    EXPECT_FALSE(Page().Burning());
    // Playing on must not deliver the goods a second time.
    Play(2);
    EXPECT_EQ(Held(1405), 1);
    EXPECT_EQ(view_.flown, std::vector<std::string>{"1405#1"});
}

TEST_F(DrugPageTest, ABrewOfAnEarlierRunGoesOnOrIsCollectedWhenThePageIsMade) {
    Role().LianDanGive = {"1405#1"};
    // The end passed five seconds ago, so opening the page collects the brew at once.
    Role().LianDanTimeMillsEnds = now_ - 5;
    Open();
    EXPECT_EQ(Held(1405), 1);
    EXPECT_EQ(TextOf("timeBar/value"), "未开始");

    // The old page has to be gone before the role is changed, so that only the new one deals with
    // the second brew.
    hub_->Destroy();
    Step();
    Role().LianDanGive = {"1404#1", "1404#1"};
    // Two batches of this recipe last 2 × 60 = 120 seconds, so an end 90 seconds ahead is within
    // reach and is not moved.
    Role().LianDanTimeMillsEnds = UtilsExtend::CurTimeOfSeconds() + 90;
    Open();
    EXPECT_TRUE(Page().Burning());
    Play(1);
    EXPECT_EQ(TextOf("timeBar/value"), "1分钟29秒");
    // About 89 seconds remain, so a limit of 100 leaves some room.
    ASSERT_TRUE(PlayUntil([&] { return Held(1404) > 0; }, 100));
    EXPECT_EQ(Held(1404), 2);
}

}  // namespace
