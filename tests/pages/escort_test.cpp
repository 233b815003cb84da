/*
 * Checks the escort rules by direct calls and then the same rules through the page, with the clock
 * and the service's answers under the test's control. Time questions pile up in a fake service
 * until a test answers or discards them, which lets two taps, a late advert or a lost reply
 * overlap in a chosen order. The offers live in the role's data; a wagon with a start time is the
 * running escort. The thread through the tests is that every confirmation is checked against the
 * current state when it arrives, not when it was asked for.
 */
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "foundation/tasks/task_helper.h"
#include "foundation/time/calendar.h"
#include "pages/escort/escort_page.h"
#include "pages/escort/escort_rules.h"
#include "pages/escort/escort_watch.h"
#include "pages/page_links.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::ElementsAre;
namespace Escort = Pages::Escort;

constexpr int32_t kCoinWagon = 11;  // 初级钱庄镖: an hour, 100000 coins
constexpr int64_t kHour = 3600;

/// The game service's clock, answering when told to, or never.
class HeldService final : public Player::Service {
public:
    int64_t AccountId() const override { return 0; }
    bool UploadUserData(const Data::RoleData& /*role*/,
                        std::function<void(std::optional<Player::UploadFailure>)> done) override {
        // Reports success at once, as an empty failure. The callback itself may be empty, so it is
        // tested first.
        if (done) done(std::nullopt);
        return true;
    }
    void GetNowSec(std::function<void(int64_t)> then) override { asked.push_back(std::move(then)); }

    /// Answers every question that is out with `sec`.
    void Answer(int64_t sec) {
        // The list is emptied before the callbacks run, so a question asked from inside an answer
        // lands in a fresh list: it neither disturbs this loop nor gets answered by it.
        for (auto& then : std::exchange(asked, {})) then(sec);
    }

    std::vector<std::function<void(int64_t)>> asked;
};

class EscortTest : public support::PagesTest {
protected:
    EscortTest() { Player::PlayerLinks::service = &service_; }
    ~EscortTest() override {
        // The global points to a member of this fixture. getAd is cleared too, because a test may
        // set it to a lambda that refers to its own local variables.
        Player::PlayerLinks::service = nullptr;
        Pages::PageLinks::getAd = nullptr;
    }

    static DataBase::RoleData& Role() { return DataBase::GetRoleData(); }
    /// Today's counters, as the page reads them.
    static Data::AdFlashTimeData& Counters() {
        // The counters are created if absent and stamped with the current time, so that they count
        // as today's. The result refers to the role's own object, and refreshes made by the page
        // show up in it.
        auto& role = Role();
        if (!role.AdFlashTimeData) role.AdFlashTimeData = std::make_shared<Data::AdFlashTimeData>();
        role.AdFlashTimeData->AdFlashTimeSec = UtilsExtend::CurTimeOfSeconds();
        return *role.AdFlashTimeData;
    }
    static std::vector<int32_t> Offers() {
        std::vector<int32_t> ids;
        for (const auto& wagon : Role().BiaoCheDataList) ids.push_back(wagon->CnfId);
        return ids;
    }
    /// Offers of known rows, the first of which is the coin wagon.
    static void SetOffers(std::vector<int32_t> ids) {
        // Replaces the whole list in the order given, which matters because the tests address
        // wagons by index. Just the row id is set, so no wagon is running.
        Role().BiaoCheDataList.clear();
        for (const int32_t id : ids) {
            Role().BiaoCheDataList.push_back(std::make_shared<Data::BiaoCheData>(Data::BiaoCheData{.CnfId = id}));
        }
    }

    HeldService service_;
    engine::Node& ui_ = world_.Root().AddChild("tasks");
    TaskHelper& tasks_ = ui_.AddComponent<TaskHelper>();
};

