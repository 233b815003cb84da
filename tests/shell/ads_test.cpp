/*
 * Runs the advert bridge frame by frame against a service started in a temporary folder, following
 * a watch from the load, through the advert on screen, to the service's own record. The fixture
 * joins an account and sets its token before it adds the bridge. Watch then steps frames and
 * drains both networks' events, so that their callbacks land before a test checks the result.
 * Adverts that pay no reward are followed through log lines, callbacks and the objects the bridge
 * holds.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <atomic>
#include <mutex>

#include "engine/ads/advert_player.h"
#include "engine/ads/reward_video.h"
#include "engine/ads/rewarded_video.h"
#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "engine/scene/world.h"
#include "foundation/bytes/encoding.h"
#include "net/http/service_provider.h"
#include "net/messages/account.h"
#include "net/messages/queries.h"
#include "net/messages/url.h"
#include "net/serializer/proto.h"
#include "service/server.h"
#include "shell/ads/reward_ad_bridge.h"
#include "shell/ads/reward_ad_listeners.h"
#include "shell/ads/video_ad.h"
#include "tests/support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The folder comes before the server, so it exists when the server starts and is removed after the
// server has gone.
struct Service {
    engine::TemporaryFolder folder;
    service::Server server{{.data = folder.Path() / "data", .content = folder.Path() / "content"}};

    // Sends the request as base64 of its proto bytes in the "data" field, with the token beside
    // it, to a path ending in the number of the id. The reply body is decoded the same way in
    // reverse. A failed connection or a status other than 200 throws, which fails the test at
    // once.
    template <typename Reply, typename Request>
    Reply Call(Data::Url id, const Request& request, const std::string& token = "") {
        const httplib::Params form{{"data", UtilsExtend::ToBase64(Serializer::Proto::Marshal(request))},
                                   {"token", token}};
        httplib::Client http("http://" + server.Address());
        const auto result = http.Post("/gameRequest/" + std::to_string(static_cast<int>(id)), form);
        if (!result || result->status != 200) throw std::runtime_error("the request failed");
        return *Serializer::Proto::Unmarshal<Reply>(UtilsExtend::Base64ToBytes(result->body));
    }

    std::string Join() {
        Call<Data::ResAccountRegister>(Data::Url::AccountRegister, Data::ReqAccountRegister{"viewer", "secret-word"});
        return Call<Data::ResLoginToGame>(Data::Url::LoginToGame, Data::ReqLoginToGame{"viewer", "secret-word"}).Token;
    }

    // Asking uses up the watch: after one reported watch the first call gives true and the next
    // gives false.
    bool Confirmed(const std::string& token) {
        return Call<Data::ResCheckAdWatched>(Data::Url::CheckAdWatched, Data::NoFields{}, token).Watched;
    }
};

// Service is the first base because its server must be running before EngineTest is given the
// address.
class Adverts : public Service, public support::EngineTest {
protected:
    Adverts() : EngineTest(server.Address()) {
        token_ = Join();
        ServiceProvider::SetLoginToken(token_);
        bridge_ = &world_.Root().AddChild("bridge").AddComponent<RewardAdBridge>();
        Step();
        // The network reports its start on its own thread.
        engine::ads::reward::DrainEvents();
    }

    /// Plays on, letting the networks' threads catch up with each frame.
    void Watch(double seconds) {
        // A part frame counts as a whole one: a quotient of 12.5 runs 13 frames.
        for (int frame = 0; frame < seconds / kFrameSeconds; ++frame) {
            Step();
            engine::ads::reward::DrainEvents();
            engine::ads::video::DrainEvents();
        }
    }

    // Null when no advert is up. Look it up afresh after each Watch, since closing the advert
    // takes its node away.
    engine::ads::AdvertPlayer* Shown() {
        engine::Node* advert = world_.GetScenes().Persistent().Find("advert");
        return advert ? advert->GetComponent<engine::ads::AdvertPlayer>() : nullptr;
    }

    std::string token_;
    RewardAdBridge* bridge_ = nullptr;
    std::atomic<int> played_ = 0;
    std::vector<std::string> errors_;
};

TEST_F(Adverts, AWatchToTheEndIsReportedAndConfirmedOnce) {
    engine::app::SetScreenPixels({1920, 1080});
    bridge_->LoadRewardAd([this] { ++played_; }, [this](const std::string& error) { errors_.push_back(error); });
    Watch(0.5);
    ASSERT_TRUE(Shown());
    ASSERT_TRUE(bridge_->HeldRewardAd());
    EXPECT_EQ(bridge_->HeldRewardAd()->Slot().image_size, (engine::Vec2{1920, 1080})) << "the screen's own pixels";
    EXPECT_EQ(played_, 0);
    // Added to the half second already watched, this passes the end of the advert. The reward is
    // reported at that point, before the press that closes it.
    Watch(engine::ads::AdvertPlayer::kSeconds);
    EXPECT_TRUE(Shown()->Complete());
    EXPECT_EQ(played_, 1);
    Shown()->Press();
    Watch(0.1);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Confirmed(token_));
    EXPECT_FALSE(Confirmed(token_));
    EXPECT_TRUE(errors_.empty());

    bridge_->ShowRewardAd();
    EXPECT_THAT(problems_.Take(), testing::Contains(HasSubstr("请先加载广告")));
}

TEST_F(Adverts, ASkippedAdvertEarnsNothing) {
    bridge_->LoadRewardAd([this] { ++played_; }, nullptr);
    Watch(1);
    ASSERT_TRUE(Shown());
    Shown()->Press();
    // Waits longer than a whole advert, so a reward that came late would still be counted.
    Watch(engine::ads::AdvertPlayer::kSeconds + 1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(played_, 0);
    EXPECT_FALSE(Confirmed(token_));
}

TEST_F(Adverts, TheNetworksFlagIsNotTrustedButTheServiceIsAsked) {
    // A stranger's token: the service takes no report, yet the game hears of the watch and asks the service itself.
    ServiceProvider::SetLoginToken("not a token");
    bridge_->LoadRewardAd([this] { ++played_; }, nullptr);
    Watch(engine::ads::AdvertPlayer::kSeconds + 1);
    EXPECT_EQ(played_, 1);
    // Asks with the account's own token, so false here means that no watch was recorded for it,
    // not that the token was refused.
    EXPECT_FALSE(Confirmed(token_));
    problems_.Take();
}

TEST_F(Adverts, AFailedLoadRunsTheErrorOnceWithItsCode) {
    engine::ads::reward::Init("", "", nullptr);
    bridge_->LoadRewardAd([this] { ++played_; }, [this](const std::string& error) { errors_.push_back(error); });
    Watch(0.5);
    EXPECT_THAT(errors_, ElementsAre(HasSubstr("errorCode:40000,msg:")));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(played_, 0);
}

/// Every line of the log, as "I text", "W text" or "E text".
class Lines {
public:
    // Empties the list as it hands it over, so each check sees the lines logged since the last
    // one.
    std::vector<std::string> Take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    // Declared last, so the mutex and the list exist before a line can arrive and outlive the
    // listener.
    engine::log::Listener listener_{[this](engine::log::Level level, std::string_view line) {
        const char* mark = level == engine::log::Level::Error     ? "E "
                           : level == engine::log::Level::Warning ? "W "
                                                                  : "I ";
        const std::lock_guard lock(mutex_);
        lines_.push_back(mark + std::string(line));
    }};
};

TEST_F(Adverts, AFullScreenVideoIsKeptUntilShownAndReleasedWhenItCloses) {
    Lines lines;
    bridge_->ShowFullScreenVideoAd();
    bridge_->LoadFullScreenVideoAd();
    Watch(0.2);
    const auto held = bridge_->HeldFullScreenVideoAd();
    ASSERT_TRUE(held);
    EXPECT_FALSE(Shown()) << "a load alone shows nothing";
    EXPECT_EQ(held->Slot().image_size, (engine::Vec2{1080, 1920}));
    EXPECT_EQ(held->Slot().user_id, "");
    EXPECT_THAT(lines.Take(), ElementsAre("E 请先加载广告", "I OnFullScreenAdLoad", "I OnFullScreenVideoCached"));

    // The test's own pointer still refers to the first video, so its state can be read after the
    // bridge has moved on to the second.
    bridge_->LoadFullScreenVideoAd();
    Watch(0.2);
    EXPECT_TRUE(held->Disposed()) << "a second load releases the first";
    bridge_->ShowFullScreenVideoAd();
    Watch(0.2);
    ASSERT_TRUE(Shown());
    Shown()->Press();
    Watch(0.2);
    // Matches in any order and allows extra lines, because those of the second load have not been
    // taken yet.
    EXPECT_THAT(lines.Take(), testing::IsSupersetOf({"I fullScreenVideoAd show", "I fullScreenVideoAd OnSkippedVideo",
                                                     "I fullScreenVideoAd close"}));
    EXPECT_FALSE(bridge_->HeldFullScreenVideoAd());
    bridge_->ShowFullScreenVideoAd();
    EXPECT_THAT(lines.Take(), ElementsAre("E 请先加载广告"));
    problems_.Take();
}

TEST_F(Adverts, ExpressAdvertsAreKeptByTypeAndTakenDownTogether) {
    Lines lines;
    const auto native = engine::ads::reward::CreateAdNative();
    const engine::ads::reward::AdSlot slot{.placement_id = "express"};
    // The slot is the same each time; the bridge files an advert under the type its listener was
    // given.
    for (int type : {0, 1, 2, 3}) {
        native->LoadNativeExpressAd(slot, std::make_shared<RewardAdBridge::ExpressAdListener>(bridge_, type));
    }
    // A slot without a placement fails to load, and the feed advert already held for type 0 stays
    // in place.
    native->LoadNativeExpressAd({}, std::make_shared<RewardAdBridge::ExpressAdListener>(bridge_, 0));
    Watch(0.1);
    const auto feed = bridge_->HeldExpressAd(RewardAdBridge::kFeed);
    const auto banner = bridge_->HeldExpressAd(RewardAdBridge::kBanner);
    ASSERT_TRUE(feed && banner && bridge_->HeldExpressAd(RewardAdBridge::kInterstitial));
    // A successful load is logged at error level too, so the "E" mark alone does not mean failure.
    EXPECT_THAT(lines.Take(), ElementsAre("E OnExpressAdLoad", "E OnExpressAdLoad", "E OnExpressAdLoad",
                                          "E OnExpressAdLoad", "E onExpressAdError: no placement"));

    bridge_->LoadRewardAd(nullptr, nullptr);
    Watch(0.1);
    const auto rewarded = bridge_->HeldRewardAd();
    ASSERT_TRUE(rewarded);
    bridge_->DisposeAds();
    Watch(0.1);
    EXPECT_FALSE(bridge_->HeldRewardAd());
    EXPECT_FALSE(bridge_->HeldExpressAd(RewardAdBridge::kFeed) || bridge_->HeldExpressAd(RewardAdBridge::kBanner) ||
                 bridge_->HeldExpressAd(RewardAdBridge::kInterstitial));
    EXPECT_TRUE(feed->Destroyed() && banner->Destroyed());
    // Only the feed entry was given a listener; the banner's removal goes unheard.
    EXPECT_THAT(lines.Take(), testing::Contains("E express onAdRemoved,type:0"));
    problems_.Take();
}

TEST_F(Adverts, TheActivityIsLookedUpOnceAndKept) {
    const int before = engine::app::ActivityLookups();
    const auto activity = bridge_->GetActivity();
    ASSERT_TRUE(activity);
    EXPECT_EQ(bridge_->GetActivity(), activity);
    // Compares with the count taken beforehand, as earlier lookups may be in it. A rise of exactly
    // one also shows that the first call made the lookup, not the bridge's start.
    EXPECT_EQ(engine::app::ActivityLookups(), before + 1);
}

TEST_F(Adverts, TheSecondNetworksVideoCompletesOnceAlsoWhenClosedEarly) {
    std::atomic<int> loaded = 0;
    std::atomic<int> complete = 0;
    std::vector<std::string> errors;
    VideoAd::LoadFullScreenVideoAd(nullptr, nullptr, [&](const std::string& error) { errors.push_back(error); });
    Watch(0.1);
    // The message is followed by the words for "error code" and the number, with no space between.
    EXPECT_THAT(errors, ElementsAre("not initialised错误码5004"));

    // The component sets the network up in its first frame; without it the load fails as above.
    world_.Root().AddChild("video").AddComponent<VideoAd>();
    Step();
    VideoAd::LoadFullScreenVideoAd([&] { ++loaded; }, [&] { ++complete; }, nullptr);
    Watch(0.5);
    EXPECT_EQ(loaded, 1);
    ASSERT_TRUE(Shown());
    // This network shows its video on load, with no separate call. Closing it early still runs the
    // complete callback, unlike a skipped reward advert, which reports nothing.
    Shown()->Press();
    Watch(0.5);
    EXPECT_EQ(complete, 1);
    EXPECT_FALSE(Shown());
}

}  // namespace
