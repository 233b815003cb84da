#include "foundation/text/characters.h"

#include <utf8proc.h>

#include "engine/base/bytes.h"

namespace UtilsExtend {
namespace {

constexpr Character kReplacement = {U'\uFFFD', "\uFFFD"};

template <typename Visitor>
void ForEachCharacter(std::string_view text, Visitor visit) {
    while (!text.empty()) {
        utf8proc_int32_t code = 0;
        const auto length = utf8proc_iterate(engine::AsBytes(text).data(), std::ssize(text), &code);
        visit(length > 0 ? Character{static_cast<char32_t>(code), text.substr(0, length)} : kReplacement);
        text.remove_prefix(length > 0 ? length : 1);
    }
}

}  // namespace

std::vector<Character> Characters(std::string_view text) {
    std::vector<Character> characters;
    ForEachCharacter(text, [&](const Character& character) { characters.push_back(character); });
    return characters;
}

std::string ValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    ForEachCharacter(text, [&](const Character& character) { valid += character.text; });
    return valid;
}

bool IsDecimalDigit(char32_t code) {
    return utf8proc_category(static_cast<utf8proc_int32_t>(code)) == UTF8PROC_CATEGORY_ND;
}

std::string_view Trim(std::string_view text, std::string_view unwanted) {
    const size_t first = text.find_first_not_of(unwanted);
    if (first == std::string_view::npos) return text.substr(0, 0);
    return text.substr(first, text.find_last_not_of(unwanted) - first + 1);
}

std::string_view TrimSpace(std::string_view text) {
    size_t begin = std::string_view::npos;
    size_t end = 0;
    for (size_t at = 0; at < text.size();) {
        utf8proc_int32_t code = -1;
        const std::string_view rest = text.substr(at);
        const auto length = utf8proc_iterate(engine::AsBytes(rest).data(), std::ssize(rest), &code);
        // A byte that belongs to no character is kept, as a character that is no space.
        const size_t step = length > 0 ? static_cast<size_t>(length) : 1;
        const bool space =
            code >= 0 && ((code >= '\t' && code <= '\r') || utf8proc_category(code) == UTF8PROC_CATEGORY_ZS);
        if (!space) {
            if (begin == std::string_view::npos) begin = at;
            end = at + step;
        }
        at += step;
    }
    return begin == std::string_view::npos ? text.substr(0, 0) : text.substr(begin, end - begin);
}

std::string replaceAllDigt(std::string_view line) {
    std::string rest;
    ForEachCharacter(line, [&](const Character& character) {
        if (!IsDecimalDigit(character.code)) rest += character.text;
    });
    return rest;
}

std::string StringSplitByGap(std::string_view str, int gap) {
    std::string lines;
    int counted = 0;
    ForEachCharacter(str, [&](const Character& character) {
        if (counted++ >= gap) {
            lines += '\n';
            counted = 0;
        }
        lines += character.text;
    });
    return lines;
}

std::string GapLine(std::string_view line, int gap) {
    return StringSplitByGap(line, gap);
}

}  // namespace UtilsExtend
