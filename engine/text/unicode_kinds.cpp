/*
 * Sorts code points by their utf8proc category and properties, with plain arithmetic for the
 * noncharacters.
 */
#include "engine/text/unicode_kinds.h"

#include <utf8proc.h>

namespace engine::text {

bool IsUnseen(char32_t code) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(code))) {
        case UTF8PROC_CATEGORY_CC:
        case UTF8PROC_CATEGORY_CF:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP: return true;
        default: return false;
    }
}

bool IsNoncharacter(char32_t code) {
    constexpr char32_t kLastTwoOfAPlane = 0xFFFE;
    constexpr char32_t kFirstInArabic = 0xFDD0;
    constexpr char32_t kLastInArabic = 0xFDEF;
    // The mask ignores the plane and the last bit, so 0x1FFFE and 0x1FFFF both match: two in each
    // of 17 planes, plus the 32 of the range.
    return (code & kLastTwoOfAPlane) == kLastTwoOfAPlane || (code >= kFirstInArabic && code <= kLastInArabic);
}

bool ShowsAlone(char32_t code) {
    const utf8proc_property_t* property = utf8proc_get_property(static_cast<utf8proc_int32_t>(code));
    // Tested before the category, because the Hangul fillers are classed as letters and would pass
    // below.
    if (property->ignorable) return false;
    switch (property->category) {
        case UTF8PROC_CATEGORY_ZS:
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ME: return false;
        default: return !IsUnseen(code);
    }
}

}  // namespace engine::text
