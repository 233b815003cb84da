#pragma once

#include <cstdint>
#include <optional>

#include "core/player/role_data.h"

// The battle goes on while the game is away: each check grants the kills of the current stage's normal monster for
// the time since the previous one, with their experience and drops.
namespace Offline {

/// Away for longer than this, and the time counts.
inline constexpr int64_t kLeastGapSec = 60;
/// One kill every this many seconds away.
inline constexpr int64_t kSecondsPerKill = 2;
/// Up to a day, kills follow the time; longer absences earn this many.
inline constexpr int64_t kLongestCountedGapSec = 86400;
inline constexpr int32_t kKillsBeyondADay = 18000;

struct Earnings {
    int64_t gapSec = 0;
    int32_t kills = 0;
    int64_t exp = 0;
    ItemList items;  ///< In the bag already, as copies: these stay as they were earned.
};

/// The kills that a gap earns.
int32_t KillsForGap(int64_t gapSec);

/// The check's work once the service has told its time: grants the earnings since the last check. Nothing when this
/// is the first check, which only starts the count, or when no more than kLeastGapSec have passed, which then add up
/// with the next. A time before the last check starts the count again from it.
std::optional<Earnings> GrantOfflineEarnings(DataBase::RoleData& role, int64_t nowSec);

/// The whole check: asks the service for its time, grants the earnings and shows them in the item window.
void CheckOfflineEarnings();

}  // namespace Offline
