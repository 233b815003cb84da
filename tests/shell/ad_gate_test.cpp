/*
 * Tests the advert gate with fakes in place of the advert layer, the service's answer and the
 * screen, so a test decides when each stage ends. A request passes from Ask to a held pair of
 * callbacks, then through Step to a held check, whose answer settles the reward. The last test
 * stands apart and works out the premium advert's daily limit and rising reward on plain counters.
 */
#include <gmock/gmock.h>

#include <thread>

#include "core/player/role_data.h"
#include "foundation/tasks/task_helper.h"
#include "net/host.h"
#include "shell/ads/ad_gate.h"
#include "shell/ui/premium_advert.h"
#include "tests/support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Notes down what the player would see; masks stay open until ended.
class RecordingScreen final : public net::Screen {
public:
    // The seconds are logged but start no timer, so a mask stays open until the returned function
    // runs. Running it twice would take open_masks to -1, so a check for 0 catches a double end as
    // well as a missing one.
    std::function<void()> Loading(const std::string& text, float seconds) override {
        shown.push_back(fmt::format("loading {} {}", text, seconds));
        ++open_masks;
        return [this] {
            --open_masks;
            shown.emplace_back("end mask");
        };
    }
    void Fly(const std::string& text) override { shown.push_back("fly " + text); }
    void Alert(const std::string& text, std::function<void()> /*closed*/) override { shown.push_back("alert " + text); }

    std::vector<std::string> shown;
    int open_masks = 0;
};

/// Keeps each request's callbacks, to play the advert layer's part.
class HeldAdverts final : public RewardAdSource {
public:
    void LoadRewardAd(std::function<void()> played, std::function<void(const std::string&)> error) override {
        requests.push_back({std::move(played), std::move(error)});
    }
    struct Request {
        std::function<void()> played;
        std::function<void(const std::string&)> error;
    };
    std::vector<Request> requests;
};

class Gate : public support::EngineTest {
protected:
    // The pointer set here would outlast the fixture, so the destructor body clears it while
    // screen_ still exists.
    Gate() { net::SetScreen(&screen_); }
    ~Gate() override { net::SetScreen(nullptr); }

    void Ask() {
        gate_.GetAd([this] { ++rewards_; }, {});
    }
    /// The advert layer reports a reward from its own thread.
    void ReportRewardOffThread(size_t request) { std::thread(adverts_.requests.at(request).played).join(); }

    RecordingScreen screen_;
    HeldAdverts adverts_;
    std::vector<std::function<void(bool)>> checks_;
    // Declared after adverts_ and checks_, which it uses, so it is built after them and destroyed
    // before them.
    AdGate gate_{&adverts_, [this](std::function<void(bool)> answer) { checks_.push_back(std::move(answer)); }};
    engine::Node& ui_ = world_.Root().AddChild("ui");
    TaskHelper& tasks_ = ui_.AddComponent<TaskHelper>();
    int rewards_ = 0;
};

TEST_F(Gate, OneWatchedAdvertGrantsOneRewardOnlyAfterTheServiceConfirmsIt) {
    Ask();
    ASSERT_EQ(adverts_.requests.size(), 1U);
    ReportRewardOffThread(0);
    ReportRewardOffThread(0);  // the same video reported twice
    EXPECT_THAT(checks_, IsEmpty()) << "the rest waits for the main thread";
    Step();
    ASSERT_EQ(checks_.size(), 1U);
    EXPECT_EQ(screen_.open_masks, 0);
    EXPECT_EQ(rewards_, 0);
    checks_[0](true);
    EXPECT_EQ(rewards_, 1);
    // Gives the second report three more frames in which to start another check; a count still at
    // 1 shows it was dropped.
    Step(3);
    EXPECT_EQ(checks_.size(), 1U);
    EXPECT_THAT(screen_.shown, ElementsAre("loading loading 5", "end mask"));
}

TEST_F(Gate, AnUnconfirmedWatchIsToldAndGrantsNothing) {
    Ask();
    ReportRewardOffThread(0);
    Step();
    checks_.at(0)(false);
    EXPECT_EQ(rewards_, 0);
    EXPECT_EQ(screen_.shown.back(), std::string("alert ") + AdGate::kNotWatchedText);
}

TEST_F(Gate, TheMinuteCountsFromTheLastWatchedAdvert) {
    Ask();
    adverts_.requests[0].error("errorCode:3,msg:none");  // a failed advert leaves the gate open
    Step();
    EXPECT_EQ(screen_.shown.back(), "alert errorCode:3,msg:none");
    Ask();
    ASSERT_EQ(adverts_.requests.size(), 2U);
    ReportRewardOffThread(1);
    Step();

    // Times count in whole seconds, rounded, and the clock starts at the present: half a second either side of the
    // minute keeps the test clear of the rounding, wherever in its second it starts.
    clock_.Advance(58.5);
    Ask();
    EXPECT_EQ(adverts_.requests.size(), 2U);
    EXPECT_EQ(screen_.shown.back(), std::string("fly ") + AdGate::kWaitText);
    // Brings the wait to 58.5 + 1.5 = 60 seconds. Rounded times 58.5 seconds apart differ by 58 or
    // 59, which is refused, while a full 60 passes. The refused ask in between does not restart
    // the wait.
    clock_.Advance(1.5);
    Ask();
    EXPECT_EQ(adverts_.requests.size(), 3U);
}

TEST_F(Gate, ALoadFailureGoesToTheCallersErrorAndEndsTheMask) {
    std::vector<std::string> errors;
    gate_.GetAd([this] { ++rewards_; }, [&](const std::string& text) { errors.push_back(text); });
    adverts_.requests[0].error("errorCode:40,msg:timeout");
    // The error was raised on the test's own thread and still waits for the next frame.
    EXPECT_THAT(errors, IsEmpty());
    Step();
    EXPECT_THAT(errors, ElementsAre("errorCode:40,msg:timeout"));
    EXPECT_EQ(screen_.open_masks, 0);
    EXPECT_EQ(rewards_, 0);
}

TEST(PremiumAdvertRule, SixADayEachTwentyMoreThanEverBefore) {
    struct Case {
        int32_t today;
        int32_t ever;
        bool offered;
        int64_t reward;
    };
    // The reward is 200 + 20 * ever, so 10 earlier watches give 400. The offer depends on today's
    // count alone: 5 passes and 6 is refused, though a reward is still worked out for it.
    for (const auto& [today, ever, offered, reward] :
         {Case{0, 0, true, 200}, Case{5, 10, true, 400}, Case{6, 6, false, 320}, Case{0, 30, true, 800}}) {
        Data::AdFlashTimeData counters{.DiamondWatchTimes = today, .DiamondWatchTotalTimes = ever};
        EXPECT_EQ(!PremiumAdvert::CheckWatch(counters).has_value(), offered) << today;
        EXPECT_EQ(PremiumAdvert::NextReward(counters), reward) << ever;
    }

    DataBase::RoleData role;
    Data::AdFlashTimeData counters{.DiamondWatchTimes = 5, .DiamondWatchTotalTimes = 1};
    // Pays by the total before this watch, 200 + 20 * 1 = 220, and then raises both counters.
    // Today's count goes from 5 to 6, so the next check is refused.
    EXPECT_EQ(PremiumAdvert::Grant(role, counters), 220);
    EXPECT_EQ(role.DiamondCnt, 220);
    EXPECT_EQ(counters.DiamondWatchTimes, 6);
    EXPECT_EQ(counters.DiamondWatchTotalTimes, 2);
    EXPECT_EQ(PremiumAdvert::CheckWatch(counters), PremiumAdvert::kSpentText);
}

}  // namespace
