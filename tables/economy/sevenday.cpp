/*
 * Builds eight rows with two lists of rewards, each cell an item id and a count joined by '#'.
 * Rows 1 to 7 hold one reward and two extras; row 8 holds seven, and its extras repeat the last
 * six of them.
 */
#include "tables/table.h"

namespace PlanTable {

Table<Sevenday> ConfigData::Sevenday() {
    using Row = PlanTable::Sevenday;
    Table<Row> table(8);
    // clang-format off
    table.AddRows<&Row::Reward, &Row::ExtraReward>({
        {1, {"207#1"}, {"1202#50", "3009#1"}},
        {2, {"3018#1"}, {"1336#50", "3009#1"}},
        {3, {"1202#100"}, {"1202#50", "3009#1"}},
        {4, {"609#1"}, {"1336#50", "3009#1"}},
        {5, {"1336#100"}, {"1202#50", "3009#1"}},
        {6, {"116#1"}, {"1202#50", "3009#1"}},
        {7, {"3009#10"}, {"1336#50", "3009#1"}},
        {8, {"3021#1", "3001#2000", "3009#10", "1402#2", "1401#2", "1338#10", "1204#5"}, {"3001#2000", "3009#10", "1402#2", "1401#2", "1338#10", "1204#5"}},
    });
    // clang-format on
    return table;
}

}  // namespace PlanTable
