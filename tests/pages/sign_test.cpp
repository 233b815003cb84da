/*
 * Exercises two sign-in calendars, weekly and new-role, first through the rules and then through
 * the page, over one role record. NextClaim turns a count of taken days into a claim, and Grant
 * checks the day again before it pays into the record. The page tests write a state, open the
 * page, tap cards and answer the confirm windows recorded in view_. The device's clock and the
 * service's second are kept apart throughout. Calendar, Card and SignText go through page_, so
 * Open has to run before them.
 */
#include <gmock/gmock.h>

#include <ctime>
#include <string>
#include <variant>
#include <vector>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/base/clock.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/time/calendar.h"
#include "pages/sign/sign_page.h"
#include "pages/sign/sign_rules.h"
#include "shell/ui/resources_loader.h"
#include "tests/pages/pages_fixture.h"

namespace {

using Pages::Sign::Series;
using testing::ElementsAre;
namespace Sign = Pages::Sign;

using support::Cells;

int64_t Now() {
    return UtilsExtend::CurTimeOfSeconds();
}

class SignIn : public support::PagesTest {
protected:
    // Returned by reference, so what a test writes here is what Grant and the page read next.
    Data::SignData& State() { return Sign::SignOf(DataBase::GetRoleData()); }

    /// The count of a stack in the bag.
    static int64_t Held(int32_t itemId) { return DataBase::GetRoleData().GetItemCountByItemId(itemId); }

    // A refusal is recorded as a failure and gives an empty list, so the caller's comparison still
    // runs instead of std::get throwing.
    ItemList Granted(const Sign::Claim& claim, int64_t serverSec, bool extras) {
        auto result = Sign::Grant(DataBase::GetRoleData(), claim, serverSec, extras);
        EXPECT_TRUE(std::holds_alternative<ItemList>(result));
        return std::holds_alternative<ItemList>(result) ? std::get<ItemList>(result) : ItemList();
    }

    engine::Node& Open() {
        page_ = &Show("secondPage/sign/signPage");
        Step(2);
        return *page_;
    }
    // Dereferences page_, which is null until Open has run.
    engine::Node& Calendar(Series series) const {
        return page_->At(series == Series::Weekly ? "page/weekSign" : "page/newRole");
    }
    // Slots are numbered like days, from 1: day 3 of a calendar is its shopSlot3.
    engine::Node& Card(Series series, int day) const { return Calendar(series).At("shopSlot" + std::to_string(day)); }
    std::string SignText(Series series, int day) const { return Card(series, day).Get<engine::Text>("Sign").GetText(); }

