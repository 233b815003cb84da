#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/reward_video.h"
#include "engine/base/handle.h"
#include "engine/platform/activity.h"
#include "engine/scene/component.h"

/// The adverts of the first advert network. The screens use its rewarded videos: one is asked for on the player's
/// behalf and shown as soon as it has loaded, and whether a watch earns anything is the game service's to say, never
/// the network's flag. The full-screen video and the express adverts (a feed entry, a banner, an interstitial) are
/// kept for screens that show them; none does yet.
class RewardAdBridge final : public engine::Component {
public:
    using Played = std::function<void()>;
    using Error = std::function<void(const std::string&)>;

    /// The kinds of express advert, as the listeners count them.
    enum ExpressType { kFeed = 0, kBanner = 1, kInterstitial = 2 };

    class RewardVideoAdListener;
    class RewardAdInteractionListener;
    class AppDownloadListener;
    class FullScreenVideoAdListener;
    /// Takes an express full-screen load as FullScreenVideoAdListener takes a full-screen one.
    class ExpressFullScreenVideoAdListener;
    class FullScreenAdInteractionListener;
    /// Keeps the first advert of a load under its type.
    class ExpressAdListener;
    class ExpressAdInteractionListener;

    /// `played` runs on the network's thread for each reward verification of this request; `error` on the main thread
    /// when the load fails, with "errorCode:{code},msg:{message}". Neither runs for a video skipped or closed early.
    void LoadRewardAd(Played played, Error error);
    /// Logs "请先加载广告" when no advert is held.
    void ShowRewardAd();

    /// Forgets the full-screen video held, and loads another, which is kept and not shown.
    void LoadFullScreenVideoAd();
    /// Logs "请先加载广告" when no full-screen video is held.
    void ShowFullScreenVideoAd();
    /// Forgets the rewarded and full-screen videos without releasing them, and takes the express adverts down.
    void DisposeAds();
    /// The application's activity, looked up on the first call that finds none.
    std::shared_ptr<const engine::app::Activity> GetActivity();

    /// What is held; null for none.
    std::shared_ptr<engine::ads::reward::RewardVideoAd> HeldRewardAd() const { return rewardAd->load(); }
    std::shared_ptr<engine::ads::reward::FullScreenVideoAd> HeldFullScreenVideoAd() const {
        return fullScreenVideoAd->load();
    }
    std::shared_ptr<engine::ads::reward::ExpressAd> HeldExpressAd(ExpressType type) const;

    static void callbackmethod(bool success, const std::string& message);

protected:
    void Start() override;

private:
    /// An advert held, shared with the network's thread, which releases it when it closes.
    template <typename Ad>
    using Slot = std::atomic<std::shared_ptr<Ad>>;
    using RewardSlot = Slot<engine::ads::reward::RewardVideoAd>;
    using FullScreenSlot = Slot<engine::ads::reward::FullScreenVideoAd>;

    engine::ads::reward::AdNative& AdNative();
    /// Releases the held advert, at most once whichever thread asks.
    template <typename Ad>
    static void Release(Slot<Ad>& slot) {
        if (const std::shared_ptr<Ad> ad = slot.exchange(nullptr)) ad->Dispose();
    }

    std::shared_ptr<engine::ads::reward::AdNative> adNative;
    std::shared_ptr<RewardSlot> rewardAd = std::make_shared<RewardSlot>();
    std::shared_ptr<FullScreenSlot> fullScreenVideoAd = std::make_shared<FullScreenSlot>();
    std::shared_ptr<const engine::app::Activity> activity;
    std::shared_ptr<engine::ads::reward::ExpressAd> mExpressFeedad;
    std::shared_ptr<engine::ads::reward::ExpressAd> mExpressBannerAd;
    std::shared_ptr<engine::ads::reward::ExpressAd> mExpressInterstitialAd;
};
