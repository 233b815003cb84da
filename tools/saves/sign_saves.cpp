#include <cstdint>

#include "foundation/time/calendar.h"
#include "pages/sign/sign_rules.h"
#include "tools/saves/saves.h"

// The calendars of the late character, and the records that the ranking's journey starts its accounts from.
namespace {

/// Four weekly days taken, the last of them yesterday, so that the five-day reward and day five are due; all seven
/// new days taken, so that the eighth is due.
constexpr int32_t kLateWeekDays = 4;
constexpr int32_t kLateStreak = 5;
constexpr int32_t kLateNewDays = 7;
/// The ranking's journey registers this many accounts before it plays the late character on the last of them.
constexpr int64_t kRankedAccount = 3;

const saves::Dresser kLateSign("late", 30, [](DataBase::RoleData& role) {
    Data::SignData& sign = Pages::Sign::SignOf(role);
    const int64_t yesterday = UtilsExtend::CurTimeOfSeconds() - UtilsExtend::OneDaySec;
    sign.SignWeekDay = kLateWeekDays;
    sign.ContinueWeekDay = kLateStreak;
    sign.WeekSignLastSec = yesterday;
    sign.NewRoleSignDay = kLateNewDays;
    sign.NewRoleSignSec = yesterday;
});

/// No character at all, as on a device that has never logged in: the game opens its login.
const saves::Dresser kNameless("nameless", 1,
                               [](DataBase::RoleData& role) { static_cast<Data::RoleData&>(role) = Data::RoleData{}; });

/// The late character, owned by the account that the ranking's journey registers last.
const saves::Dresser kRankLate("rank_late", 1, [](DataBase::RoleData& role) {
    saves::DressUp("late", role);
    role.RoleUid = kRankedAccount;
});

}  // namespace
