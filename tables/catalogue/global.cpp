/*
 * Builds a table of one row, id 1, whose two filled columns are lists of number pairs joined by
 * '#'.
 */
#include "tables/table.h"

namespace PlanTable {

Table<Global> ConfigData::Global() {
    Table<PlanTable::Global> table(1);
    auto& row = table.Add(1);
    row.FiveDayReward = {"3001#500", "1428#1", "1204#5", "1339#2", "3009#5"};
    row.weight = {"0#10000", "1#3000", "2#1000", "3#300", "4#100"};
    return table;
}

}  // namespace PlanTable
