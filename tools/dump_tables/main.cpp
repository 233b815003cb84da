// Prints every design table as JSON: {"Table": [{"Id": 1, "Column": value, ...}, ...], ...}, all in table order.

#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <ranges>

#include "tables/config_data.h"

namespace {

using Json = nlohmann::ordered_json;

Json NamedCells(std::string_view column_names, const std::vector<Json>& cells) {
    Json row;
    auto cell = cells.begin();
    for (const auto name : std::views::split(column_names, std::string_view(", "))) {
        row[std::string(name.begin(), name.end())] = *cell++;
    }
    return row;
}

template <typename Row>
void AddTable(Json& tables) {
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