TEST_F(EscortTest, AFirstShowingDrawsFourDifferentOffersWithoutARefresh) {
    ASSERT_TRUE(Role().BiaoCheDataList.empty());
    EXPECT_TRUE(Escort::PrepareOffers(Role()));
    const std::vector<int32_t> ids = Offers();
    EXPECT_EQ(ids.size(), Escort::kOffers);
    // A set drops duplicates, so equal sizes show that the four ids differ.
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), Escort::kOffers);
    // The first draw is free: it does not even create the counters.
    EXPECT_FALSE(Role().AdFlashTimeData);
    // False means that nothing was drawn, and the ids compared next confirm that the standing
    // offers were left as they were.
    EXPECT_FALSE(Escort::PrepareOffers(Role())) << "offers that stand are kept";
    EXPECT_EQ(Offers(), ids);
}

TEST_F(EscortTest, TenRefreshesADayOfWhichOnlyTheFirstThreeMayBeAdverts) {
    Escort::PrepareOffers(Role());
    Data::AdFlashTimeData& counters = Counters();
    std::vector<std::string> said;
    // An advert's text counts down from three and a free refresh's from ten, so the first reads 2
    // and the next, the second of the day, reads 8.
    said.push_back(Escort::Refresh(Role(), counters, true).text);
    for (int i = 0; i < 2; ++i) said.push_back(Escort::Refresh(Role(), counters, false).text);
    // Three of the day are used, of either kind: no more adverts, but free ones until the tenth.
    said.push_back(Escort::Refresh(Role(), counters, true).text);
    // Three are used by now, since the refused advert cost nothing. Seven of these eight succeed,
    // leaving 6 down to 0, and the eighth finds the day's ten spent.
    for (int i = 0; i < 8; ++i) said.push_back(Escort::Refresh(Role(), counters, false).text);
    EXPECT_THAT(said, ElementsAre("剩余2次刷新机会", "剩余8次刷新机会", "剩余7次刷新机会", "刷新次数不足",
                                  "剩余6次刷新机会", "剩余5次刷新机会", "剩余4次刷新机会", "剩余3次刷新机会",
                                  "剩余2次刷新机会", "剩余1次刷新机会", "剩余0次刷新机会", "次数用尽"));
    EXPECT_EQ(counters.CargoAdTimes, Escort::kFreeRefreshes);
}

TEST_F(EscortTest, AnAdvertDrawNeverOffersTheLowestGrade) {
    // The draw is random, so it is repeated: 200 draws of four offers would be very unlikely to
    // hide a row that has no chance in adverts.
    for (int draw = 0; draw < 200; ++draw) {
        Escort::FlashBiaoChe(Role(), true);
        ASSERT_EQ(Role().BiaoCheDataList.size(), Escort::kOffers);
        for (const int32_t id : Offers()) {
            EXPECT_GT(PlanTable::ConfigManager::GetConfigById<PlanTable::Escort>(id)->AdProb, 0) << id;
        }
    }
}

TEST_F(EscortTest, TwoAnswersToTwoTapsSetOneWagonOut) {
    SetOffers({kCoinWagon, 1, 21, 16});
    const auto first = Role().BiaoCheDataList[0];
    const auto second = Role().BiaoCheDataList[1];
    // With no wagon chosen the check gives a text for the player; an empty optional means that the
    // start may go ahead.
    EXPECT_EQ(Escort::CheckStart(Role(), nullptr), Escort::kPickFirstText);
    EXPECT_EQ(Escort::CheckStart(Role(), first), std::nullopt);
    // Both taps passed the check before either answer came.
    EXPECT_TRUE(Escort::Start(Role(), first, 1000));
    // Start looks for a running escort itself instead of relying on the earlier check. It refuses
    // the same wagon too, otherwise the third call would move its start from 1000 to 1002.
    EXPECT_FALSE(Escort::Start(Role(), second, 1001));
    EXPECT_FALSE(Escort::Start(Role(), first, 1002));
    EXPECT_EQ(first->StartSec, 1000);
    EXPECT_EQ(second->StartSec, 0);
    EXPECT_EQ(Escort::CheckStart(Role(), second), Escort::kRunningText);
}

