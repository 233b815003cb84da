#include "service/account_name.h"

#include <utf8proc.h>

#include "engine/base/bytes.h"

namespace service {
namespace {

constexpr size_t kShortest = 4;
constexpr size_t kLongest = 10;
constexpr const char* kBadLength = "账号不正确";
constexpr const char* kBadCharacter = "账号不能含有控制字符、格式字符或无效的编码";

/// Characters that show nothing of their own, or that change how the text around them is shown.
bool IsUnseen(utf8proc_int32_t code) {
    switch (utf8proc_category(code)) {
        case UTF8PROC_CATEGORY_CC:
        case UTF8PROC_CATEGORY_CF:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP: return true;
        default: return false;
    }
}

/// Unicode keeps these 66 code points for a program's own use, never for text.
bool IsNoncharacter(utf8proc_int32_t code) {
    constexpr utf8proc_int32_t kLastTwoOfAPlane = 0xFFFE;
    constexpr utf8proc_int32_t kFirstInArabic = 0xFDD0;
    constexpr utf8proc_int32_t kLastInArabic = 0xFDEF;
    return (code & kLastTwoOfAPlane) == kLastTwoOfAPlane || (code >= kFirstInArabic && code <= kLastInArabic);
}

/// Whether the character shows something by itself. Spaces of every width do not, nor marks, which sit on the
/// letter before them, nor what Unicode lets a renderer leave out unseen, such as the Hangul fillers.
bool ShowsAlone(utf8proc_int32_t code) {
    const utf8proc_property_t* property = utf8proc_get_property(code);
    if (property->ignorable) return false;
    switch (property->category) {
        case UTF8PROC_CATEGORY_ZS:
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ME: return false;
        default: return !IsUnseen(code);
    }
}

}  // namespace

std::optional<std::string> AccountNameFault(std::string_view name) {
    size_t length = 0;
    bool barred = false;
    bool shows = false;
    for (std::string_view rest = name; !rest.empty(); ++length) {
        utf8proc_int32_t code = 0;
        const auto taken = utf8proc_iterate(engine::AsBytes(rest).data(), std::ssize(rest), &code);
        if (taken <= 0) return kBadCharacter;
        barred = barred || IsUnseen(code) || IsNoncharacter(code);
        shows = shows || ShowsAlone(code);
        rest.remove_prefix(taken);
        if (length >= kLongest && !rest.empty()) return kBadLength;
    }
    if (length < kShortest || length > kLongest) return kBadLength;
    if (barred || !shows) return kBadCharacter;
    return std::nullopt;
}

}  // namespace service
