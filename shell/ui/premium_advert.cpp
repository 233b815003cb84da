/*
 * Limits adverts by the daily count and prices them by the lifetime count.
 */
#include "shell/ui/premium_advert.h"

#include <fmt/format.h>

#include "foundation/text/rich_text.h"

namespace PremiumAdvert {

std::optional<std::string> CheckWatch(const Data::AdFlashTimeData& counters) {
    if (counters.DiamondWatchTimes >= kDailyLimit) return kSpentText;
    return std::nullopt;
}

int64_t NextReward(const Data::AdFlashTimeData& counters) {
    // With three adverts already paid out this gives 200 + 20 * 3 = 260.
    return kFirstReward + kRewardStep * counters.DiamondWatchTotalTimes;
}

int64_t Grant(DataBase::RoleData& role, Data::AdFlashTimeData& counters) {
    // Priced before the counters rise, so the very first advert pays 200, not 220. The limit is
    // not tested here; CheckWatch has to come first.
    const int64_t reward = NextReward(counters);
    ++counters.DiamondWatchTimes;
    ++counters.DiamondWatchTotalTimes;
    role.SetDiamondCnt(reward);
    return reward;
}

std::string InfoText() {
    return "广告每次珍宝将会累加\n" + UtilsExtend::ColorText("200,220,240,260....以此类推", "yellow") +
           "\n该提示本次上线不会再显示\n一天只可以观看五次广告哦";
}

std::string ThanksText(int64_t reward) {
    return fmt::format("感谢观看\n珍宝*{}奉上", reward);
}

std::string ErrorText(const std::string& error) {
    return "错误:" + error + "\n糟糕广告加载失败,请多等待片刻,说不定就好啦";
}

}  // namespace PremiumAdvert