TEST_F(EscortTest, NoRefreshWipesARunningEscortHoweverLateItIsConfirmed) {
    SetOffers({kCoinWagon, 1, 21, 16});
    Data::AdFlashTimeData& counters = Counters();
    // The advert was asked for before the start; its confirmation comes after.
    ASSERT_EQ(Escort::CheckRefresh(Role(), counters, true), std::nullopt);
    ASSERT_TRUE(Escort::Start(Role(), Role().BiaoCheDataList[0], 1000));
    // Both kinds are tried, since each has its own limits but a running escort must block them
    // alike.
    for (const bool useAd : {true, false}) {
        const auto outcome = Escort::Refresh(Role(), counters, useAd);
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.text, Escort::kRunningText);
    }
    EXPECT_THAT(Offers(), ElementsAre(kCoinWagon, 1, 21, 16));
    EXPECT_EQ(Role().BiaoCheDataList[0]->StartSec, 1000);
    // A refused refresh is not charged to the day.
    EXPECT_EQ(counters.CargoAdTimes, 0);
}

TEST_F(EscortTest, AnEscortEndsOnceAtTheServicesTimeAndOnlyItsWagonIsReplaced) {
    // The coin wagon is put at index 1, so a lookup that simply returned the first offer would be
    // noticed.
    SetOffers({1, kCoinWagon, 21, 16});
    const auto wagon = Role().BiaoCheDataList[1];
    const int64_t start = 100'000;
    ASSERT_TRUE(Escort::Start(Role(), wagon, start));
    const auto running = Escort::FindRunning(Role());
    ASSERT_TRUE(running);
    EXPECT_EQ(running->index, 1U);
    // One second into 3600 leaves 3599, which is 59 minutes and 59 seconds.
    EXPECT_EQ(Escort::Countdown(*running, start + 1), "初级钱庄镖剩余59分钟59秒");

    const int64_t gold = Role().GoldCnt;
    // The end is inclusive: at 3599 seconds nothing is paid, at 3600 the reward is.
    EXPECT_FALSE(Escort::Finish(Role(), wagon, start, start + kHour - 1)) << "the service says it is not over";
    const auto rewards = Escort::Finish(Role(), wagon, start, start + kHour);
    ASSERT_TRUE(rewards);
    ASSERT_EQ(rewards->size(), 1U);
    EXPECT_EQ((*rewards)[0]->ItemId, DataBase::goldId);
    EXPECT_EQ(Role().GoldCnt, gold + 100'000);
    EXPECT_EQ(Role().AchievementData["6"], 1);
    // A second answer for the same escort, or one for an escort of another start, pays nothing.
    EXPECT_FALSE(Escort::Finish(Role(), wagon, start, start + 2 * kHour));
    EXPECT_EQ(Role().GoldCnt, gold + 100'000);
    EXPECT_EQ(Role().AchievementData["6"], 1);

    EXPECT_FALSE(Escort::CheckHaveStart(Role()));
    // The place in the list is kept and gets a new object. Its row is random, so the ids are
    // compared at the other three places only.
    EXPECT_NE(Role().BiaoCheDataList[1], wagon);
    EXPECT_EQ(Role().BiaoCheDataList[1]->StartSec, 0);
    const auto ids = Offers();
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[2], 21);
    EXPECT_EQ(ids[3], 16);
}

TEST_F(EscortTest, TheRewardsShownStayAsTheyWerePaidWhileTheStackGoesOn) {
    // 初级铁匠镖 pays ten of 1337, none of which is held: the reward starts the stack.
    Role().Package.erase(1337);
    SetOffers({21, kCoinWagon, 1, 16});
    const auto wagon = Role().BiaoCheDataList[0];
    ASSERT_TRUE(Escort::Start(Role(), wagon, 100'000));
    const auto rewards = Escort::Finish(Role(), wagon, 100'000, 100'000 + kHour);
    ASSERT_TRUE(rewards);
    ASSERT_EQ(rewards->size(), 1U);
    EXPECT_EQ(Role().GetItemCountByItemId(1337), 10);
    Role().AddItemToPackage(1337, 5, false);
    // The bag's stack grows to 15, yet the reward handed out still says 10, so it has to be
    // separate from the stack.
    EXPECT_EQ((*rewards)[0]->Count, 10);
}

TEST_F(EscortTest, AWagonWhoseRowIsGoneIsDrawnAnew) {
    // The tables have no rows 7 and 8, while 11 and 16 exist. The two kinds alternate to show that
    // the draw fills just the places that need it.
    SetOffers({7, kCoinWagon, 8, 16});
    Role().BiaoCheDataList[0]->StartSec = 1000;  // running, of a row the tables lack
    // A start time alone does not make an escort: without its row there is no duration or reward
    // to go by, so it counts as not running and cannot block new offers.
    EXPECT_FALSE(Escort::FindRunning(Role()));
    EXPECT_TRUE(Escort::PrepareOffers(Role()));
    for (const auto& wagon : Role().BiaoCheDataList) {
        EXPECT_TRUE(Escort::RowOf(*wagon));
        EXPECT_EQ(wagon->StartSec, 0);
    }
    EXPECT_EQ(Offers()[1], kCoinWagon);
    EXPECT_EQ(Offers()[3], 16);
}

/// The page as the hub shows it, with the escort's check on the scheduler.
class EscortPage : public EscortTest {
protected:
    // Shows the page and steps twice so that its offers and rows are in place before they are
    // tapped.
    engine::Node& Open() {
        page_ = &Show("shiMenPage/YaBiaoPage");
        Step(2);
        return *page_;
    }
    engine::Node& Row(int index) const { return page_->At("List/Layout").Child(index); }
    std::string Countdown() const { return page_->Get<engine::Text>("TitleNode/DescTitle/StartInfo").GetText(); }

    engine::Node* page_ = nullptr;
};

TEST_F(EscortPage, ARowMustBeChosenAgainAfterARefresh) {
    Open();
    TapOn(Row(2));
    // The page remembers the offer object itself, not the row's index. A refresh puts new objects
    // in the list, so the old choice no longer stands for anything on show.
    ASSERT_EQ(page_->GetComponent<YaBiaoPage>()->Chosen(), Role().BiaoCheDataList[2]);
    Counters();
    TapOn(page_->At("List/FlashBtn"));
    EXPECT_THAT(view_.Take(), ElementsAre("fly 剩余9次刷新机会"));
    TapOn(page_->At("List/StartBtn"));
    EXPECT_THAT(view_.Take(), ElementsAre("fly 请先点选要押送的镖车"));
    // The refusal comes before the time is asked, so no answer can arrive later for a wagon that
    // was not chosen.
    EXPECT_TRUE(service_.asked.empty());
}

TEST_F(EscortPage, AnAdvertConfirmedAfterTheStartLeavesTheEscortRunning) {
    Open();
    Counters();
    std::function<void()> confirm;
    // Holds the advert's completion back, to be run after the escort has set out. The lambda
    // refers to a local variable, which is fine as long as the page asks within this test.
    Pages::PageLinks::getAd = [&](std::function<void()> complete) { confirm = std::move(complete); };
    TapOn(page_->At("List/FlashAdBtn"));
    ASSERT_TRUE(confirm);
    TapOn(Row(0));
    TapOn(page_->At("List/StartBtn"));
    TapOn(page_->At("List/StartBtn"));
    ASSERT_EQ(service_.asked.size(), 2U) << "each tap asks the time";
    const int64_t start = UtilsExtend::CurTimeOfSeconds();
    // Answers both taps with the same second. The first sets the wagon out and the second must be
    // refused, as the count of started wagons at the end shows.
    service_.Answer(start);
    const auto offers = Offers();

    confirm();
    EXPECT_THAT(view_.Take(), ElementsAre("fly 已有进行中的押镖"));
    EXPECT_EQ(Offers(), offers);
    EXPECT_EQ(Role().AdFlashTimeData->CargoAdTimes, 0);
    ASSERT_TRUE(Escort::FindRunning(Role()));
    EXPECT_EQ(Escort::FindRunning(Role())->index, 0U);
    EXPECT_EQ(std::ranges::count_if(Role().BiaoCheDataList, [](const auto& w) { return w->StartSec != 0; }), 1);
}

TEST_F(EscortPage, TheCheckAsksAgainUntilTheServiceSaysTheEscortIsOver) {
    SetOffers({kCoinWagon, 1, 21, 16});
    const int64_t start = UtilsExtend::CurTimeOfSeconds();
    // Written straight into the data before the page opens, as if loaded from a save, so no start
    // passes through the page.
    Role().BiaoCheDataList[0]->StartSec = start;
    // The page of a new run resumes the check of an escort that set out before.
    Open();
    ASSERT_TRUE(Escort::Watch::Checking());
    Play(1.5);
    // After 1.5 seconds one whole second has passed, so 3599 remain.
    EXPECT_EQ(Countdown(), "初级钱庄镖剩余59分钟59秒");

    // The device now believes the escort is over. That leads to a question and not to a payment,
    // as the service's time decides.
    clock_.Advance(kHour);
    Play(1.5);
    ASSERT_EQ(service_.asked.size(), 1U);
    // Five seconds short of the end, so the escort goes on and the check waits before it asks
    // again.
    service_.Answer(start + kHour - 5);  // the service's clock is behind the device's
    Play(3);
    EXPECT_TRUE(service_.asked.empty()) << "a pause before asking again";
    EXPECT_TRUE(Escort::CheckHaveStart(Role()));
    Play(Escort::Watch::kAskAgainSeconds);
    ASSERT_EQ(service_.asked.size(), 1U);
    // That question gets no answer at all, as when the line fails: the check asks once more.
    service_.asked.clear();
    Play(Escort::Watch::kAskAgainSeconds + 1);
    ASSERT_EQ(service_.asked.size(), 1U);

    const int64_t gold = Role().GoldCnt;
    service_.Answer(start + kHour);
    EXPECT_EQ(Role().GoldCnt, gold + 100'000);
    EXPECT_FALSE(Escort::CheckHaveStart(Role()));
    // Time for the check to notice that nothing is running and to stop; no further question may
    // follow the payment.
    Play(2);
    EXPECT_FALSE(Escort::Watch::Checking());
    EXPECT_TRUE(service_.asked.empty());
    EXPECT_EQ(Role().AchievementData["6"], 1);
}

TEST_F(EscortPage, AClockSetBackBeforeTheStartAsksTheServiceInsteadOfWaitingForTheDevice) {
    SetOffers({kCoinWagon, 1, 21, 16});
    const int64_t start = UtilsExtend::CurTimeOfSeconds();
    Role().BiaoCheDataList[0]->StartSec = start;
    Open();
    Play(1.5);
    EXPECT_TRUE(service_.asked.empty()) << "a device a moment behind the service waits for its own end";

    // The widening to 64 bits comes before the multiplication, as a day in microseconds is
    // 86,400,000,000 and does not fit in 32 bits.
    clock_.SetUnixMicros(clock_.UnixMicros() - int64_t{UtilsExtend::OneDaySec} * 1'000'000);
    Play(1.5);
    // Counted from the device's clock, about 25 hours would remain; the text is held at the full
    // hour.
    EXPECT_EQ(Countdown(), "初级钱庄镖剩余" + UtilsExtend::GetDay(kHour)) << "never more than the whole escort";
    ASSERT_EQ(service_.asked.size(), 1U);
    // The service, whose clock was not set back, says when it is over; until then it is asked again after a pause.
    service_.Answer(start + kHour / 2);
    EXPECT_TRUE(Escort::CheckHaveStart(Role()));
    Play(Escort::Watch::kAskAgainSeconds + 1);
    ASSERT_EQ(service_.asked.size(), 1U);
    const int64_t gold = Role().GoldCnt;
    // The payment goes by the service's time alone, while the device's clock still stands almost a
    // day before the start.
    service_.Answer(start + kHour);
    EXPECT_EQ(Role().GoldCnt, gold + 100'000);
    EXPECT_FALSE(Escort::CheckHaveStart(Role()));
}

}  // namespace
