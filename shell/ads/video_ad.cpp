/*
 * Keeps one rewarded video at a time in a static slot and moves it along by the network's reports:
 * a load stores it, OnADLoad sets the flag, OnVideoCached shows it, and completion or an error
 * empties the slot.
 */
#include "shell/ads/video_ad.h"

#include <fmt/core.h>

#include "build_settings.h"

namespace {

const engine::ComponentType<VideoAd> kType("VideoAd");

}  // namespace

class VideoAd::UnifiedInterstitialAdListener final : public engine::ads::video::RewardVideoADListener {
public:
    UnifiedInterstitialAdListener(Action loaded, Action complete, Action close, Error error)
        : loaded(std::move(loaded)),
          close(std::move(close)),
          error(std::move(error)),
          completeAction(std::move(complete)) {}

    void OnADLoad() override { isLoaded = true; }
    void OnVideoCached() override {
        if (loaded) loaded();
    }
    void OnVideoComplete() override {
        fullScreenVideoAd.store(nullptr);
        completeAd = true;
    }
    // `close` runs only for a video closed before its end, `completeAction` at every close.
    // LoadFullScreenVideoAd passes null for `close`, so for its videos the second alone acts.
    void OnADClose() override {
        if (!completeAd && close) close();
        if (completeAction) completeAction();
    }
    void OnError(int code, const std::string& message) override {
        fullScreenVideoAd.store(nullptr);
        // "timeout" with code 5 becomes "timeout错误码5".
        if (error) error(fmt::format("{}错误码{}", message, code));
    }

private:
    Action loaded;
    Action close;
    Error error;
    Action completeAction;
    bool completeAd = false;
};

const char* const VideoAd::adId = build_settings::kVideoPlacement;
const char* const VideoAd::appid = build_settings::kVideoAppId;

void VideoAd::Start() {
    engine::ads::video::Init(appid);
}

void VideoAd::LoadFullScreenVideoAd(Action loaded, Action complete, Error error) {
    // Cleared before the new advert is stored, or a true left by the last one would let it be
    // shown unloaded.
    isLoaded = false;
    auto ad = std::make_shared<engine::ads::video::RewardVideoAD>(adId);
    fullScreenVideoAd.store(ad);
    ad->SetListener(std::make_shared<UnifiedInterstitialAdListener>(
        [loaded = std::move(loaded)] {
            ShowFullScreenVideoAd();
            if (loaded) loaded();
        },
        std::move(complete), nullptr, std::move(error)));
    ad->SetVideoMuted(true);
    ad->LoadAD();
}

bool VideoAd::ShowFullScreenVideoAd() {
    // This copy keeps the advert alive through ShowAD even if a report empties the slot meanwhile.
    const std::shared_ptr<engine::ads::video::RewardVideoAD> ad = fullScreenVideoAd.load();
    if (!ad || !isLoaded) return false;
    ad->ShowAD();
    return true;
}
