#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/player/role_data.h"

// The top bar's advert for premium currency: six a day, each worth twenty more than the one before, ever.
namespace PremiumAdvert {

inline constexpr int32_t kDailyLimit = 6;
inline constexpr int64_t kFirstReward = 200;
inline constexpr int64_t kRewardStep = 20;
inline constexpr const char* kSpentText = "次数不足，请明天再来看吧";

/// Why no advert may be watched today; empty when one may.
std::optional<std::string> CheckWatch(const Data::AdFlashTimeData& counters);

/// What the next advert is worth.
int64_t NextReward(const Data::AdFlashTimeData& counters);

/// Counts one confirmed advert and pays it out. Returns the reward.
int64_t Grant(DataBase::RoleData& role, Data::AdFlashTimeData& counters);

/// The alert of the first tap in a run, before any advert.
std::string InfoText();
/// The alert after a paid advert.
std::string ThanksText(int64_t reward);
/// The alert after a failed load.
std::string ErrorText(const std::string& error);

}  // namespace PremiumAdvert
