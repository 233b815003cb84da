/*
 * Acts as an advert network with placeholder videos. A load passes Admit, creates the advert and
 * queues its outcome for the next frame. A show opens an AdvertPlayer and turns each of its
 * moments into a listener call posted to the network's own thread. A completed rewarded video also
 * starts Report, which sends the watch to the game service and passes the outcome to the listener.
 */
#include "engine/ads/reward_video.h"

#include "engine/ads/ad_thread.h"
#include "engine/ads/advert_player.h"
#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "engine/web/request.h"

namespace engine::ads::reward {
namespace {

constexpr const char* kVersion = "1.0.0";
constexpr const char* kRewardName = "reward";
constexpr int kRewardAmount = 1;
constexpr double kReportSeconds = 10;

std::atomic<bool> initialised = false;

AdThread& Thread() {
    // Never destroyed: listeners may still be called while statics of the game go away.
    static auto* thread = new AdThread;
    return *thread;
}

}  // namespace

void Init(const std::string& app_id, const std::string& app_name, std::function<void(bool, std::string)> result) {
    const bool taken = !app_id.empty();
    // The latest call decides: a later Init with an empty id makes loads fail again.
    initialised = taken;
    // The name is copied, because the work may run after the caller's string is gone. The callback
    // may be empty.
    Thread().Post([result = std::move(result), taken, app_name] {
        if (result) result(taken, taken ? "initialised for " + app_name : "no application id");
    });
}

std::string Version() {
    return kVersion;
}

std::shared_ptr<AdNative> CreateAdNative() {
    return std::make_shared<AdNative>();
}

void DrainEvents() {
    // Waits for the network's thread only; load outcomes in the frame queue still need a frame to
    // begin.
    Thread().Drain();
}

/// Whether a load may go on; otherwise its listener hears why, when the next frame begins.
template <typename Listener>
bool Admit(const AdSlot& slot, const std::shared_ptr<Listener>& listener) {
    // Comes before the checks, since refusals and successes alike go through the frame queue.
    WatchFrames();
    if (initialised && !slot.placement_id.empty()) return true;
    // A missing Init takes precedence: an empty placement before Init reports kNotInitialised, not
    // kNoPlacement.
    const int code = initialised ? kNoPlacement : kNotInitialised;
    PostToFrame([listener, code] {
        listener->OnError(code, code == kNoPlacement ? "no placement" : "the network is not initialised");
    });
    return false;
}

void AdNative::LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> listener) {
    if (!Admit(slot, listener)) return;
    auto ad = std::make_shared<RewardVideoAd>(slot);
    // Queued before the cached event, so the listener holds the advert by the time it hears that
    // it is cached.
    PostToFrame([listener, ad] { listener->OnRewardVideoAdLoad(ad); });
    PostToFrame([listener] { listener->OnRewardVideoCached(); });
}

void AdNative::LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<FullScreenVideoAdListener> listener) {
    if (!Admit(slot, listener)) return;
    auto ad = std::make_shared<FullScreenVideoAd>(slot);
    PostToFrame([listener, ad] { listener->OnFullScreenVideoAdLoad(ad); });
    PostToFrame([listener] { listener->OnFullScreenVideoCached(); });
}

void AdNative::LoadNativeExpressAd(const AdSlot& slot, std::shared_ptr<ExpressAdListener> listener) {
    if (!Admit(slot, listener)) return;
    // The list holds exactly one advert, and no cached event follows.
    PostToFrame([listener, ad = std::make_shared<ExpressAd>(slot)] { listener->OnExpressAdLoad({ad}); });
}

void FullScreenVideoAd::SetFullScreenVideoAdInteractionListener(
    std::shared_ptr<FullScreenAdInteractionListener> listener) {
    // Set it before the show, which takes its own copy of the pointer; a listener set later hears
    // nothing of that playback.
    listener_ = std::move(listener);
}

void FullScreenVideoAd::SetDownloadListener(std::shared_ptr<AppDownloadListener> listener) {
    downloads_ = std::move(listener);
}

