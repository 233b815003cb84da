/*
 * Turns the network's reports into log lines, into the caller's actions and into changes of what
 * the bridge holds. A load listener reaches the bridge through a handle and gives up when the
 * bridge is gone. For the two kinds of video it hangs an interaction and a download listener on
 * the advert, then puts it in the bridge's slot; a rewarded video is shown from there at once, a
 * full-screen one waits. When a video closes, its interaction listener empties the slot from the
 * network's thread, which is why the slots are atomic.
 */
#pragma once

#include <fmt/core.h>

#include "engine/base/log.h"
#include "shell/ads/reward_ad_bridge.h"

// The bridge's listeners, one for each kind of report of the network. Each request has listeners of its own, so an
// older request's reports still reach the older request's actions.

class RewardAdBridge::AppDownloadListener final : public engine::ads::reward::AppDownloadListener {
public:
    void OnDownloadActive(int64_t, int64_t, const std::string&) override {
        engine::log::Info("下载中，点击下载区域暂停");
    }
    void OnDownloadPaused(int64_t, int64_t, const std::string&) override {
        engine::log::Info("下载暂停，点击下载区域继续");
    }
    void OnDownloadFailed(int64_t, int64_t, const std::string&) override {
        engine::log::Error("下载失败，点击下载区域重新下载");
    }
    void OnDownloadFinished(int64_t, const std::string&) override { engine::log::Info("下载完成"); }
    void OnInstalled(const std::string&) override { engine::log::Info("安装完成，点击下载区域打开"); }
};

/// On the network's thread.
class RewardAdBridge::RewardAdInteractionListener final : public engine::ads::reward::RewardAdInteractionListener {
public:
    RewardAdInteractionListener(std::weak_ptr<RewardSlot> held, Played played)
        : held(std::move(held)), played(std::move(played)) {}

    void OnAdShow() override { engine::log::Info("rewardVideoAd show"); }
    void OnAdVideoBarClick() override { engine::log::Info("rewardVideoAd bar click"); }
    void OnVideoComplete() override { engine::log::Info("rewardVideoAd complete"); }
    void OnVideoSkip() override { engine::log::Info("rewardVideoAd skip"); }
    void OnVideoError() override { engine::log::Error("rewardVideoAd error"); }
    // Runs the action for each report, whatever it says: with false and an amount of 3 the log
    // reads "verify:False amount:3" and `played` still runs. Two reports for one video run it
    // twice, so the action has to bear repeats.
    void OnRewardVerify(bool verified, int amount, const std::string& name) override {
        engine::log::Info("rewardVideoAd verify:{} amount:{} name:{}", verified ? "True" : "False", amount, name);
        // The game service decides on the reward, so the flag is not looked at.
        if (played) played();
    }
    void OnAdClose() override {
        engine::log::Info("rewardVideoAd close");
        // The bridge owns the slot, so lock() gives null once the bridge is gone, and nothing is
        // left to release. Otherwise Release swaps null in before it calls Dispose, so a second
        // close finds the slot empty.
        if (const std::shared_ptr<RewardSlot> slot = held.lock()) Release(*slot);
    }

private:
    /// Weak, since the slot holds the advert that holds this.
    std::weak_ptr<RewardSlot> held;
    Played played;
};

/// On the main thread.
class RewardAdBridge::RewardVideoAdListener final : public engine::ads::reward::RewardVideoAdListener {
public:
    RewardVideoAdListener(engine::Handle<RewardAdBridge> example, Played played, Error error)
        : example(example), played(std::move(played)), error(std::move(error)) {}

    void OnError(int code, const std::string& message) override {
        // Code 7 with "no advert" reaches the caller as "errorCode:7,msg:no advert". An empty
        // action is allowed, and the failure then passes unlogged.
        if (error) error(fmt::format("errorCode:{},msg:{}", code, message));
    }
    void OnRewardVideoAdLoad(const std::shared_ptr<engine::ads::reward::RewardVideoAd>& ad) override {
        engine::log::Info("OnRewardVideoAdLoad");
        // Null when the bridge went away during the load. The advert is then neither kept nor
        // shown, and neither of the caller's actions runs.
        RewardAdBridge* bridge = example.Get();
        if (!bridge) return;
        // Both listeners go on before the advert is stored and shown, so that a report made during
        // the show finds them in place. `played` is copied, not moved, so this listener still has
        // it if another load is reported.
        ad->SetRewardAdInteractionListener(
            std::make_shared<RewardAdBridge::RewardAdInteractionListener>(bridge->rewardAd, played));
        ad->SetDownloadListener(std::make_shared<RewardAdBridge::AppDownloadListener>());
        *bridge->rewardAd = ad;
        // The show takes no advert but looks in the slot, so the store has to come before it.
        bridge->ShowRewardAd();
    }
    /// The express video is not kept, so the show finds none.
    void OnExpressRewardVideoAdLoad(const std::shared_ptr<engine::ads::reward::ExpressAd>&) override {
        if (RewardAdBridge* bridge = example.Get()) bridge->ShowRewardAd();
    }

private:
    engine::Handle<RewardAdBridge> example;
    Played played;
    Error error;
};

