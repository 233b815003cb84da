// Prints every design table as JSON: {"Table": [{"Id": 1, "Column": value, ...}, ...], ...}, all in table order.

#include <fmt/core.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

#include "tables/config_data.h"

namespace {

using Json = nlohmann::ordered_json;

// Cuts `column_names` at each ", " and pairs the names with `cells` by position, so there must be
// at least as many cells as names. For "Id, Name", the first name ends at 2 and the next starts at
// 4; no separator follows, so `end` becomes 8 and `start` 10, past the size, which ends the loop.
Json NamedCells(std::string_view column_names, const std::vector<Json>& cells) {
    Json row;
    auto cell = cells.begin();
    constexpr std::string_view kBetween = ", ";
    for (size_t start = 0; !column_names.empty() && start <= column_names.size();) {
        const size_t end = std::min(column_names.find(kBetween, start), column_names.size());
        row[std::string(column_names.substr(start, end - start))] = *cell++;
        start = end + kBetween.size();
    }
    return row;
}

template <typename Row>
void AddTable(Json& tables) {
    // The reference holds only while no other table is added to `tables`, so each table is filled
    // before the next begins.
    Json& rows = tables[std::string(Row::kTableName)];
    for (const auto& [id, row] : PlanTable::ConfigData::classDataMap().at(Row::kTableName)) {
        static_cast<const Row&>(*row).VisitColumns(
            [&rows](const auto&... cells) { rows.push_back(NamedCells(Row::kColumnNames, {Json(cells)...})); });
    }
}

template <typename... Rows>
Json AllTables(PlanTable::RowClasses<Rows...>) {
    Json tables;
    (AddTable<Rows>(tables), ...);
    return tables;
}

}  // namespace

int main() {
    fmt::print("{}\n", AllTables(PlanTable::AllRowClasses()).dump(1));
}
