#pragma once

#include <functional>
#include <string>

/// What the advert gate needs of the rewarded-video layer: one request that loads a video and shows it once loaded.
/// `played` runs on the advert layer's own thread for each reward the layer reports, and `error` on the main thread
/// when the load fails, with its text. Neither runs for a video that is skipped, fails to play or closes unrewarded.
class RewardAdSource {
public:
    virtual ~RewardAdSource() = default;

    virtual void LoadRewardAd(std::function<void()> played, std::function<void(const std::string&)> error) = 0;
};
