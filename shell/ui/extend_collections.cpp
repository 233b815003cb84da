/*
 * Reads an attribute pair from the first two parts of a cell.
 */
#include "shell/ui/extend_collections.h"

#include "core/config/cell.h"

namespace Extend {

std::pair<int32_t, int32_t> SplitAttribute(std::string_view line) {
    const PlanTable::Cell cell(line);
    return {cell.Int(0), cell.Int(1)};
}

}  // namespace Extend
