#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/routine.h"

/// The first advert network: rewarded and full-screen videos, asked for by placement and shown over the game, and
/// express adverts, which the game lays out itself. Loads report on the main thread, through the network's per-frame
/// dispatcher; playback reports on the network's own thread. A finished rewarded watch is reported to the game
/// service, which alone decides on a reward.
namespace engine::ads::reward {

enum class Orientation { Horizontal, Vertical };

/// What is asked for.
struct AdSlot {
    std::string placement_id;
    bool deep_link = true;
    Vec2 image_size;
    /// The game service's token of the player, to which the watch is credited.
    std::string user_id;
    /// Handed back with the watch: the role id.
    std::string media_extra;
    Orientation orientation = Orientation::Horizontal;
};

/// The playback of a rewarded video. On the network's thread.
class RewardAdInteractionListener {
public:
    virtual ~RewardAdInteractionListener() = default;
    virtual void OnAdShow() {}
    virtual void OnAdVideoBarClick() {}
    virtual void OnAdClose() {}
    virtual void OnVideoComplete() {}
    virtual void OnVideoError() {}
    /// `verified` says whether the game service took the report of the watch.
    virtual void OnRewardVerify(bool /*verified*/, int /*amount*/, const std::string& /*name*/) {}
    virtual void OnVideoSkip() {}
};

/// An app that an advert offers. The placeholder adverts offer none, so nothing calls it.
class AppDownloadListener {
public:
    virtual ~AppDownloadListener() = default;
    virtual void OnIdle() {}
    virtual void OnDownloadActive(int64_t /*total*/, int64_t /*current*/, const std::string& /*file*/) {}
    virtual void OnDownloadPaused(int64_t /*total*/, int64_t /*current*/, const std::string& /*file*/) {}
    virtual void OnDownloadFailed(int64_t /*total*/, int64_t /*current*/, const std::string& /*file*/) {}
    virtual void OnDownloadFinished(int64_t /*total*/, const std::string& /*file*/) {}
    virtual void OnInstalled(const std::string& /*file*/) {}
};

class RewardVideoAd;
class ExpressAd;

/// The outcome of a load. On the main thread.
class RewardVideoAdListener {
public:
    virtual ~RewardVideoAdListener() = default;
    virtual void OnError(int /*code*/, const std::string& /*message*/) {}
    virtual void OnRewardVideoAdLoad(const std::shared_ptr<RewardVideoAd>& /*ad*/) {}
    /// A rewarded video that the game lays out itself. The placeholder network sends none.
    virtual void OnExpressRewardVideoAdLoad(const std::shared_ptr<ExpressAd>& /*ad*/) {}
    virtual void OnRewardVideoCached() {}
};

/// The playback of a full-screen video. On the network's thread.
class FullScreenAdInteractionListener {
public:
    virtual ~FullScreenAdInteractionListener() = default;
    virtual void OnAdShow() {}
    virtual void OnAdVideoBarClick() {}
    virtual void OnAdClose() {}
    virtual void OnVideoComplete() {}
    virtual void OnVideoError() {}
    virtual void OnSkippedVideo() {}
};

class FullScreenVideoAd;

/// The outcome of a full-screen load. On the main thread.
class FullScreenVideoAdListener {
public:
    virtual ~FullScreenVideoAdListener() = default;
    virtual void OnError(int /*code*/, const std::string& /*message*/) {}
    virtual void OnFullScreenVideoAdLoad(const std::shared_ptr<FullScreenVideoAd>& /*ad*/) {}
    /// A full-screen video that the game lays out itself. The placeholder network sends none.
    virtual void OnExpressFullScreenVideoAdLoad(const std::shared_ptr<ExpressAd>& /*ad*/) {}
    virtual void OnFullScreenVideoCached() {}
};

/// The display of an express advert. On the network's thread.
class ExpressAdInteractionListener {
public:
    virtual ~ExpressAdInteractionListener() = default;
    virtual void OnAdClicked() {}
    virtual void OnAdShow() {}
    virtual void OnAdViewRenderError(int /*code*/, const std::string& /*message*/) {}
    virtual void OnAdViewRenderSucc(float /*width*/, float /*height*/) {}
    virtual void OnAdClose() {}
    virtual void OnAdRemoved() {}
};

/// The outcome of an express load. On the main thread.
class ExpressAdListener {
public:
    virtual ~ExpressAdListener() = default;
    virtual void OnError(int /*code*/, const std::string& /*message*/) {}
    virtual void OnExpressAdLoad(const std::vector<std::shared_ptr<ExpressAd>>& /*ads*/) {}
};

/// One loaded video. Show it once.
class RewardVideoAd : public std::enable_shared_from_this<RewardVideoAd> {
public:
    explicit RewardVideoAd(AdSlot slot) : slot_(std::move(slot)) {}

