#include "pages/sign/sign_rules.h"

#include <algorithm>

#include "core/config/config_manager.h"
#include "core/config/economy_rows.h"
#include "core/player/data_base.h"
#include "foundation/time/calendar.h"

namespace Pages::Sign {
namespace {

using PlanTable::ConfigManager;

int32_t& Counter(Data::SignData& sign, Series series) {
    return series == Series::Weekly ? sign.SignWeekDay : sign.NewRoleSignDay;
}
int32_t Counter(const Data::SignData& sign, Series series) {
    return series == Series::Weekly ? sign.SignWeekDay : sign.NewRoleSignDay;
}
int64_t& LastSec(Data::SignData& sign, Series series) {
    return series == Series::Weekly ? sign.WeekSignLastSec : sign.NewRoleSignSec;
}
int64_t LastSec(const Data::SignData& sign, Series series) {
    return series == Series::Weekly ? sign.WeekSignLastSec : sign.NewRoleSignSec;
}

const PlanTable::Sign* WeekRow(int32_t day) {
    return ConfigManager::GetConfigById<PlanTable::Sign>(day);
}
const PlanTable::Sevenday* NewRoleRow(int32_t day) {
    return ConfigManager::GetConfigById<PlanTable::Sevenday>(day);
}

bool SameClaim(const std::optional<Claim>& next, const Claim& claim) {
    return next && next->series == claim.series && next->day == claim.day;
}

}  // namespace

Data::SignData& SignOf(DataBase::RoleData& role) {
    if (!role.SignDayData) role.SignDayData = std::make_shared<Data::SignData>();
    return *role.SignDayData;
}

bool SignedOn(int64_t lastSec, int64_t nowSec) {
    if (lastSec <= 0) return false;
    if (nowSec == 0) nowSec = UtilsExtend::CurTimeOfSeconds();
    // A claim later than the clock was made before the clock went back: its day is taken until the clock has passed
    // it, or setting the clock back a day would claim that day again.
    if (lastSec > nowSec) return true;
    // The day test leaves midnight itself out; one second on takes it in, so that a claim made then holds all day.
    return UtilsExtend::checkIsToday(lastSec, nowSec) || UtilsExtend::checkIsToday(lastSec + 1, nowSec);
}

int32_t DaysTaken(const Data::SignData& sign, Series series) {
    return std::clamp(Counter(sign, series), 0, kWeekDays);
}

std::string SlotCell(Series series, int32_t day) {
    if (series == Series::Weekly) {
        const PlanTable::Sign* row = WeekRow(day);
        return row ? row->Reward : std::string();
    }
    const PlanTable::Sevenday* row = NewRoleRow(day);
    return row && !row->Reward.empty() ? row->Reward.front() : std::string();
}

std::vector<std::string> BigRewardCells(Series series) {
    if (series == Series::Weekly) {
        const PlanTable::Global* global = ConfigManager::GetGlobalCnf();
        return global ? global->FiveDayReward : std::vector<std::string>();
    }
    const PlanTable::Sevenday* row = NewRoleRow(kLastNewRoleDay);
    return row ? row->Reward : std::vector<std::string>();
}

std::optional<Claim> NextClaim(const Data::SignData& sign, Series series, bool eighth) {
    const int32_t taken = Counter(sign, series);
    if (taken < 0) return std::nullopt;
    if (series == Series::Weekly) {
        // The weekly calendar has no big day; a stored count beyond the week has no row and claims nothing.
        if (eighth || !WeekRow(taken + 1)) return std::nullopt;
        return Claim{series, taken + 1};
    }
    const bool bigDay = taken + 1 == kLastNewRoleDay;
    if (eighth != bigDay || !NewRoleRow(taken + 1)) return std::nullopt;
    return Claim{series, taken + 1};
}

ItemList Extras(const Claim& claim) {
    if (claim.series == Series::Weekly) {
        const PlanTable::Sign* row = WeekRow(claim.day);
        return row ? Extend::GetItemList(row->ExtraReward) : ItemList();
    }
    const PlanTable::Sevenday* row = NewRoleRow(claim.day);
    return row ? Extend::GetItemList(row->ExtraReward) : ItemList();
}

ItemList Reward(const Claim& claim) {
    if (claim.series == Series::Weekly || claim.day != kLastNewRoleDay) {
        return Extend::GetItemBean(SlotCell(claim.series, claim.day));
    }
    const PlanTable::Sevenday* row = NewRoleRow(claim.day);
    return row ? Extend::GetItemList(row->Reward) : ItemList();
}

std::optional<std::string> CheckDevice(const Data::SignData& sign, Series series) {
    if (SignedOn(LastSec(sign, series))) return kSignedToday;
    return std::nullopt;
}

std::optional<std::string> CheckServer(const Data::SignData& sign, Series series, int64_t serverSec) {
    if (SignedOn(LastSec(sign, series), serverSec)) return kSignedToday;
    return std::nullopt;
}

std::variant<ItemList, std::string> Grant(DataBase::RoleData& role, const Claim& claim, int64_t serverSec,
                                          bool withExtras) {
    Data::SignData& sign = SignOf(role);
    // A second window opened for the same day arrives here after the first has granted it.
    if (auto refusal = CheckServer(sign, claim.series, serverSec)) return *refusal;
    if (!SameClaim(NextClaim(sign, claim.series, claim.day == kLastNewRoleDay), claim))
        return std::string(kSignedToday);

    ItemList items = withExtras ? Extras(claim) : ItemList();
    ItemList reward = Reward(claim);
    items.insert(items.end(), reward.begin(), reward.end());

    LastSec(sign, claim.series) = serverSec;
    int32_t& counter = Counter(sign, claim.series);
    if (claim.series == Series::Weekly) {
        // After the seventh day the week starts again. A missed day keeps the count towards the five-day reward.
        counter = counter + 1 >= kWeekDays ? 0 : counter + 1;
        ++sign.ContinueWeekDay;
    } else {
        ++counter;
    }
    // Copies, so that the records shown afterwards are not the bag's own entries, which later gains change.
    role.AddItemToPackage(Extend::Copies(items), true);
    return items;
}

bool StreakDue(const Data::SignData& sign) {
    return sign.ContinueWeekDay >= kStreakDays;
}

std::optional<ItemList> TakeStreak(DataBase::RoleData& role) {
    Data::SignData& sign = SignOf(role);
    if (!StreakDue(sign)) return std::nullopt;
    const PlanTable::Global* global = ConfigManager::GetGlobalCnf();
    ItemList items = global ? Extend::GetItemList(global->FiveDayReward) : ItemList();
    sign.ContinueWeekDay = 0;
    role.AddItemToPackage(Extend::Copies(items), true);
    return items;
}

}  // namespace Pages::Sign