void FullScreenVideoAd::ShowFullScreenVideoAd() {
    // The exchange tests and marks in one step, so a second call cannot open another screen. A
    // disposed advert is turned away before it is marked.
    if (disposed_ || shown_.exchange(true)) return;
    // A listener with empty methods stands in for a missing one, so the calls below need no null
    // check.
    std::shared_ptr<FullScreenAdInteractionListener> listener =
        listener_ ? listener_ : std::make_shared<FullScreenAdInteractionListener>();
    // Capturing the advert keeps it alive as long as the player holds the callback, even if the
    // game drops its own pointer.
    AdvertPlayer::Show([listener, ad = shared_from_this()](AdvertPlayer::Moment moment) {
        switch (moment) {
            case AdvertPlayer::Moment::Shown: Thread().Post([listener] { listener->OnAdShow(); }); break;
            case AdvertPlayer::Moment::Completed: Thread().Post([listener] { listener->OnVideoComplete(); }); break;
            case AdvertPlayer::Moment::Skipped: Thread().Post([listener] { listener->OnSkippedVideo(); }); break;
            case AdvertPlayer::Moment::Closed: Thread().Post([listener] { listener->OnAdClose(); }); break;
        }
    });
}

void FullScreenVideoAd::Dispose() {
    disposed_ = true;
}

void ExpressAd::SetExpressInteractionListener(std::shared_ptr<ExpressAdInteractionListener> listener) {
    listener_ = std::move(listener);
}

void ExpressAd::SetDownloadListener(std::shared_ptr<AppDownloadListener> listener) {
    downloads_ = std::move(listener);
}

void NativeAdManager::DestroyExpressAd(ExpressAd& ad) {
    // The advert is marked as destroyed even without a listener; only the event is left out then.
    if (ad.destroyed_.exchange(true) || !ad.listener_) return;
    Thread().Post([listener = ad.listener_] { listener->OnAdRemoved(); });
}

void RewardVideoAd::SetRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> listener) {
    listener_ = std::move(listener);
}

void RewardVideoAd::SetDownloadListener(std::shared_ptr<AppDownloadListener> listener) {
    downloads_ = std::move(listener);
}

void RewardVideoAd::ShowRewardVideoAd() {
    if (disposed_ || shown_.exchange(true)) return;
    // As with full-screen videos, an empty listener replaces a missing one.
    std::shared_ptr<RewardAdInteractionListener> listener =
        listener_ ? listener_ : std::make_shared<RewardAdInteractionListener>();
    AdvertPlayer::Show([listener, ad = shared_from_this()](AdvertPlayer::Moment moment) {
        switch (moment) {
            case AdvertPlayer::Moment::Shown: Thread().Post([listener] { listener->OnAdShow(); }); break;
            case AdvertPlayer::Moment::Completed:
                // Posted before the report starts; the thread runs work in order, so
                // OnVideoComplete comes before OnRewardVerify.
                Thread().Post([listener] { listener->OnVideoComplete(); });
                // It outlives the screen, which the player may close before the service answers.
                StartRoutine(Report(ad, listener));
                break;
            // Starts no Report, so skipping leads to no OnRewardVerify from here.
            case AdvertPlayer::Moment::Skipped: Thread().Post([listener] { listener->OnVideoSkip(); }); break;
            case AdvertPlayer::Moment::Closed: Thread().Post([listener] { listener->OnAdClose(); }); break;
        }
    });
}

void RewardVideoAd::Dispose() {
    disposed_ = true;
}

// Both pointers are taken by value, so the suspended routine keeps the advert and listener alive
// while it waits. OnRewardVerify may come before or after OnAdClose, depending on how soon the
// request ends.
Routine RewardVideoAd::Report(std::shared_ptr<RewardVideoAd> ad,
                              std::shared_ptr<RewardAdInteractionListener> listener) {
    const web::Request request = web::Request::Post("http://" + app::ServerAddress() + "/advertWatched",
                                                    {{"user_id", ad->slot_.user_id}, {"extra", ad->slot_.media_extra}},
                                                    {.timeout_seconds = kReportSeconds});
    co_await WaitUntil([&] { return request.Done(); });
    // Judged by the request's error alone; the content of the answer is not read.
    const bool verified = request.Error().empty();
    if (!verified) log::Warning("The watch of an advert could not be reported: {}", request.Error());
    // Called on failure too, with `verified` false but the same amount and name, so the listener
    // must look at the flag.
    Thread().Post([listener, verified] { listener->OnRewardVerify(verified, kRewardAmount, kRewardName); });
}

}  // namespace engine::ads::reward