/// On the network's thread.
class RewardAdBridge::FullScreenAdInteractionListener final
    : public engine::ads::reward::FullScreenAdInteractionListener {
public:
    explicit FullScreenAdInteractionListener(std::weak_ptr<FullScreenSlot> held) : held(std::move(held)) {}

    void OnAdShow() override { engine::log::Info("fullScreenVideoAd show"); }
    void OnAdVideoBarClick() override { engine::log::Info("fullScreenVideoAd bar click"); }
    void OnVideoComplete() override { engine::log::Info("fullScreenVideoAd complete"); }
    void OnVideoError() override { engine::log::Info("fullScreenVideoAd OnVideoError"); }
    void OnSkippedVideo() override { engine::log::Info("fullScreenVideoAd OnSkippedVideo"); }
    void OnAdClose() override {
        engine::log::Info("fullScreenVideoAd close");
        // DisposeAds may have emptied the slot before the video closes; Release then finds null
        // and does nothing.
        if (const std::shared_ptr<FullScreenSlot> slot = held.lock()) Release(*slot);
    }

private:
    /// Weak, since the slot holds the advert that holds this.
    std::weak_ptr<FullScreenSlot> held;
};

/// On the main thread.
class RewardAdBridge::FullScreenVideoAdListener : public engine::ads::reward::FullScreenVideoAdListener {
public:
    explicit FullScreenVideoAdListener(engine::Handle<RewardAdBridge> example) : example(example) {}

    // A full-screen request carries no action of a caller, so a failed load ends in the log,
    // without its code.
    void OnError(int /*code*/, const std::string& message) override {
        engine::log::Error("OnFullScreenError: {}", message);
    }
    // Keeps the video without showing it; ShowFullScreenVideoAd is a call of its own. Storing lets
    // go of the slot's share in an earlier video but does not call Dispose on it.
    void OnFullScreenVideoAdLoad(const std::shared_ptr<engine::ads::reward::FullScreenVideoAd>& ad) override {
        engine::log::Info("OnFullScreenAdLoad");
        RewardAdBridge* bridge = example.Get();
        if (!bridge) return;
        ad->SetFullScreenVideoAdInteractionListener(
            std::make_shared<RewardAdBridge::FullScreenAdInteractionListener>(bridge->fullScreenVideoAd));
        ad->SetDownloadListener(std::make_shared<RewardAdBridge::AppDownloadListener>());
        *bridge->fullScreenVideoAd = ad;
    }
    void OnFullScreenVideoCached() override { engine::log::Info("OnFullScreenVideoCached"); }

private:
    engine::Handle<RewardAdBridge> example;
};

// Adds nothing of its own: the inherited constructor and overrides serve express loads too. The
// base is not final for this reason.
class RewardAdBridge::ExpressFullScreenVideoAdListener final : public RewardAdBridge::FullScreenVideoAdListener {
public:
    using FullScreenVideoAdListener::FullScreenVideoAdListener;
};

/// On the network's thread.
class RewardAdBridge::ExpressAdInteractionListener final : public engine::ads::reward::ExpressAdInteractionListener {
public:
    explicit ExpressAdInteractionListener(int type) : type(type) {}

    void OnAdClicked() override { engine::log::Error("express OnAdClicked,type:{}", type); }
    void OnAdShow() override { engine::log::Error("express OnAdShow,type:{}", type); }
    void OnAdViewRenderError(int, const std::string&) override {
        engine::log::Error("express OnAdViewRenderError,type:{}", type);
    }
    void OnAdViewRenderSucc(float, float) override { engine::log::Error("express OnAdViewRenderSucc,type:{}", type); }
    // Changes nothing in the bridge, which holds express adverts in plain pointers and not in
    // atomic slots. The pointer therefore stays set after the advert closes.
    void OnAdClose() override { engine::log::Error("express OnAdClose,type:{}", type); }
    void OnAdRemoved() override { engine::log::Error("express onAdRemoved,type:{}", type); }

private:
    int type;
};

/// On the main thread.
class RewardAdBridge::ExpressAdListener final : public engine::ads::reward::ExpressAdListener {
public:
    ExpressAdListener(engine::Handle<RewardAdBridge> example, int type) : example(example), type(type) {}

    void OnError(int /*code*/, const std::string& message) override {
        engine::log::Error("onExpressAdError: {}", message);
    }
    void OnExpressAdLoad(const std::vector<std::shared_ptr<engine::ads::reward::ExpressAd>>& ads) override {
        engine::log::Error("OnExpressAdLoad");
        RewardAdBridge* bridge = example.Get();
        // An empty list leaves the advert held so far in place.
        if (!bridge || ads.empty()) return;
        // One advert is kept for each load: of three that come for type 1, the first becomes the
        // banner and the others are not stored. The reference points into `ads`, so the cases
        // below copy the pointer to keep it.
        const std::shared_ptr<engine::ads::reward::ExpressAd>& ad = ads.front();
        switch (type) {
            case kFeed:
                bridge->mExpressFeedad = ad;
                // Feed adverts alone get listeners here, so the interaction listener's log lines
                // for them end in "type:0".
                ad->SetExpressInteractionListener(std::make_shared<RewardAdBridge::ExpressAdInteractionListener>(type));
                ad->SetDownloadListener(std::make_shared<RewardAdBridge::AppDownloadListener>());
                break;
            case kBanner: bridge->mExpressBannerAd = ad; break;
            case kInterstitial: bridge->mExpressInterstitialAd = ad; break;
            // `type` is a plain int, so a value outside ExpressType can arrive; its advert is not
            // kept.
            default: break;
        }
    }

private:
    engine::Handle<RewardAdBridge> example;
    int type;
};
