/*
 * Asks the advert layer for reward and full-screen videos and keeps hold of adverts between calls.
 * Loading and showing are separate: a load releases the advert held so far and hands over a
 * listener, and a later show plays whatever its holder has by then, or logs an error when that is
 * empty. Start passes the app's identity to the layer, and DisposeAds lets go of the adverts held.
 */
#include "shell/ads/reward_ad_bridge.h"

#include <fmt/core.h>

#include "build_settings.h"
#include "core/player/data_base.h"
#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "net/http/service_provider.h"
#include "shell/ads/reward_ad_listeners.h"

namespace {

using namespace engine::ads::reward;

/// What the full-screen video asks for, whatever the screen.
constexpr engine::Vec2 kFullScreenPixels{1080, 1920};

const engine::ComponentType<RewardAdBridge> kType("RewardAdBridge");

}  // namespace

void RewardAdBridge::Start() {
    engine::log::Error("version ======================{}", Version());
    Init(build_settings::kAdAppId, build_settings::kAdAppName, &RewardAdBridge::callbackmethod);
}

void RewardAdBridge::callbackmethod(bool success, const std::string& message) {
    engine::log::Info("`````````````````初始化``````{}-----{}", success ? "True" : "False", message);
}

// Both callbacks move into the listener; nothing here calls them. The slot takes the login token
// and the role's UID as they are at this call, so an advert asked for before a change of role
// still carries the old ones.
void RewardAdBridge::LoadRewardAd(Played played, Error error) {
    Release(*rewardAd);
    const AdSlot slot{.placement_id = build_settings::kAdPlacement,
                      .deep_link = true,
                      .image_size = engine::app::ScreenPixels(),
                      .user_id = ServiceProvider::loginToken(),
                      .media_extra = std::to_string(DataBase::GetRoleUID()),
                      .orientation = Orientation::Horizontal};
    AdNative().LoadRewardVideoAd(slot,
                                 std::make_shared<RewardVideoAdListener>(this, std::move(played), std::move(error)));
}

void RewardAdBridge::ShowRewardAd() {
    // The local copy keeps the advert alive through the call even if another load or DisposeAds
    // empties the holder meanwhile.
    const std::shared_ptr<RewardVideoAd> ad = rewardAd->load();
    if (!ad) {
        engine::log::Error("请先加载广告");
        return;
    }
    ad->ShowRewardVideoAd();
}

engine::ads::reward::AdNative& RewardAdBridge::AdNative() {
    if (!adNative) adNative = CreateAdNative();
    return *adNative;
}

void RewardAdBridge::LoadFullScreenVideoAd() {
    Release(*fullScreenVideoAd);
    const AdSlot slot{.placement_id = build_settings::kAdPlacement,
                      .deep_link = true,
                      .image_size = kFullScreenPixels,
                      .orientation = Orientation::Horizontal};
    AdNative().LoadFullScreenVideoAd(slot, std::make_shared<FullScreenVideoAdListener>(this));
}

void RewardAdBridge::ShowFullScreenVideoAd() {
    const std::shared_ptr<FullScreenVideoAd> ad = fullScreenVideoAd->load();
    if (!ad) {
        engine::log::Error("请先加载广告");
        return;
    }
    ad->ShowFullScreenVideoAd();
}

void RewardAdBridge::DisposeAds() {
    // Forgotten, not released: one that is playing plays to its end.
    rewardAd->store(nullptr);
    fullScreenVideoAd->store(nullptr);
    // Pointers to the members, so that reset empties the members themselves and not copies; a
    // second DisposeAds then finds nothing to destroy.
    for (std::shared_ptr<ExpressAd>* held : {&mExpressFeedad, &mExpressBannerAd, &mExpressInterstitialAd}) {
        if (*held) NativeAdManager::DestroyExpressAd(**held);
        held->reset();
    }
}

std::shared_ptr<const engine::app::Activity> RewardAdBridge::GetActivity() {
    // Only an activity that was found is kept; while there is none, each call asks again.
    if (!activity) activity = engine::app::CurrentActivity();
    return activity;
}

std::shared_ptr<ExpressAd> RewardAdBridge::HeldExpressAd(ExpressType type) const {
    switch (type) {
        case kFeed: return mExpressFeedad;
        case kBanner: return mExpressBannerAd;
        case kInterstitial: return mExpressInterstitialAd;
    }
    // Reached only by a value with no case above; a kind whose advert is not held gives null as
    // well.
    return nullptr;
}
