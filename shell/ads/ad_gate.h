#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "shell/ads/reward_ad_source.h"

/// The one way a screen asks for a rewarded advert. It refuses within a minute of the last watched advert, covers the
/// wait with a loading mask, and runs the caller's `complete` on the main thread only after the game service has
/// confirmed the watch: once per request, however often the advert layer reports the reward.
class AdGate {
public:
    static constexpr int64_t kGapSeconds = 60;
    static constexpr float kMaskSeconds = 5;
    static constexpr const char* kWaitText = "请等待60秒";
    static constexpr const char* kMaskText = "loading";
    static constexpr const char* kNotWatchedText = "没有查询到您的观看记录，无法发送奖励";

    /// Asks the game service whether the advert just watched was seen, and hands the answer on.
    using WatchCheck = std::function<void(std::function<void(bool)>)>;

    /// Neither is owned; the source must outlive the gate's requests.
    explicit AdGate(RewardAdSource* source, WatchCheck check = {});

    /// Main thread. `error`, which may be empty, gets the load failure; without it the failure is shown in an alert.
    void GetAd(std::function<void()> complete, std::function<void(const std::string&)> error);

    /// Seconds since 1970 at which the last advert was reported watched; 0 before any.
    int64_t LastWatched() const { return lastClickATime.load(); }

private:
    RewardAdSource* source_;
    WatchCheck check_;
    std::atomic<int64_t> lastClickATime = 0;
};
