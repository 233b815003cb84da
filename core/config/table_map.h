#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/config/config_base.h"
#include "foundation/ordered_map.h"

namespace PlanTable {

/// The rows of one table by id, in the order of its design sheet.
using RowMap = OrderedMap<int32_t, std::shared_ptr<ConfigBase>>;

/// All tables, each under the `kTableName` of its row class.
using TableMap = OrderedMap<std::string_view, RowMap>;

/// Enters a table under its name. Throws std::logic_error when a table of that name is there already, which keeps it.
inline void AddTable(TableMap& tables, std::string_view name, RowMap rows) {
    if (!tables.try_emplace(name, std::move(rows)).second) {
        throw std::logic_error("A table named " + std::string(name) + " is there already");
    }
}

}  // namespace PlanTable
