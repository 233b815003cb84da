#pragma once

#include <memory>
#include <string_view>

#include "core/config/config_base.h"
#include "foundation/ordered_map.h"

namespace PlanTable {

/// The rows of one table by id, in the order of its design sheet.
using RowMap = OrderedMap<int32_t, std::shared_ptr<ConfigBase>>;

/// All tables, each under the `kTableName` of its row class.
using TableMap = OrderedMap<std::string_view, RowMap>;

}  // namespace PlanTable
