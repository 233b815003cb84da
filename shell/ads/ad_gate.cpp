#include "shell/ads/ad_gate.h"

#include <memory>

#include "foundation/tasks/task_helper.h"
#include "foundation/time/calendar.h"
#include "net/host.h"
#include "net/http/service_provider.h"

AdGate::AdGate(RewardAdSource* source, WatchCheck check)
    : source_(source), check_(check ? std::move(check) : WatchCheck(&ServiceProvider::CheckAdWatched)) {}

void AdGate::GetAd(std::function<void()> complete, std::function<void(const std::string&)> error) {
    if (UtilsExtend::CurTimeOfSeconds() - lastClickATime.load() < kGapSeconds) {
        return net::TheScreen().Fly(kWaitText);
    }
    // Shared by both outcomes, so that whichever comes first ends the mask and the other finds it gone.
    auto end_mask = std::make_shared<std::function<void()>>(net::TheScreen().Loading(kMaskText, kMaskSeconds));
    const auto unmask = [end_mask] {
        if (*end_mask) std::exchange(*end_mask, {})();
    };
    if (!source_) {
        unmask();
        return net::TheScreen().Alert("广告未就绪", {});
    }
    // The advert layer may report the reward of one video more than once; only the first report is worth a reward.
    auto rewarded = std::make_shared<std::atomic<bool>>(false);
    auto played = [this, rewarded, unmask, complete = std::move(complete)] {
        if (rewarded->exchange(true)) return;
        lastClickATime.store(UtilsExtend::CurTimeOfSeconds());
        TaskHelper::NewTask([this, unmask, complete] {
            unmask();
            check_([complete](bool watched) {
                if (!watched) return net::TheScreen().Alert(kNotWatchedText, {});
                if (complete) complete();
            });
        });
    };
    auto failed = [unmask, error = std::move(error)](const std::string& text) {
        TaskHelper::NewTask([unmask, error, text] {
            unmask();
            if (error) return error(text);
            net::TheScreen().Alert(text, {});
        });
    };
    source_->LoadRewardAd(std::move(played), std::move(failed));
}
