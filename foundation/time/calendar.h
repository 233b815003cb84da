#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace UtilsExtend {

inline constexpr int64_t OneMinSec = 60;
inline constexpr int64_t OneHourSec = OneMinSec * 60;
inline constexpr int64_t OneDaySec = OneHourSec * 24;
inline constexpr int64_t OneMinMills = OneMinSec * 1000;
inline constexpr int64_t OneHourMills = OneMinMills * 60;
inline constexpr int64_t OneDayMills = OneHourMills * 24;

/// The local date and time at which Unix time began.
const std::tm& dtStart();

/// Unix time on the device's clock, rounded to the nearest unit, halves to even. Safe on any thread.
int64_t CurTimeOfSeconds();
int64_t CurTimeOfMills();

/// Real time since the game started.
float AppRunTimeSec();

/// Whether `sec` lies on the local day of `nowSec`, or of the present when that is 0. Exact midnight does not.
bool checkIsToday(int64_t sec, int64_t nowSec = 0);

/// Days from that day's midnight to `sec`, rounded up: 1 on the day itself, 0 on the day before, 2 on the day after.
int TimeGapDay(int64_t sec, int64_t nowSec = 0);

/// A gap in seconds as its two largest units: 1小时1分钟.
std::string GetDay(int64_t gap);

/// The last three digits of the Unix time, followed by those of a random number below 9999.
int GetTimestamp();

/// Local time as "yyyy-MM-dd hh:mm:ss", on the 12-hour clock.
std::string TimeStampeToDateTimeString(int64_t timeStampSec);

/// Local time in a pattern of y (year), M (month), d (day), H (hour of 24), h (hour of 12), m (minute) and s (second).
/// A repeated letter sets the least number of digits; y and yy write the year within its century.
std::string ConvertStringToDateTime(int64_t timeStampSec, std::string_view formatString);

}  // namespace UtilsExtend
