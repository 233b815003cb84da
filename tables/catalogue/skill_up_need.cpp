/*
 * Builds the needs of levels 1 to 99: eleven listed values, then a line that rises by 5, from 155
 * at level 12 to 590 at level 99.
 */
#include "tables/table.h"

namespace PlanTable {

Table<SkillUpNeed> ConfigData::SkillUpNeed() {
    constexpr int kLevels = 99;
    constexpr int kFirstLevels[] = {5, 10, 15, 20, 30, 40, 50, 70, 100, 130, 140};

    Table<PlanTable::SkillUpNeed> table(kLevels);
    for (int level = 1; level <= kLevels; ++level) {
        table.Add(level).UpNeed = level <= std::ssize(kFirstLevels) ? kFirstLevels[level - 1] : 5 * level + 95;
    }
    return table;
}

}  // namespace PlanTable
