/*
 * Judges an account name in one walk over its UTF-8 code points. A broken encoding ends the walk
 * at once, while a barred character is only noted, so a name of three characters with a control
 * character among them is refused for its length.
 */
#include "service/account_name.h"

#include <utf8proc.h>

#include "engine/base/bytes.h"
#include "engine/text/unicode_kinds.h"

namespace service {
namespace {

constexpr size_t kShortest = 4;
constexpr size_t kLongest = 10;
constexpr const char* kBadLength = "账号不正确";
constexpr const char* kBadCharacter = "账号不能含有控制字符、格式字符或无效的编码";

}  // namespace

std::optional<std::string> AccountNameFault(std::string_view name) {
    size_t length = 0;
    bool barred = false;
    bool shows = false;
    for (std::string_view rest = name; !rest.empty(); ++length) {
        utf8proc_int32_t code = 0;
        const auto taken = utf8proc_iterate(engine::AsBytes(rest).data(), std::ssize(rest), &code);
        if (taken <= 0) return kBadCharacter;
        const auto character = static_cast<char32_t>(code);
        barred = barred || engine::text::IsUnseen(character) || engine::text::IsNoncharacter(character);
        shows = shows || engine::text::ShowsAlone(character);
        rest.remove_prefix(taken);
        // Bounds the work on a long text: the walk stops once an eleventh character has more
        // behind it.
        if (length >= kLongest && !rest.empty()) return kBadLength;
    }
    if (length < kShortest || length > kLongest) return kBadLength;
    if (barred || !shows) return kBadCharacter;
    return std::nullopt;
}

}  // namespace service
