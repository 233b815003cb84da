#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/rewarded_video.h"
#include "engine/scene/component.h"

/// The rewarded video of the second advert network, shown muted as soon as it is ready. No screen uses it. Its actions
/// run on the network's thread.
class VideoAd final : public engine::Component {
public:
    using Action = std::function<void()>;
    using Error = std::function<void(const std::string&)>;

    /// `complete` runs once when the advert closes, watched to the end or not; `error` gets the message, "错误码" and
    /// the code.
    static void LoadFullScreenVideoAd(Action loaded, Action complete, Error error);

    /// The placement and the network's application id, settings of the build.
    static const char* const adId;
    static const char* const appid;

    static inline std::atomic<std::shared_ptr<engine::ads::video::RewardVideoAD>> fullScreenVideoAd;
    static inline std::atomic<bool> isLoaded = false;

protected:
    void Start() override;

private:
    class UnifiedInterstitialAdListener;

    static bool ShowFullScreenVideoAd();
};
