/*
 * Reads numbers out of JSON text with JsonNumber and checks, for several number types, which texts
 * are taken and which are refused. Read turns a refusal into an empty optional, so a test compares
 * plain values instead of catching exceptions. Integers are tried at and just past the edges of
 * their types, and floats at and beyond the largest float.
 */
#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/base/json_number.h"

namespace engine {
namespace {

using Json = nlohmann::json;

/// What the text reads as, or none when it is refused with one of nlohmann's own errors.
template <typename T>
std::optional<T> Read(const std::string& text) {
    // A parse_error is not caught, so a malformed text fails the test instead of passing as a
    // refusal.
    try {
        return JsonNumber<T>(Json::parse(text));
    } catch (const Json::out_of_range&) {
        return std::nullopt;
    } catch (const Json::type_error&) {
        return std::nullopt;
    }
}

TEST(JsonNumber, TakesWhatFitsAndRefusesTheRest) {
    struct Case {
        const char* text;
        // Wide enough for each expected value in the table; optionals of different integer types
        // compare by value.
        std::optional<int64_t> as_int32, as_uint32, as_int64;
    };
    // 4294967303 is 2^32 + 7, which a bare cast to 32 bits would turn into 7. 3.0 and 1e3 are
    // whole, but nlohmann parses them as floats, so the integer types refuse them.
    const Case cases[] = {
        {"7", 7, 7, 7},
        {"0", 0, 0, 0},
        {"-0", 0, 0, 0},
        {"2147483647", 2147483647, 2147483647, 2147483647},
        {"2147483648", std::nullopt, 2147483648, 2147483648},
        {"-2147483648", -2147483648, std::nullopt, -2147483648},
        {"-2147483649", std::nullopt, std::nullopt, -2147483649},
        {"4294967295", std::nullopt, 4294967295, 4294967295},
        {"4294967296", std::nullopt, std::nullopt, 4294967296},
        {"4294967303", std::nullopt, std::nullopt, 4294967303},
        {"-1", -1, std::nullopt, -1},
        {"9223372036854775807", std::nullopt, std::nullopt, INT64_MAX},
        {"9223372036854775808", std::nullopt, std::nullopt, std::nullopt},
        {"-9223372036854775808", std::nullopt, std::nullopt, INT64_MIN},
        {"18446744073709551615", std::nullopt, std::nullopt, std::nullopt},
        {"3.7", std::nullopt, std::nullopt, std::nullopt},
        {"3.0", std::nullopt, std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt, std::nullopt},
        {"-0.5", std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, std::nullopt},
        {"\"5\"", std::nullopt, std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(Read<int32_t>(row.text), row.as_int32) << row.text;
        EXPECT_EQ(Read<uint32_t>(row.text), row.as_uint32) << row.text;
        EXPECT_EQ(Read<int64_t>(row.text), row.as_int64) << row.text;
    }
    EXPECT_EQ(Read<uint64_t>("18446744073709551615"), UINT64_MAX);
    // One past the top of uint8_t, where a cast would give 0.
    EXPECT_EQ(Read<uint8_t>("256"), std::nullopt);
}

TEST(JsonNumber, AFloatTakesAnyNumberWithinItsRange) {
    EXPECT_EQ(Read<float>("0.5"), 0.5F);
    EXPECT_EQ(Read<float>("-3"), -3.0F);
    // Rounded to the nearest float, 2^64, not refused for its lost digits.
    EXPECT_EQ(Read<float>("18446744073709551615"), 18446744073709551615.0F);
    EXPECT_EQ(Read<float>("3.4028234663852886e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(Read<float>("3.5e38"), std::nullopt);
    EXPECT_EQ(Read<float>("-1e39"), std::nullopt);
    EXPECT_EQ(Read<double>("1e300"), 1e300);
    EXPECT_EQ(Read<double>("true"), std::nullopt);
}

}  // namespace
}  // namespace engine
