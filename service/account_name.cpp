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

}  // namespace

std::optional<std::string> AccountNameFault(std::string_view name) {
    size_t length = 0;
    bool unseen = false;
    for (std::string_view rest = name; !rest.empty(); ++length) {
        utf8proc_int32_t code = 0;
        const auto taken = utf8proc_iterate(engine::AsBytes(rest).data(), std::ssize(rest), &code);
        if (taken <= 0) return kBadCharacter;
        unseen = unseen || IsUnseen(code);
        rest.remove_prefix(taken);
        if (length >= kLongest && !rest.empty()) return kBadLength;
    }
    if (length < kShortest || length > kLongest) return kBadLength;
    if (unseen) return kBadCharacter;
    return std::nullopt;
}

}  // namespace service
