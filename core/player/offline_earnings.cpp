/*
 * Time spent away is paid out as kills of the current stage's normal monster. CheckOfflineEarnings
 * asks the service for the time, and its answer drives GrantOfflineEarnings, which turns the gap
 * into kills, drops and experience and puts them into the record. OfflineTimeSec in that record
 * marks how far time has been paid, so it decides what the next check grants.
 */
#include "core/player/offline_earnings.h"

#include "core/config/config_manager.h"
#include "core/player/drops.h"
#include "core/player/player_links.h"
#include "foundation/error_log.h"
#include "foundation/saturating.h"
#include "foundation/time/calendar.h"

using PlanTable::ConfigManager;
using Player::PlayerLinks;

namespace Offline {
namespace {

constexpr std::string_view kWindowTitle = "挂机战斗额外收益";

/// What the kills drop, per item in the order of the drop lines, so that the bag is touched once per item.
OrderedMap<int32_t, int64_t> DropsOfKills(const PlanTable::Monster& monster, int32_t kills) {
    OrderedMap<int32_t, int64_t> totals;
    Drops::RollDropsOfKills(Drops::TablesOf(monster), kills, [&totals](int32_t itemId, int64_t count) {
        // An item that several lines or tables drop is summed under one key, which keeps the place
        // of its first drop.
        int64_t& total = totals[itemId];
        total = SaturatingAdd(total, count);
    });
    return totals;
}

}  // namespace

int32_t KillsForGap(int64_t gapSec) {
    if (gapSec <= kLeastGapSec) return 0;
    if (gapSec > kLongestCountedGapSec) return kKillsBeyondADay;
    // Division drops the odd second: 61 seconds give 30 kills. The largest gap that gets here,
    // 86400, gives 43200, so the cast cannot overflow.
    return static_cast<int32_t>(gapSec / kSecondsPerKill);
}

std::optional<Earnings> GrantOfflineEarnings(DataBase::RoleData& role, int64_t nowSec) {
    // Zero stands for a count that has not started, so no gap can be measured yet.
    if (role.OfflineTimeSec == 0) {
        role.OfflineTimeSec = nowSec;
        return std::nullopt;
    }
    const int64_t gap = SaturatingSubtract(nowSec, role.OfflineTimeSec);
    if (gap < 0) {
        // The clock went back: the count starts again from now, rather than waiting for the time it had reached.
        role.OfflineTimeSec = nowSec;
        return std::nullopt;
    }
    // OfflineTimeSec stays untouched here: checks at 1000, 1040 and 1080 grant nothing at 1040 and
    // 80 seconds, or 40 kills, at 1080.
    if (gap <= kLeastGapSec) return std::nullopt;

    // Moved before anything is granted, so that no way out below leaves the same gap to be paid
    // again.
    role.OfflineTimeSec = nowSec;
    role.OfflineGapTime = SaturatingCast<int32_t>(SaturatingAdd<int64_t>(role.OfflineGapTime, gap));
    role.CompleteAchievementSetVal(DataBase::RoleData::AchievenmentType::Offline,
                                   role.OfflineGapTime / UtilsExtend::OneHourSec);

    Earnings earnings{.gapSec = gap};
    const auto* stage = ConfigManager::GetConfigById<PlanTable::GameMap>(role.CurMap);
    const auto* monster = stage ? ConfigManager::GetMonsterByName(stage->NormalMon) : nullptr;
    // Covers a missing stage as well, since the monster is then null; the use of stage below
    // relies on this return.
    if (!monster) {
        Log::Error(fmt::format("no monster to fight offline on stage {}", role.CurMap));
        return earnings;
    }

    earnings.kills = KillsForGap(gap);
    for (const auto& [itemId, total] : DropsOfKills(*monster, earnings.kills)) {
        ItemList made = DataBase::NewGameItem(itemId, total);
        earnings.items.insert(earnings.items.end(), made.begin(), made.end());
    }
    earnings.exp = SaturatingMultiply<int64_t>(earnings.kills, stage->NormalMonExp);
    role.AddExp(earnings.exp);
    role.readItemList(Extend::Copies(earnings.items), true);
    return earnings;
}

void CheckOfflineEarnings() {
    if (!PlayerLinks::service) return;
    PlayerLinks::service->GetNowSec([](int64_t nowSec) {
        // The record is fetched when the answer arrives, so a login in the meantime cannot send
        // the earnings to a replaced one. The grant does not depend on a view; only the window
        // does.
        const auto earnings = GrantOfflineEarnings(DataBase::GetRoleData(), nowSec);
        if (earnings && PlayerLinks::view) {
            PlayerLinks::view->ShowItems(earnings->items,
                                         std::string(kWindowTitle) + UtilsExtend::GetDay(earnings->gapSec));
        }
    });
}

}  // namespace Offline