    engine::Node* page_ = nullptr;
};

TEST_F(SignIn, EachTapClaimsTheNextDayOfItsCalendar) {
    Data::SignData sign;
    struct Case {
        Series series;
        int32_t taken;
        // Asks for the day after the seventh instead of an ordinary one. The weekly calendar has
        // none, and the new-role one gives it at a count of exactly 7.
        bool eighth;
        // Empty when nothing can be claimed; the two lists of such a row are then not compared.
        std::optional<int32_t> day;
        // Cells read as item#count, so 3000#200000 is 200000 of item 3000.
        std::vector<std::string> reward;
        std::vector<std::string> extras;
    };
    for (const Case& c : std::vector<Case>{
             {Series::Weekly, 0, false, 1, {"3000#200000"}, {"3000#200000"}},
             {Series::Weekly, 2, false, 3, {"1429#5"}, {"1429#5"}},
             {Series::Weekly, 6, false, 7, {"1336#50"}, {"1336#50"}},
             {Series::Weekly, 6, true, std::nullopt, {}, {}},
             // A count that the week has no row for claims nothing.
             {Series::Weekly, 9, false, std::nullopt, {}, {}},
             {Series::NewRole, 0, false, 1, {"207#1"}, {"1202#50", "3009#1"}},
             {Series::NewRole, 6, false, 7, {"3009#10"}, {"1336#50", "3009#1"}},
             {Series::NewRole, 6, true, std::nullopt, {}, {}},
             {Series::NewRole, 7, false, std::nullopt, {}, {}},
             {Series::NewRole,
              7,
              true,
              8,
              {"3021#1", "3001#2000", "3009#10", "1402#2", "1401#2", "1338#10", "1204#5"},
              {"3001#2000", "3009#10", "1402#2", "1401#2", "1338#10", "1204#5"}},
             {Series::NewRole, 8, true, std::nullopt, {}, {}},
         }) {
        (c.series == Series::Weekly ? sign.SignWeekDay : sign.NewRoleSignDay) = c.taken;
        const auto claim = Sign::NextClaim(sign, c.series, c.eighth);
        // Comparing optionals lets rows with and without a claim share one assertion. It has to
        // stop the test on a mismatch, as the lines below rely on the claim being the expected
        // one.
        ASSERT_EQ(claim ? std::optional(claim->day) : std::nullopt, c.day) << c.taken << c.eighth;
        if (!claim) continue;
        EXPECT_EQ(Cells(Sign::Reward(*claim)), c.reward) << c.taken;
        EXPECT_EQ(Cells(Sign::Extras(*claim)), c.extras) << c.taken;
    }
}

TEST_F(SignIn, ADayIsTakenFromItsMidnightToTheNextByTheClockAsked) {
    const int64_t now = Now();
    std::tm local{};
    const std::time_t instant = now;
    localtime_r(&instant, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    // Minus one makes mktime work out daylight saving for midnight itself, whose offset may differ
    // from the one in force now.
    local.tm_isdst = -1;
    const int64_t midnight = std::mktime(&local);
    // checkIsToday leaves the midnight second out while SignedOn counts it. Putting the helper in
    // place of SignedOn would let a claim stamped exactly at midnight be made twice that day.
    ASSERT_FALSE(UtilsExtend::checkIsToday(midnight, now));
    EXPECT_TRUE(Sign::SignedOn(midnight, now));
    EXPECT_TRUE(Sign::SignedOn(now, now));
    // The day is closed at its start: one second before midnight belongs to yesterday, and a stamp
    // of zero to no recent day.
    EXPECT_FALSE(Sign::SignedOn(midnight - 1, now));
    EXPECT_FALSE(Sign::SignedOn(0, now));
    // A claim made before the clock was set back a day or a year: taken, so not claimed again.
    EXPECT_TRUE(Sign::SignedOn(now + UtilsExtend::OneDaySec, now));
    EXPECT_TRUE(Sign::SignedOn(now + 365 * UtilsExtend::OneDaySec, now));
    // The device's day and the service's day are asked apart: a claim of yesterday by the service's clock.
    Data::SignData sign{.WeekSignLastSec = now - UtilsExtend::OneDaySec};
    // An empty result means the claim may go on, otherwise it holds the line to show. The same
    // stamp passes by the device's day and is refused by the service's. The last check shows that
    // a weekly stamp does not block the new-role calendar.
    EXPECT_EQ(Sign::CheckDevice(sign, Series::Weekly), std::nullopt);
    EXPECT_EQ(Sign::CheckServer(sign, Series::Weekly, now - UtilsExtend::OneDaySec), Sign::kSignedToday);
    EXPECT_EQ(Sign::CheckServer(sign, Series::NewRole, now), std::nullopt);
}

TEST_F(SignIn, AGrantStoresTheServiceTimeAndTheSecondOfTheSameDayGrantsNothing) {
    // Three hours behind the device, so the stored second can be told from a reading of the
    // device's own clock.
    const int64_t server = Now() - 3 * UtilsExtend::OneHourSec;
    const Sign::Claim first{Series::Weekly, 1};
    const int64_t gold = DataBase::GetRoleData().GoldCnt;
    // Two windows were opened for the same day, the second before the first was answered.
    EXPECT_THAT(Cells(Granted(first, server, false)), ElementsAre("3000#200000"));
    auto again = Sign::Grant(DataBase::GetRoleData(), first, server, true);
    // std::get throws if the call had granted instead, so a second payment cannot slip by here.
    // The gold is compared after both refusals and must have risen by one reward of 200000.
    EXPECT_EQ(std::get<std::string>(again), Sign::kSignedToday);
    // The grant tests the day again: not even the next day's claim passes on the same day.
    auto next = Sign::Grant(DataBase::GetRoleData(), {Series::Weekly, 2}, server, false);
    EXPECT_EQ(std::get<std::string>(next), Sign::kSignedToday);
    EXPECT_EQ(DataBase::GetRoleData().GoldCnt, gold + 200000);
    EXPECT_EQ(State().WeekSignLastSec, server);
    EXPECT_EQ(State().SignWeekDay, 1);
    EXPECT_EQ(State().ContinueWeekDay, 1);

    // With the advert the extras come first, then the day's own reward; the same item twice stays two records.
    const int64_t maps = Held(3009);
    EXPECT_THAT(Cells(Granted({Series::Weekly, 2}, server + UtilsExtend::OneDaySec, true)),
                ElementsAre("3009#1", "3009#1"));
    EXPECT_EQ(Held(3009), maps + 2);
    // A stale claim for a day already passed is refused even on a new day.
    auto stale = Sign::Grant(DataBase::GetRoleData(), {Series::Weekly, 2}, server + 2 * UtilsExtend::OneDaySec, false);
    EXPECT_EQ(std::get<std::string>(stale), Sign::kSignedToday);
    EXPECT_EQ(State().SignWeekDay, 2);
}

TEST_F(SignIn, TheWeekComesRoundAndAMissedDayKeepsTheFiveDayCount) {
    // Grant goes by the second it is given, so the loop can run days ahead of the device's clock.
    // With a step of one day after odd days and two after even ones, day 7 falls nine days after
    // day 1.
    int64_t server = Now();
    for (int32_t day = 1; day <= Sign::kWeekDays; ++day) {
        const auto claim = Sign::NextClaim(State(), Series::Weekly, false);
        ASSERT_TRUE(claim);
        EXPECT_EQ(claim->day, day);
        Granted(*claim, server, false);
        // Every other day is missed.
        server += (day % 2 == 0 ? 2 : 1) * UtilsExtend::OneDaySec;
    }
    // The seventh grant brings the week's count back to 0, while the streak's count runs on to 7
    // because it is cleared by taking its reward and not by the week's end.
    EXPECT_EQ(State().SignWeekDay, 0);
    EXPECT_EQ(State().ContinueWeekDay, 7);
    EXPECT_EQ(Sign::NextClaim(State(), Series::Weekly, false)->day, 1);

    // The five-day reward is every cell of the global row, and starts the count again, whatever the day.
    const ItemList five = Extend::GetItemList(PlanTable::ConfigManager::GetGlobalCnf()->FiveDayReward);
    ASSERT_FALSE(five.empty());
    // Taken at 7, the reward clears the count to 0 and does not carry the two days beyond five
    // over. At 4 nothing is given and the count stays.
    const auto taken = Sign::TakeStreak(DataBase::GetRoleData());
    ASSERT_TRUE(taken);
    EXPECT_EQ(Cells(*taken), Cells(five));
    EXPECT_EQ(State().ContinueWeekDay, 0);
    State().ContinueWeekDay = 4;
    EXPECT_FALSE(Sign::StreakDue(State()));
    EXPECT_EQ(Sign::TakeStreak(DataBase::GetRoleData()), std::nullopt);
    EXPECT_EQ(State().ContinueWeekDay, 4);
}

TEST_F(SignIn, ATapOnALaterDayClaimsTheNextOneAndTakenDaysDoNothing) {
    // Two days taken and the last one yesterday: day 3 is next and today is still open.
    State() = {.SignWeekDay = 2, .ContinueWeekDay = 2, .WeekSignLastSec = Now() - UtilsExtend::OneDaySec};
    Open();
    EXPECT_EQ(Card(Series::Weekly, 1).Get<engine::Text>("Day").GetText(), "第1天");
    EXPECT_EQ(SignText(Series::Weekly, 2), Sign::kTakenText);
    EXPECT_EQ(SignText(Series::Weekly, 3), Sign::kOpenText);
    // A taken day loses its button altogether, so a tap on it has nothing to reach.
    EXPECT_FALSE(Card(Series::Weekly, 1).GetComponent<engine::Button>());
    EXPECT_TRUE(Card(Series::Weekly, 3).At("today").ActiveSelf());
    EXPECT_FALSE(Card(Series::Weekly, 5).At("today").ActiveSelf());

    const int64_t potions = Held(1429);
    // Two quick taps open two windows before the service has answered either.
    TapOn(Card(Series::Weekly, 5));
    TapOn(Card(Series::Weekly, 6));
    EXPECT_TRUE(PlayUntil([&] { return view_.shown.size() == 2; }, 10));
    EXPECT_THAT(view_.Take(),
                ElementsAre(std::string("confirm ") + Sign::kOfferLine, std::string("confirm ") + Sign::kOfferLine));
    // "No" takes the day without its extras, and the other window then finds it taken.
    auto no = view_.no;
    no();
    no();
    EXPECT_THAT(view_.Take(), ElementsAre(std::string("fly ") + Sign::kSignedToday));
    EXPECT_EQ(Held(1429), potions + 5);
    EXPECT_EQ(State().SignWeekDay, 3);
    // The stamp was a day old before the answer, so a value within the last minute shows that the
    // grant replaced it.
    EXPECT_GT(State().WeekSignLastSec, Now() - 60);
    EXPECT_EQ(SignText(Series::Weekly, 3), Sign::kTakenText);
    EXPECT_TRUE(Card(Series::Weekly, 3).At("taken").ActiveSelf());
    // Day 4 is next by count, but its mark stays off because today has been used.
    EXPECT_FALSE(Card(Series::Weekly, 4).At("today").ActiveSelf());

    // Now the device's day refuses at once, asking nothing.
    TapOn(Card(Series::Weekly, 4));
    EXPECT_THAT(view_.Take(), ElementsAre(std::string("fly ") + Sign::kSignedToday));
}

TEST_F(SignIn, TheMarkersCountTowardsTheFiveDayRewardWhichOnlyThenTakesATap) {
    Open();
    const auto red = ResourcesLoader::Load<engine::Sprite>(Sign::kStreakOn);
    // Stops here if the sprite did not load: a null one would equal the sprite of a marker that
    // has none and count it as lit.
    ASSERT_TRUE(red);
    engine::Node& big = Calendar(Series::Weekly).At("BigReward");
    // The counts lie on both sides of the limit of five. At 7 the markers stop at five lit and the
    // button stays.
    for (const int32_t count : {0, 4, 5, 7}) {
        State().ContinueWeekDay = count;
        // The count was written straight into the record, so the page has to be told to redraw.
        Calendar(Series::Weekly).Get<WeeklyPage>().Refresh();
        engine::Node& markers = big.At("layout");
        ASSERT_EQ(markers.ChildCount(), Sign::kStreakDays);
        int lit = 0;
        for (int i = 0; i < markers.ChildCount(); ++i) {
            lit += markers.Child(i).Get<engine::Image>().GetSprite() == red ? 1 : 0;
        }
        EXPECT_EQ(lit, std::min(count, Sign::kStreakDays)) << count;
        EXPECT_EQ(big.GetComponent<engine::Button>() != nullptr, count >= Sign::kStreakDays) << count;
    }
    // The chest shows what it holds.
    EXPECT_EQ(big.At("items").ChildCount(), Sign::BigRewardCells(Series::Weekly).size());
    // The loop leaves the count at 7, so the chest is due. The tap clears the count, and the
    // redraw that follows takes the button away again.
    TapOn(big);
    EXPECT_EQ(State().ContinueWeekDay, 0);
    EXPECT_FALSE(big.GetComponent<engine::Button>());
}

TEST_F(SignIn, TheEighthNewDayNeedsADayAfterTheSeventhAndEndsTheSeries) {
    State() = {.NewRoleSignDay = 7, .NewRoleSignSec = Now()};
    Open();
    // The second child of the group is the new-role tab, and tapping it swaps which calendar is
    // active.
    TapOn(page_->At("page/btnGroup").Child(1));
    ASSERT_TRUE(Calendar(Series::NewRole).ActiveSelf());
    ASSERT_FALSE(Calendar(Series::Weekly).ActiveSelf());
    EXPECT_EQ(page_->At("page/btnGroup").Child(1).Get<engine::Text>("Text").GetText(), Sign::kNewRoleTab);
    engine::Node& big = Calendar(Series::NewRole).At("BigReward");
    for (int day = 1; day <= 7; ++day) EXPECT_FALSE(Card(Series::NewRole, day).GetComponent<engine::Button>());
    EXPECT_EQ(big.At("items").ChildCount(), 7);
    // The seven ordinary days are done but the last was stamped today, so the eighth is refused
    // without a confirm window.
    TapOn(big);
    EXPECT_THAT(view_.Take(), ElementsAre(std::string("fly ") + Sign::kSignedToday));

    // Moved back in the record without a redraw: the next tap must read the stamp afresh.
    State().NewRoleSignSec -= UtilsExtend::OneDaySec;
    const int64_t diamonds = DataBase::GetRoleData().DiamondCnt;
    TapOn(big);
    EXPECT_TRUE(PlayUntil([&] { return !view_.shown.empty(); }, 10));
    EXPECT_THAT(view_.Take(), ElementsAre(std::string("confirm ") + Sign::kOfferLine));
    view_.no();
    EXPECT_EQ(State().NewRoleSignDay, Sign::kLastNewRoleDay);
    // The eighth day's extras hold another 2000 of the same currency, so a rise of exactly 2000
    // shows that "no" left them out.
    EXPECT_EQ(DataBase::GetRoleData().DiamondCnt, diamonds + 2000);
    EXPECT_EQ(DataBase::GetRoleData().GetItemCountByItemId(3021), 1);
    EXPECT_FALSE(big.GetComponent<engine::Button>());
    EXPECT_TRUE(big.At("taken").ActiveSelf());
    EXPECT_EQ(SignText(Series::NewRole, 7), Sign::kTakenText);
}

}  // namespace
