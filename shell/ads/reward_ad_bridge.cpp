#include "shell/ads/reward_ad_bridge.h"

#include <fmt/core.h>

#include "build_settings.h"
#include "core/player/data_base.h"
#include "engine/base/log.h"
#include "net/http/service_provider.h"

namespace {

using namespace engine::ads::reward;

/// The size of picture the advert may use, in pixels: the design's.
constexpr engine::Vec2 kScreenPixels{1280, 720};

const engine::ComponentType<RewardAdBridge> kType("RewardAdBridge");

}  // namespace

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
    RewardAdInteractionListener(std::shared_ptr<Slot> held, Played played)
        : held(std::move(held)), played(std::move(played)) {}

    void OnAdShow() override { engine::log::Info("rewardVideoAd show"); }
    void OnAdVideoBarClick() override { engine::log::Info("rewardVideoAd bar click"); }
    void OnVideoComplete() override { engine::log::Info("rewardVideoAd complete"); }
    void OnVideoSkip() override { engine::log::Info("rewardVideoAd skip"); }
    void OnVideoError() override { engine::log::Error("rewardVideoAd error"); }
    void OnRewardVerify(bool verified, int amount, const std::string& name) override {
        engine::log::Info("rewardVideoAd verify:{} amount:{} name:{}", verified ? "True" : "False", amount, name);
        // The game service decides on the reward, so the flag is not looked at.
        if (played) played();
    }
    void OnAdClose() override {
        engine::log::Info("rewardVideoAd close");
        Release(*held);
    }

private:
    std::shared_ptr<Slot> held;
    Played played;
};

/// On the main thread.
class RewardAdBridge::RewardVideoAdListener final : public engine::ads::reward::RewardVideoAdListener {
public:
    RewardVideoAdListener(engine::Handle<RewardAdBridge> example, Played played, Error error)
        : example(example), played(std::move(played)), error(std::move(error)) {}

    void OnError(int code, const std::string& message) override {
        if (error) error(fmt::format("errorCode:{},msg:{}", code, message));
    }
    void OnRewardVideoAdLoad(const std::shared_ptr<RewardVideoAd>& ad) override {
        engine::log::Info("OnRewardVideoAdLoad");
        RewardAdBridge* bridge = example.Get();
        if (!bridge) return;
        ad->SetRewardAdInteractionListener(std::make_shared<RewardAdInteractionListener>(bridge->rewardAd, played));
        ad->SetDownloadListener(std::make_shared<AppDownloadListener>());
        *bridge->rewardAd = ad;
        bridge->ShowRewardAd();
    }

private:
    engine::Handle<RewardAdBridge> example;
    Played played;
    Error error;
};

void RewardAdBridge::Start() {
    engine::log::Error("version ======================{}", Version());
    Init(build_settings::kAdAppId, build_settings::kAdAppName, &RewardAdBridge::callbackmethod);
}

void RewardAdBridge::callbackmethod(bool success, const std::string& message) {
    engine::log::Info("`````````````````初始化``````{}-----{}", success ? "True" : "False", message);
}

void RewardAdBridge::LoadRewardAd(Played played, Error error) {
    Release(*rewardAd);
    const AdSlot slot{.placement_id = build_settings::kAdPlacement,
                      .deep_link = true,
                      .image_size = kScreenPixels,
                      .user_id = ServiceProvider::loginToken(),
                      .media_extra = std::to_string(DataBase::GetRoleUID()),
                      .orientation = Orientation::Horizontal};
    AdNative().LoadRewardVideoAd(slot,
                                 std::make_shared<RewardVideoAdListener>(this, std::move(played), std::move(error)));
}

void RewardAdBridge::ShowRewardAd() {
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

void RewardAdBridge::Release(Slot& slot) {
    if (const std::shared_ptr<RewardVideoAd> ad = slot.exchange(nullptr)) ad->Dispose();
}
