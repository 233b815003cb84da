#pragma once

#include "core/config/config_manager.h"

namespace PlanTable {

/// Reads a drop table. A line such as "1/50 金币 3" gives the rate, the item's name and, optionally, the count,
/// separated by blanks. A line without a known item or a readable rate is skipped.
std::vector<ConfigManager::DropRate> ParseDropTable(std::string_view text);

}  // namespace PlanTable
