/*
 * Prepares the ranking's rows for display and words their values and places.
 */
#include "pages/rank/rank_rules.h"

#include <algorithm>

#include "foundation/text/number_text.h"
#include "foundation/text/rich_text.h"

namespace Pages::Rank {

std::string ValueText(std::string_view prefix, int64_t value) {
    return std::string(prefix) + "\n" + UtilsExtend::NumShowChinese(value);
}

std::string PlaceText(int index) {
    const std::string place = std::to_string(index + 1);
    // Index 2 gives a plain "3", index 3 a tagged "4".
    return index < kPodium ? place : UtilsExtend::ColorText(place, kLaterPlaceColor);
}

bool IsOwn(const Data::RankBean& bean, int64_t roleUid) {
    return bean.RoleId == roleUid;
}

Beans Prepared(Beans beans, int32_t div) {
    // Nulls go first because the division dereferences each row.
    std::erase(beans, nullptr);
    if (div != 0 && div != 1) {
        // The records are shared, so they change themselves: 1999 by 100 becomes 19.
        for (const auto& bean : beans) bean->Val /= div;
    }
    return beans;
}

}  // namespace Pages::Rank
