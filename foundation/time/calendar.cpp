#include "foundation/time/calendar.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/clock.h"
#include "foundation/random/random_values.h"
#include "foundation/saturating.h"

namespace UtilsExtend {
namespace {

constexpr int64_t kMicrosPerMilli = 1000;
constexpr int64_t kMicrosPerSecond = 1'000'000;

const double kStartSeconds = engine::TheClock().Seconds();

struct TimeUnit {
    int64_t seconds;
    std::string_view name;
};

constexpr TimeUnit kUnits[] = {{360 * OneDaySec, "年"}, {30 * OneDaySec, "个月"}, {OneDaySec, "天"},
                               {OneHourSec, "小时"},    {OneMinSec, "分钟"},      {1, "秒"}};

int64_t RoundedUnixTime(int64_t micros_per_unit) {
    const auto [whole, rest] = std::div(engine::TheClock().UnixMicros(), micros_per_unit);
    const int64_t twice_rest = 2 * std::abs(rest);
    const bool away_from_zero = twice_rest > micros_per_unit || (twice_rest == micros_per_unit && whole % 2 != 0);
    return away_from_zero ? whole + (rest < 0 ? -1 : 1) : whole;
}

int64_t WholeUnixSeconds() {
    return engine::TheClock().UnixMicros() / kMicrosPerSecond;
}

std::tm LocalTime(std::time_t instant) {
    std::tm local{};
    localtime_r(&instant, &local);
    return local;
}

int64_t SecondsSinceMidnight(int64_t sec, int64_t now_sec) {
    std::tm midnight = LocalTime(now_sec == 0 ? WholeUnixSeconds() : now_sec);
    midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
    // The clocks may have changed since midnight: let the time zone's rules decide.
    midnight.tm_isdst = -1;
    return SaturatingSubtract<int64_t>(sec, std::mktime(&midnight));
}

/// Writes the largest unit that fits into `gap` and leaves the rest in it.
std::string TakeLargestUnit(int64_t& gap) {
    const TimeUnit* unit = kUnits;
    while (unit->seconds > 1 && gap / unit->seconds == 0) ++unit;
    std::string text = fmt::format("{}{}", gap / unit->seconds, unit->name);
    gap %= unit->seconds;
    return text;
}

std::optional<int> PatternField(const std::tm& time, char letter, size_t repeats) {
    switch (letter) {
        case 'y': return repeats > 2 ? time.tm_year + 1900 : time.tm_year % 100;
        case 'M': return time.tm_mon + 1;
        case 'd': return time.tm_mday;
        case 'H': return time.tm_hour;
        case 'h': return (time.tm_hour + 11) % 12 + 1;
        case 'm': return time.tm_min;
        case 's': return time.tm_sec;
        default: return std::nullopt;
    }
}

}  // namespace

const std::tm& dtStart() {
    static const std::tm start = LocalTime(0);
    return start;
}

// True Unix time: a clock off by the daylight-saving offset would shift every day's reset by an hour.
int64_t CurTimeOfSeconds() {
    return RoundedUnixTime(kMicrosPerSecond);
}

int64_t CurTimeOfMills() {
    return RoundedUnixTime(kMicrosPerMilli);
}

float AppRunTimeSec() {
    return static_cast<float>(engine::TheClock().Seconds() - kStartSeconds);
}

bool checkIsToday(int64_t sec, int64_t nowSec) {
    const int64_t since_midnight = SecondsSinceMidnight(sec, nowSec);
    return since_midnight > 0 && since_midnight < OneDaySec;
}

int TimeGapDay(int64_t sec, int64_t nowSec) {
    const double days = static_cast<double>(SecondsSinceMidnight(sec, nowSec)) / OneDaySec;
    return SaturatingCast<int>(std::ceil(static_cast<float>(days)));
}

std::string GetDay(int64_t gap) {
    std::string text = TakeLargestUnit(gap);
    if (gap != 0) text += TakeLargestUnit(gap);
    return text;
}

int GetTimestamp() {
    return std::stoi(fmt::format("{}{}", WholeUnixSeconds() % 1000, RandomRange(0, 9999)));
}

std::string TimeStampeToDateTimeString(int64_t timeStampSec) {
    return ConvertStringToDateTime(timeStampSec, "yyyy-MM-dd hh:mm:ss");
}

std::string ConvertStringToDateTime(int64_t timeStampSec, std::string_view formatString) {
    const std::tm time = LocalTime(timeStampSec);
    std::string text;
    while (!formatString.empty()) {
        const char letter = formatString.front();
        const size_t repeats = std::min(formatString.find_first_not_of(letter), formatString.size());
        const auto field = PatternField(time, letter, repeats);
        text += field ? fmt::format("{:0{}}", *field, repeats) : std::string(repeats, letter);
        formatString.remove_prefix(repeats);
    }
    return text;
}

}  // namespace UtilsExtend
