/*
 * Turns load and show requests into listener callbacks, which are posted to the one thread behind
 * Thread(). LoadAD posts its outcome directly; ShowAD goes through a frame first, and the player's
 * moments then come back as posts. LoadAD can succeed only after Init was given a non-empty id,
 * and its posted task sets loaded_, so ShowAD does nothing until that task has run.
 */
#include "engine/ads/rewarded_video.h"

#include "engine/ads/ad_thread.h"
#include "engine/ads/advert_player.h"

namespace engine::ads::video {
namespace {

std::atomic<bool> initialised = false;

AdThread& Thread() {
    // Never destroyed: listeners may still be called while statics of the game go away.
    static auto* thread = new AdThread;
    return *thread;
}

}  // namespace

void Init(const std::string& app_id) {
    initialised = !app_id.empty();
}

void DrainEvents() {
    Thread().Drain();
}

void RewardVideoAD::LoadAD() {
    WatchFrames();
    // Taken now, so a later SetListener does not affect this load; the stand-by base object spares
    // the tasks a null check.
    auto listener = listener_ ? listener_ : std::make_shared<RewardVideoADListener>();
    if (!initialised || placement_id_.empty()) {
        const int code = initialised ? kNoPlacement : kNotInitialised;
        Thread().Post(
            [listener, code] { listener->OnError(code, code == kNoPlacement ? "no placement" : "not initialised"); });
        return;
    }
    // Holding `ad` keeps the object alive until the task runs; shared_from_this needs it to be
    // owned by a shared_ptr already.
    Thread().Post([listener, ad = shared_from_this()] {
        ad->loaded_ = true;
        listener->OnADLoad();
        listener->OnVideoCached();
    });
}

void RewardVideoAD::ShowAD() {
    // loaded_ is tested first, so a call that comes too early does not use up the single showing;
    // the exchange lets just one of several concurrent callers through.
    if (!loaded_ || shown_.exchange(true)) return;
    auto listener = listener_ ? listener_ : std::make_shared<RewardVideoADListener>();
    PostToFrame([listener] {
        AdvertPlayer::Show([listener](AdvertPlayer::Moment moment) {
            switch (moment) {
                case AdvertPlayer::Moment::Shown:
                    Thread().Post([listener] {
                        listener->OnADShow();
                        listener->OnADExpose();
                    });
                    break;
                case AdvertPlayer::Moment::Completed:
                    Thread().Post([listener] {
                        listener->OnReward({});
                        listener->OnVideoComplete();
                    });
                    break;
                case AdvertPlayer::Moment::Skipped: break;
                case AdvertPlayer::Moment::Closed: Thread().Post([listener] { listener->OnADClose(); }); break;
            }
        });
    });
}

}  // namespace engine::ads::video
