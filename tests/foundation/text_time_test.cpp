/*
 * Checks the text, calendar and random helpers against inputs with known results. The tables sit
 * where a result changes form: unit limits, midnight, half seconds, the ends of an integer range.
 * Calendar results depend on process-wide state, the TZ variable and the engine's clock, so those
 * tests build a TimeZone or set a VirtualClock before they call a helper that reads it.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "foundation/random/random_values.h"
#include "foundation/text/characters.h"
#include "foundation/text/number_text.h"
#include "foundation/text/rich_text.h"
#include "foundation/time/calendar.h"

namespace UtilsExtend {
namespace {

/// Puts the process into a time zone for as long as it lives.
class TimeZone {
public:
    // The C library takes up a changed TZ at tzset. The destructor removes the variable instead of
    // putting an earlier value back, so two of these must not be nested.
    explicit TimeZone(const char* rules) {
        setenv("TZ", rules, 1);
        tzset();
    }
    ~TimeZone() {
        unsetenv("TZ");
        tzset();
    }
};

// POSIX counts offsets westward, so -8 means eight hours ahead of UTC.
constexpr const char* kEightEast = "CST-8";
constexpr const char* kWithSummerTime = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr int64_t kMicros = 1'000'000;

TEST(NumberText, ShortNumbers) {
    // A unit starts just above its limit: 1000 stays plain, 1001 becomes 1.0K. Decimals are cut,
    // not rounded (1999 gives 1.9K), and left out when the division is exact. The magnitude of
    // INT64_MIN does not fit an int64_t.
    const std::pair<int64_t, const char*> latin[] = {
        {999, "999"},
        {1000, "1000"},
        {1001, "1.0K"},
        {1999, "1.9K"},
        {2000, "2K"},
        {1000000, "1000K"},
        {1000001, "1.0M"},
        {-2500, "-2.5K"},
        {1000000000, "1000M"},
        {3000000000, "3B"},
        {INT64_MIN, "-9223372036.8B"},
    };
    for (const auto& [number, text] : latin) EXPECT_EQ(NumShow(number), text) << number;

    // Here a unit starts at its limit, so 10000 is already 1万.
    const std::pair<int64_t, const char*> chinese[] = {
        {9999, "9999"},
        {10000, "1万"},
        {10001, "1.0万"},
        {123456, "12.3万"},
        {99999999, "9.9千万"},
        {10000000000, "1百亿"},
        {15000000000000, "1500百亿"},
        {-123456, "-12.3万"},
        {INT64_MIN, "-922337203.6百亿"},
    };
    for (const auto& [number, text] : chinese) EXPECT_EQ(NumShowChinese(number), text) << number;
}

TEST(NumberText, GroupsDecimalsAndSigns) {
    const std::pair<int64_t, const char*> grouped[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {-1234567, "-1,234,567"}, {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (const auto& [number, text] : grouped) EXPECT_EQ(NumSplit(number), text);
    EXPECT_EQ(NumSplit(" 1234 "), "1,234");
    EXPECT_EQ(NumSplit(""), "");
    // This value would fit an int64_t; the text form accepts a smaller range than the numeric one.
    EXPECT_THROW(NumSplit("12345678901"), std::out_of_range);
    EXPECT_THROW(NumSplit("12a"), std::invalid_argument);

    EXPECT_EQ(NumStringDotLeft("3.14159", 2), "3.14");
    EXPECT_EQ(NumStringDotLeft("3", 2), "3");
    EXPECT_EQ(NumStringDotLeft("1.5", 0), "1.");
    EXPECT_EQ(DotLeft(1.5, 2), "1.50");
    // Halves round away from zero. The double nearest to 1.005 lies slightly below it, so -1.01
    // below shows that the decimal reading counts, not the exact binary value.
    EXPECT_EQ(DotLeft(2.5, 0), "3");
    EXPECT_EQ(DotLeft(-1.005, 2), "-1.01");
    EXPECT_EQ(DotLeft(0, 3), "0");
    EXPECT_EQ(NumNagtive(-5, "+", "-"), "--5");
    EXPECT_EQ(NumNagtive(5, "+", "-"), "+5");
    EXPECT_EQ(DecimalText(1.2345), "1.2345");
    EXPECT_EQ(DecimalText(1000.0), "1000");
}

TEST(NumberText, DigitsTagsAndLines) {
    EXPECT_EQ(FindDigit("1.2.3"), 123);
    EXPECT_EQ(FindDigit("版本"), 0);
    // Full-width digits are found but cannot be parsed, so this throws where text without digits
    // gives 0. TryFindDigit returns nullopt for them and for overflow.
    EXPECT_THROW(FindDigit("１２"), std::invalid_argument);
    EXPECT_EQ(TryFindDigit("v1.2"), 12);
    EXPECT_EQ(TryFindDigit("版本"), 0);
    EXPECT_EQ(TryFindDigit("１２"), std::nullopt);
    EXPECT_EQ(TryFindDigit("f99999999999"), std::nullopt);
    EXPECT_EQ(replaceAllDigt("a1b22"), "ab");
    EXPECT_EQ(replaceAllDigt("武１当"), "武当");
    EXPECT_EQ(ColorText("伤害", "#FF0000"), "<color=#FF0000>伤害</color>");
    EXPECT_EQ(FontSize("武", 30), "<size=30>武</size>");
    EXPECT_EQ(GapLine("abcdefg", 2), "ab\ncde\nfg");
    EXPECT_EQ(StringSplitByGap("武当少林", 3), "武当少\n林");
    EXPECT_EQ(StringSplitByGap("ab", 0), "\na\nb");
}

TEST(NumberText, SpaceOfEveryScriptIsTrimmedFromBothEnds) {
    // In the last case the first byte is not valid UTF-8. It is no space, so trimming stops there
    // and the space behind it stays.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {" \t普光寺\u3000", "普光寺"}, {"\u3000\u00A0\r\n天 龙\u3000寺 \n", "天 龙\u3000寺"},
        {"\u3000 \u3000", ""},         {"", ""},
        {"\xFF 剑", "\xFF 剑"},
    };
    for (const auto& [text, trimmed] : cases) EXPECT_EQ(UtilsExtend::TrimSpace(text), trimmed) << text;
}

TEST(Calendar, RelativeTimes) {
    // At most two units are shown and smaller ones dropped. A month is 30 days and a year 12
    // months, 31104000 seconds. In a negative gap both parts carry the sign: -90 is -1 minute and
    // -30 seconds.
    const std::pair<int64_t, const char*> gaps[] = {
        {0, "0秒"},
        {59, "59秒"},
        {60, "1分钟"},
        {61, "1分钟1秒"},
        {3600, "1小时"},
        {3661, "1小时1分钟"},
        {90061, "1天1小时"},
        {2592000, "1个月"},
        {31104000 + 86400, "1年1天"},
        {-90, "-1分钟-30秒"},
        {3661 + 86400, "1天1小时"},
    };
    for (const auto& [gap, text] : gaps) EXPECT_EQ(GetDay(gap), text) << gap;
}

TEST(Calendar, TheCurrentTimeIsUnixTimeRoundedHalfToEven) {
    const TimeZone zone(kWithSummerTime);
    engine::VirtualClock clock;
    // A July day, with summer time in force: the Unix time all the same.
    const int64_t summer = 1720000000;
    const std::pair<int64_t, int64_t> cases[] = {
        {summer * kMicros, summer},           {summer * kMicros + 600'000, summer + 1},
        {summer * kMicros + 500'000, summer}, {(summer + 1) * kMicros + 500'000, summer + 2},
        {summer * kMicros + 499'999, summer},
    };
    for (const auto& [micros, seconds] : cases) {
        clock.SetUnixMicros(micros);
        EXPECT_EQ(CurTimeOfSeconds(), seconds);
        // Adding 500 rounds halves up; the last term takes one off when exactly 500 remain over an
        // even millisecond, as 2500 gives 3 and then 2.
        EXPECT_EQ(CurTimeOfMills(), (micros + 500) / 1000 - ((micros % 1000 == 500 && micros / 1000 % 2 == 0) ? 1 : 0));
    }
}

TEST(Calendar, TodayRunsFromJustAfterLocalMidnight) {
    const TimeZone zone(kEightEast);
    engine::VirtualClock clock;
    // 2024-05-02 10:00 in the zone; its day began at 2024-05-01 16:00 UTC.
    const int64_t now = 1714615200;
    const int64_t midnight = 1714579200;
    const std::pair<int64_t, bool> cases[] = {
        {midnight + 1, true}, {midnight + 86399, true}, {midnight, false}, {midnight + 86400, false}};
    for (const auto& [sec, today] : cases) EXPECT_EQ(checkIsToday(sec, now), today) << sec - midnight;

    // With no reference given, the present: also in the hours in which the UTC date is still yesterday's.
    for (const int64_t present : {now, midnight + 3600}) {
        clock.SetUnixMicros(present * kMicros);
        for (const auto& [sec, today] : cases) EXPECT_EQ(checkIsToday(sec, 0), checkIsToday(sec, present));
    }

    // These results match the distance from the day's midnight in days, rounded up: 5000 s gives
    // 1, 91400 s gives 2, -5000 s gives 0.
    EXPECT_EQ(TimeGapDay(midnight + 5000, now), 1);
    EXPECT_EQ(TimeGapDay(midnight, now), 0);
    EXPECT_EQ(TimeGapDay(midnight - 5000, now), 0);
    EXPECT_EQ(TimeGapDay(midnight + 86400 + 5000, now), 2);
}

TEST(Calendar, MidnightFollowsTheZonesRulesAcrossAChangeOfClocks) {
    const TimeZone zone(kWithSummerTime);
    // 2024-03-31 12:00 local, after the clocks went forward at 02:00; that day began at 2024-03-30 23:00 UTC.
    const int64_t noon = 1711879200;
    const int64_t midnight = 1711839600;
    // Only 11 hours lie between the two instants. Taking 12 hours off noon would land an hour too
    // early and make midnight itself count as today.
    EXPECT_TRUE(checkIsToday(midnight + 1, noon));
    EXPECT_FALSE(checkIsToday(midnight, noon));
}

TEST(Calendar, DateTexts) {
    const TimeZone zone(kEightEast);
    // 2024-05-02 13:05:09 in the zone.
    const int64_t instant = 1714626309;
    // This fixed format has a 12-hour clock, so 13:05 becomes 01:05, while HH in a pattern gives
    // 24 hours. At 00:05, hh shows 12.
    EXPECT_EQ(TimeStampeToDateTimeString(instant), "2024-05-02 01:05:09");
    EXPECT_EQ(ConvertStringToDateTime(instant, "HH:mm, yy/M/d"), "13:05, 24/5/2");
    EXPECT_EQ(ConvertStringToDateTime(instant - 13 * 3600, "hh"), "12");
}

TEST(RandomValues, RangesAndNames) {
    engine::random::Seed(3);
    for (int i = 0; i < 20000; ++i) {
        EXPECT_EQ(RandomRange(5, 5), 5);
        // Integer ranges leave out the upper end, though equal ends return that value; the float
        // check allows both ends.
        EXPECT_EQ(RandomRange(0, 1), 0);
        EXPECT_NE(RandomRange(0, 9999), 9999);
        const float fraction = RandomRange(0.1F, 0.5F);
        EXPECT_GE(fraction, 0.1F);
        EXPECT_LE(fraction, 0.5F);
    }

    EXPECT_EQ(firName.size(), 568U);
    EXPECT_EQ(secondName.size(), 400U);
    EXPECT_EQ(firName.back(), "终");
    for (int i = 0; i < 200; ++i) {
        const size_t characters = Characters(RandomName()).size();
        EXPECT_TRUE(characters == 2 || characters == 3);
    }
}

}  // namespace
}  // namespace UtilsExtend
