#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/player/role_data.h"
#include "net/records/activities.h"

// The rules of the sign-in page, apart from the page: which reward a tap claims, the once-a-day tests, the grants
// with and without the advert's extras, and the five-day reward. Every grant reads the record afresh, so a second
// window that was opened for the same day finds the day taken and grants nothing.
namespace Pages::Sign {

/// The two calendars: seven rewards that come round again, and a new player's seven days with an eighth after them.
enum class Series { Weekly, NewRole };

inline constexpr int32_t kWeekDays = 7;
/// The weekly claims that earn the five-day reward, and its markers.
inline constexpr int32_t kStreakDays = 5;
/// The new player's last day, whose reward is the big one.
inline constexpr int32_t kLastNewRoleDay = 8;

inline constexpr const char* kWeeklyTab = "周签到";
inline constexpr const char* kNewRoleTab = "新手签";
inline constexpr const char* kDayCaption = "第{}天";
inline constexpr const char* kOpenText = "<color=#273858>未领取</color>";
inline constexpr const char* kTakenText = "<color=red>已领取</color>";
inline constexpr const char* kSignedToday = "今天已经签到过了哟";
inline constexpr const char* kOfferLine = "观看一次广告可以额外获得如下道具";
inline constexpr const char* kGainedLine = "恭喜获得";
inline constexpr const char* kStreakOn = "etc_p/red";
inline constexpr const char* kStreakOff = "etc_p/blue";

/// The record's sign-in state, made empty when it has none.
Data::SignData& SignOf(DataBase::RoleData& role);

/// Whether a claim stored at `lastSec` falls on the local day of `nowSec` (of the device's clock when 0), or later. A
/// claim made at midnight itself belongs to the day it begins.
bool SignedOn(int64_t lastSec, int64_t nowSec = 0);

/// The days of a calendar's seven slots that are taken: the counter, at most seven.
int32_t DaysTaken(const Data::SignData& sign, Series series);
/// The item cell that slot `day` (1 to 7) shows; empty when the tables lack the row.
std::string SlotCell(Series series, int32_t day);

/// The item cells of a calendar's big reward: the five-day reward, or every cell of the eighth day.
std::vector<std::string> BigRewardCells(Series series);

/// What the next tap on a calendar claims: the next day in order, or the new player's eighth day.
struct Claim {
    Series series = Series::Weekly;
    /// The row of the table, which is the day.
    int32_t day = 0;
};
/// None when nothing is left to claim on the day slots (`eighth` false) or on the big reward (`eighth` true), or the
/// tables lack the row.
std::optional<Claim> NextClaim(const Data::SignData& sign, Series series, bool eighth);

/// The items that watching an advert adds to the claim, as offered.
ItemList Extras(const Claim& claim);
/// The claim's own reward: the weekly cell, a new day's first cell, or every cell of the eighth day.
ItemList Reward(const Claim& claim);

/// The refusal when the calendar's last claim is on the device's day; none when it may be tried.
std::optional<std::string> CheckDevice(const Data::SignData& sign, Series series);
/// The refusal when the calendar's last claim is on the day of the service's time `serverSec`.
std::optional<std::string> CheckServer(const Data::SignData& sign, Series series, int64_t serverSec);

/// Grants `claim` at the service's time `serverSec`, with the advert's extras first when `withExtras`: the day is
/// tested again, the time and the counters stored, and the items added with their icons flying. The refusal when the
/// day has been taken meanwhile or the claim is no longer the next one; else the items granted, in the order shown.
std::variant<ItemList, std::string> Grant(DataBase::RoleData& role, const Claim& claim, int64_t serverSec,
                                          bool withExtras);

/// Whether the five-day reward may be taken now.
bool StreakDue(const Data::SignData& sign);
/// Takes the five-day reward and starts the count again; none, changing nothing, while it is not due.
std::optional<ItemList> TakeStreak(DataBase::RoleData& role);

}  // namespace Pages::Sign
