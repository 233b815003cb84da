#include "foundation/text/number_text.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <stdexcept>

#include "foundation/text/characters.h"

namespace UtilsExtend {
namespace {

struct Band {
    uint64_t from;
    double divisor;
    std::string_view suffix;
};

constexpr Band kLatinBands[] = {{1'000'000'001, 1e9, "B"}, {1'000'001, 1e6, "M"}, {1'001, 1e3, "K"}};
constexpr Band kChineseBands[] = {{10'000'000'000, 1e10, "百亿"}, {10'000'000, 1e7, "千万"}, {10'000, 1e4, "万"}};

std::string ShortNumber(int64_t number, std::span<const Band> bands) {
    // Unsigned, so that the most negative number has a magnitude too.
    const uint64_t magnitude = number < 0 ? 0 - static_cast<uint64_t>(number) : number;
    for (const Band& band : bands) {
        if (magnitude < band.from) continue;
        return NumStringDotLeft(DecimalText(static_cast<double>(number) / band.divisor), 1).append(band.suffix);
    }
    return std::to_string(number);
}

}  // namespace

std::string NumShow(int64_t text) {
    return ShortNumber(text, kLatinBands);
}

std::string NumShowChinese(int64_t text) {
    return ShortNumber(text, kChineseBands);
}

std::string NumStringDotLeft(std::string_view num, int left) {
    const size_t point = num.rfind('.');
    return std::string(point == std::string_view::npos ? num : num.substr(0, point + 1 + std::max(left, 0)));
}

std::string NumSplit(int64_t text) {
    constexpr int kGroup = 3;
    std::string digits = std::to_string(text);
    const int first_digit = text < 0 ? 1 : 0;
    for (int at = static_cast<int>(digits.size()) - kGroup; at > first_digit; at -= kGroup) digits.insert(at, 1, ',');
    return digits;
}

std::string NumSplit(std::string_view text) {
    return text.empty() ? std::string() : NumSplit(ParseNumber<int32_t>(text));
}

std::string DotLeft(double text, int leftDot) {
    if (text == 0) return "0";
    const int decimals = std::max(leftDot, 0);
    const double scale = std::pow(10.0, decimals);
    if (!std::isfinite(text * scale)) return fmt::format("{:.{}f}", text, decimals);
    // Going through the decimal text makes 1.005 the half that it was written as, although its double lies below.
    const double rounded = std::round(ParseNumber<double>(DecimalText(text * scale)));
    return fmt::format("{:.{}f}", rounded == 0 ? 0 : rounded / scale, decimals);
}

std::string NumNagtive(int64_t num, std::string_view plus, std::string_view nagtive) {
    return fmt::format("{}{}", num < 0 ? nagtive : plus, num);
}

std::string DecimalText(double value) {
    return fmt::format("{:.15G}", value);
}

std::string DecimalText(float value) {
    return fmt::format("{:.7G}", value);
}

static std::string DigitsOf(std::string_view name) {
    std::string digits;
    for (const Character& character : Characters(name)) {
        if (IsDecimalDigit(character.code)) digits += character.text;
    }
    return digits;
}

int FindDigit(std::string_view name) {
    const std::string digits = DigitsOf(name);
    return digits.empty() ? 0 : ParseNumber<int32_t>(digits);
}

std::optional<int> TryFindDigit(std::string_view name) {
    const std::string digits = DigitsOf(name);
    return digits.empty() ? 0 : TryParseNumber<int32_t>(digits);
}

template <typename Number>
static std::errc ReadNumber(std::string_view text, Number& number) {
    std::string_view digits = Trim(text, " \t\n\v\f\r");
    if (digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number);
    return error == std::errc() && end != digits.end() ? std::errc::invalid_argument : error;
}

template <typename Number>
Number ParseNumber(std::string_view text) {
    Number number{};
    const std::errc error = ReadNumber(text, number);
    if (error == std::errc::result_out_of_range) throw std::out_of_range(fmt::format("'{}' is out of range", text));
    if (error != std::errc()) throw std::invalid_argument(fmt::format("'{}' is no number", text));
    return number;
}

template <typename Number>
std::optional<Number> TryParseNumber(std::string_view text) {
    Number number{};
    if (ReadNumber(text, number) != std::errc()) return std::nullopt;
    return number;
}

template std::optional<int32_t> TryParseNumber(std::string_view);
template std::optional<int64_t> TryParseNumber(std::string_view);
template int32_t ParseNumber(std::string_view);
template int64_t ParseNumber(std::string_view);
template float ParseNumber(std::string_view);
template double ParseNumber(std::string_view);

}  // namespace UtilsExtend
