#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as the screens show them: "." is the decimal point and "," the group separator, whatever the locale.
namespace UtilsExtend {

/// Cut, not rounded, after one decimal: 1000, 1.9K, 2K, 1000K, 1.0M, 3B.
std::string NumShow(int64_t text);

/// The same in Chinese units: 9999, 1万, 12.3万, 9.9千万, 1百亿.
std::string NumShowChinese(int64_t text);

/// Keeps at most `left` characters after the last ".".
std::string NumStringDotLeft(std::string_view num, int left);

/// -1,234,567.
std::string NumSplit(int64_t text);
/// The empty text stays empty. Any other must hold a 32-bit whole number, or this throws.
std::string NumSplit(std::string_view text);

/// Rounded, halves away from zero, to exactly `leftDot` decimals; but 0 is always "0".
std::string DotLeft(double text, int leftDot);

/// The prefix for the number's sign, then the number, which keeps its own "-".
std::string NumNagtive(int64_t num, std::string_view plus, std::string_view nagtive);

/// At most 15 (for a float 7) significant digits and no trailing zeros: 1.5, 1000, 1E+20.
std::string DecimalText(double value);
std::string DecimalText(float value);

/// The digits of a text read as one number: 123 for "1.2.3", 0 when there are none. Throws when they are too many for
/// 32 bits or are other digits than 0 to 9.
int FindDigit(std::string_view name);
/// As FindDigit, but none in place of the exception.
std::optional<int> TryFindDigit(std::string_view name);

/// Reads a whole text, blanks around it aside, as a number of type int32_t, int64_t, float or double. Throws
/// std::invalid_argument when it is none, std::out_of_range when it does not fit.
template <typename Number>
Number ParseNumber(std::string_view text);

/// As ParseNumber for int32_t and int64_t, but empty in place of an exception.
template <typename Number>
std::optional<Number> TryParseNumber(std::string_view text);

}  // namespace UtilsExtend
