/*
 * Builds a table of four rows, in which ids 1 to 4 need items 3002 to 3005 in turn.
 */
#include "tables/table.h"

namespace PlanTable {

Table<Servant> ConfigData::Servant() {
    using Row = PlanTable::Servant;
    Table<Row> table(4);
    table.AddRows<&Row::NeedItem>({
        {1, 3002},
        {2, 3003},
        {3, 3004},
        {4, 3005},
    });
    return table;
}

}  // namespace PlanTable
