#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace PlanTable {

using TextList = std::vector<std::string>;
using IntList = std::vector<int32_t>;

/// The base of every row class. Columns are spelled as on the design sheets. A compound cell joins its parts with
/// "#" and is read with Cell (core/config/cell.h).
struct ConfigBase {
    int32_t Id = 0;
};

}  // namespace PlanTable

/// Closes a row class, given its name and its columns in order. From that follow the table's name, the columns' names
/// (separated by ", "), Clone, and VisitColumns, which calls `visit` once with all cells.
/// Clone copies the list cells too, so that a change made to a clone never reaches the row the table shares.
#define TABLE_ROW(Row, ...)                                               \
    static constexpr std::string_view kTableName = #Row;                  \
    static constexpr std::string_view kColumnNames = "Id, " #__VA_ARGS__; \
    template <typename Visitor>                                           \
    void VisitColumns(Visitor&& visit) const {                            \
        visit(Id, __VA_ARGS__);                                           \
    }                                                                     \
    Row Clone() const {                                                   \
        return *this;                                                     \
    }
