#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace UtilsExtend {

struct Character {
    char32_t code;
    /// Its UTF-8 bytes.
    std::string_view text;
};

/// The characters of a UTF-8 text, pointing into it. A byte that belongs to no character becomes U+FFFD.
std::vector<Character> Characters(std::string_view text);

/// The text with U+FFFD in place of each byte that is not valid UTF-8.
std::string ValidUtf8(std::string_view text);

/// A digit of any script, full-width ones included.
bool IsDecimalDigit(char32_t code);

/// The text without the `unwanted` ASCII characters at either end.
std::string_view Trim(std::string_view text, std::string_view unwanted);
/// The text without white space of any script at either end: blanks, tabs, line ends, ideographic and no-break spaces.
std::string_view TrimSpace(std::string_view text);

/// The text without its digits, of whatever script.
std::string replaceAllDigt(std::string_view line);

/// Breaks a text into lines: the first holds `gap` characters, every later one `gap` + 1.
std::string StringSplitByGap(std::string_view str, int gap);
std::string GapLine(std::string_view line, int gap);

}  // namespace UtilsExtend
