#pragma once

#include <initializer_list>
#include <stdexcept>
#include <tuple>

#include "tables/config_data.h"

namespace PlanTable {

/// The compound cell of the given numbers: Joined({3000, 100}) is "3000#100".
std::string Joined(std::initializer_list<int64_t> parts);

/// An item id and a count, or an attribute id and a value, as one cell.
inline std::string Entry(int64_t id, int64_t amount) {
    return Joined({id, amount});
}

/// How a cell of a column is written in a sheet. Plain literals keep even a long sheet quick to compile.
template <typename Column>
struct Literal;
template <typename Row, typename Number>
struct Literal<Number Row::*> {
    using Type = Number;
};
template <typename Row>
struct Literal<std::string Row::*> {
    using Type = const char*;
};
template <typename Row>
struct Literal<TextList Row::*> {
    using Type = std::initializer_list<const char*>;
};
template <typename Row>
struct Literal<IntList Row::*> {
    using Type = std::initializer_list<int32_t>;
};

/// One table while its builder fills it. Columns that are never set stay 0, false or empty.
///
///     Table<Row> table(2);
///     table.AddRows<&Row::Name, &Row::Times, &Row::Item>({
///         {1, "白银镖", 600, {"3000#100", "3001#5"}},
///         {2, "黄金镖", 900, {}},
///     });
///     return table;
template <typename Row>
class Table {
public:
    /// The lines of a sheet: an id, then a cell for each of the columns.
    template <auto... Columns>
    using Sheet = std::initializer_list<std::tuple<int32_t, typename Literal<decltype(Columns)>::Type...>>;

    explicit Table(size_t row_count) { rows_.reserve(row_count); }

    /// Appends an empty row. Throws std::logic_error when the id is taken.
    Row& Add(int32_t id) {
        const auto row = std::make_shared<Row>();
        row->Id = id;
        if (!rows_.try_emplace(id, row).second) throw std::logic_error("Two rows share the id " + std::to_string(id));
        return *row;
    }

    /// A row added earlier. Throws std::out_of_range when there is none.
    Row& operator[](int32_t id) { return static_cast<Row&>(*rows_.at(id)); }

    /// Appends a row for each line.
    template <auto... Columns>
    void AddRows(Sheet<Columns...> sheet) {
        for (const auto& line : sheet) Add(std::get<0>(line));
        SetCells<Columns...>(sheet);
    }

    /// Fills further columns of rows added earlier.
    template <auto... Columns>
    void SetCells(Sheet<Columns...> sheet) {
        const auto fill = [this](int32_t id, const auto&... cells) {
            Row& row = (*this)[id];
            (Assign(row.*Columns, cells), ...);
        };
        for (const auto& line : sheet) std::apply(fill, line);
    }

    RowMap TakeRows() && { return std::move(rows_); }

private:
    template <typename Column, typename Value>
    static void Assign(Column& column, const Value& value) {
        column = value;
    }
    static void Assign(TextList& column, std::initializer_list<const char*> texts) {
        column.assign(texts.begin(), texts.end());
    }

    RowMap rows_;
};

}  // namespace PlanTable