    void SetRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> listener);
    void SetDownloadListener(std::shared_ptr<AppDownloadListener> listener);
    /// Main thread. A second show, or one after Dispose, does nothing.
    void ShowRewardVideoAd();
    /// Safe from any thread. A video that is playing plays on.
    void Dispose();

    const AdSlot& Slot() const { return slot_; }

private:
    /// Tells the game service of the finished watch, then the listener whether it was taken.
    static Routine Report(std::shared_ptr<RewardVideoAd> ad, std::shared_ptr<RewardAdInteractionListener> listener);

    AdSlot slot_;
    std::shared_ptr<RewardAdInteractionListener> listener_;
    std::shared_ptr<AppDownloadListener> downloads_;
    std::atomic<bool> shown_ = false;
    std::atomic<bool> disposed_ = false;
};

/// One loaded full-screen video, which grants nothing. Show it once.
class FullScreenVideoAd : public std::enable_shared_from_this<FullScreenVideoAd> {
public:
    explicit FullScreenVideoAd(AdSlot slot) : slot_(std::move(slot)) {}

    void SetFullScreenVideoAdInteractionListener(std::shared_ptr<FullScreenAdInteractionListener> listener);
    void SetDownloadListener(std::shared_ptr<AppDownloadListener> listener);
    /// Main thread. A second show, or one after Dispose, does nothing.
    void ShowFullScreenVideoAd();
    /// Safe from any thread. A video that is playing plays on.
    void Dispose();

    const AdSlot& Slot() const { return slot_; }
    bool Disposed() const { return disposed_; }

private:
    AdSlot slot_;
    std::shared_ptr<FullScreenAdInteractionListener> listener_;
    std::shared_ptr<AppDownloadListener> downloads_;
    std::atomic<bool> shown_ = false;
    std::atomic<bool> disposed_ = false;
};

/// An advert that the game lays out in a view of its own: a feed entry, a banner or an interstitial. The placeholder
/// network renders nothing of it.
class ExpressAd {
public:
    explicit ExpressAd(AdSlot slot) : slot_(std::move(slot)) {}

    void SetExpressInteractionListener(std::shared_ptr<ExpressAdInteractionListener> listener);
    void SetDownloadListener(std::shared_ptr<AppDownloadListener> listener);

    const AdSlot& Slot() const { return slot_; }
    bool Destroyed() const { return destroyed_; }

private:
    friend class NativeAdManager;

    AdSlot slot_;
    std::shared_ptr<ExpressAdInteractionListener> listener_;
    std::shared_ptr<AppDownloadListener> downloads_;
    std::atomic<bool> destroyed_ = false;
};

class AdNative {
public:
    /// Loads are refused with OnError until Init succeeded, and for a slot without a placement.
    void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> listener);
    void LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<FullScreenVideoAdListener> listener);
    /// One advert a load.
    void LoadNativeExpressAd(const AdSlot& slot, std::shared_ptr<ExpressAdListener> listener);
};

/// Looks after the express adverts.
class NativeAdManager {
public:
    /// Takes the advert down; its listener hears OnAdRemoved, on the network's thread. Once.
    static void DestroyExpressAd(ExpressAd& ad);
};

/// Error codes of OnError.
constexpr int kNotInitialised = 40000;
constexpr int kNoPlacement = 40001;

/// `result` hears, on the network's thread, whether the application id was taken.
void Init(const std::string& app_id, const std::string& app_name, std::function<void(bool, std::string)> result);
std::string Version();
std::shared_ptr<AdNative> CreateAdNative();
/// Blocks until the network's thread has run all it was given. For whoever drives a virtual clock.
void DrainEvents();

}  // namespace engine::ads::reward
