/*
 * Builds seven rows that give the same item and count twice: Reward is a single text cell, while
 * ExtraReward is a list that holds an equal cell.
 */
#include "tables/table.h"

namespace PlanTable {

Table<Sign> ConfigData::Sign() {
    using Row = PlanTable::Sign;
    Table<Row> table(7);
    table.AddRows<&Row::Reward, &Row::ExtraReward>({
        {1, "3000#200000", {"3000#200000"}},
        {2, "3009#1", {"3009#1"}},
        {3, "1429#5", {"1429#5"}},
        {4, "3009#1", {"3009#1"}},
        {5, "1202#50", {"1202#50"}},
        {6, "3009#1", {"3009#1"}},
        {7, "1336#50", {"1336#50"}},
    });
    return table;
}

}  // namespace PlanTable
