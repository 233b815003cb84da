#include "core/config/cell.h"

#include <ranges>

#include "foundation/text/number_text.h"

namespace PlanTable {

Cell::Cell(std::string_view text, char separator) {
    for (const auto part : std::views::split(text, separator)) parts_.emplace_back(part.begin(), part.end());
    if (text.empty()) parts_.emplace_back();
}

int32_t Cell::Int(size_t index) const {
    return UtilsExtend::TryParseNumber<int32_t>(Text(index)).value_or(0);
}

int64_t Cell::Long(size_t index) const {
    return UtilsExtend::TryParseNumber<int64_t>(Text(index)).value_or(0);
}

}  // namespace PlanTable
