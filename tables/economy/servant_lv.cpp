/*
 * Builds the rows of levels 1 to 99 from three piecewise straight curves read through ValueAt, and
 * derives the remaining columns as fixed shares of health and attack.
 */
#include "tables/slope.h"
#include "tables/table.h"

namespace PlanTable {
namespace {

constexpr int32_t kTopLevel = 99;

// Each slope starts afresh from its own value: level 29 needs 100 + 100 * 28 = 2900, and level 30
// starts at 3000.
constexpr Slope kExperience[] = {{1, 100, 100}, {30, 3000, 300}, {50, 9000, 500}, {70, 19000, 1000}};
constexpr Slope kHealth[] = {{1, 100, 20}, {21, 500, 50}, {31, 1000, 100}, {51, 3000, 200}, {81, 9000, 500}};
constexpr Slope kAttack[] = {{1, 30, 20}, {30, 610, 30}, {51, 1300, 100}, {71, 3300, 200}, {82, 5500, 500}};

}  // namespace

Table<ServantLv> ConfigData::ServantLv() {
    using Row = PlanTable::ServantLv;
    Table<Row> table(kTopLevel);
    for (int32_t level = 1; level <= kTopLevel; ++level) {
        Row& row = table.Add(level);
        row.upNeed = ValueAt(kExperience, level);
        row.HP = ValueAt(kHealth, level);
        // Multiplying comes first because 3 / 10 alone is 0 in integers: 120 gives 36.
        row.MP = row.HP * 3 / 10;
        row.Atk = row.Spell = row.Mental = ValueAt(kAttack, level);
        row.Armor = row.Defense = row.Mental2 = row.Atk * 8 / 10;
    }
    return table;
}

}  // namespace PlanTable
