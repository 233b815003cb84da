#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/routine.h"

/// The first advert network: rewarded videos, asked for by placement and shown over the game. Loads report on the main
/// thread, through the network's per-frame dispatcher; playback reports on the network's own thread. A finished watch
/// is reported to the game service, which alone decides on a reward.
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

/// The outcome of a load. On the main thread.
class RewardVideoAdListener {
public:
    virtual ~RewardVideoAdListener() = default;
    virtual void OnError(int /*code*/, const std::string& /*message*/) {}
    virtual void OnRewardVideoAdLoad(const std::shared_ptr<RewardVideoAd>& /*ad*/) {}
    virtual void OnRewardVideoCached() {}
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

class AdNative {
public:
    /// Loads are refused with OnError until Init succeeded, and for a slot without a placement.
    void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> listener);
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
