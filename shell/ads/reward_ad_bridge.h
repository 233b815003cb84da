#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/reward_video.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

/// The rewarded videos of the first advert network. It asks for one on the player's behalf and shows it as soon as it
/// has loaded. Whether a watch earns anything is the game service's to say, never the network's flag.
class RewardAdBridge final : public engine::Component {
public:
    using Played = std::function<void()>;
    using Error = std::function<void(const std::string&)>;

    /// `played` runs on the network's thread for each reward verification of this request; `error` on the main thread
    /// when the load fails, with "errorCode:{code},msg:{message}". Neither runs for a video skipped or closed early.
    void LoadRewardAd(Played played, Error error);
    /// Logs "请先加载广告" when no advert is held.
    void ShowRewardAd();

    static void callbackmethod(bool success, const std::string& message);

protected:
    void Start() override;

private:
    class RewardVideoAdListener;
    class RewardAdInteractionListener;
    class AppDownloadListener;

    /// The advert held, shared with the network's thread, which releases it when it closes.
    using Slot = std::atomic<std::shared_ptr<engine::ads::reward::RewardVideoAd>>;

    engine::ads::reward::AdNative& AdNative();
    /// Releases the held advert, at most once whichever thread asks.
    static void Release(Slot& slot);

    std::shared_ptr<engine::ads::reward::AdNative> adNative;
    std::shared_ptr<Slot> rewardAd = std::make_shared<Slot>();
};
