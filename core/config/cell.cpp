/*
 * Splits a cell's text into views at each separator and reads single parts as whole numbers.
 */
#include "core/config/cell.h"

#include "foundation/text/number_text.h"

namespace PlanTable {

Cell::Cell(std::string_view text, char separator) {
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        // For the last part `end` is npos, and substr clips the oversized length to the text's
        // end.
        parts_.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

int32_t Cell::Int(size_t index) const {
    return UtilsExtend::TryParseNumber<int32_t>(Text(index)).value_or(0);
}

int64_t Cell::Long(size_t index) const {
    return UtilsExtend::TryParseNumber<int64_t>(Text(index)).value_or(0);
}

}  // namespace PlanTable
