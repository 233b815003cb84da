/*
 * Writes numbers in decimal with '#' between them; an empty list gives an empty cell.
 */
#include "tables/table.h"

namespace PlanTable {

std::string Joined(std::initializer_list<int64_t> parts) {
    std::string cell;
    for (const int64_t part : parts) {
        // A written number is never empty, so an empty cell means the first part.
        if (!cell.empty()) cell += '#';
        cell += std::to_string(part);
    }
    return cell;
}

}  // namespace PlanTable
