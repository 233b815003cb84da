#include "tables/table.h"

namespace PlanTable {
namespace {

constexpr int32_t kTopLevel = 99;
constexpr int32_t kFirstLevels[] = {10, 20, 50, 100, 150, 200, 300, 500, 700, 1000, 2000, 5000, 8000, 12000};

/// What a later level costs, in per cent of the level before it.
int32_t GrowthPercent(int32_t level) {
    if (level <= 30) return 120;
    if (level <= 50) return 110;
    if (level <= 70) return 105;
    return 103;
}

}  // namespace

Table<WeaponUpNeed> ConfigData::WeaponUpNeed() {
    using Row = PlanTable::WeaponUpNeed;
    Table<Row> table(kTopLevel);
    int32_t level = 0;
    for (const int32_t need : kFirstLevels) table.Add(++level).UpNeed = need;
    while (++level <= kTopLevel) table.Add(level).UpNeed = table[level - 1].UpNeed * GrowthPercent(level) / 100;
    return table;
}

}  // namespace PlanTable
