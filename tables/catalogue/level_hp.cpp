/*
 * Builds the rows of levels 1 to 295 from three sources: an exact growth series for the
 * experience, straight lines for HP and MP, and one piecewise line shared by six fighting columns.
 */
#include "tables/catalogue/growth_series.h"
#include "tables/table.h"

namespace PlanTable {
namespace {

constexpr int kLevels = 295;

/// The common value of the three attacks and the three defences. The slopes are in thousandths.
int FightingValue(int level) {
    // Levels start at 1, so a lower one would read before the array. Each later branch counts from
    // the last level of the branch before it: level 6 gives (42250 + 6300) / 1000 = 48, and level
    // 20 gives 145050 / 1000 = 145.
    constexpr int kFirstLevels[] = {11, 23, 29, 42, 42};
    if (level <= 5) return kFirstLevels[level - 1];
    if (level <= 19) return (42'250 + 6'300 * (level - 5)) / 1000;
    if (level <= 40) return (130'470 + 14'580 * (level - 19)) / 1000;
    if (level <= 60) return (436'760 + 40'240 * (level - 40)) / 1000;
    if (level <= 80) return (1'241'800 + 89'330 * (level - 60)) / 1000;
    return (3'028'697 + 182'303 * (level - 80)) / 1000;
}

}  // namespace

Table<LevelHP> ConfigData::LevelHP() {
    // The list covers levels 1 to 21, and level 22 is the first to grow: 30000 * 130 / 100 =
    // 39000. The last band must reach kLevels, or the loop below would index past the series.
    const auto experience =
        GrowthSeries({30,   100,  200,  300,  500,  1000,  1500,  2000,  2500,  3000, 4000,
                      5000, 6000, 7000, 8000, 9000, 12000, 15000, 20000, 25000, 30000},
                     {{30, 130}, {40, 120}, {60, 110}, {80, 106}, {100, 104}, {150, 102}, {240, 101}, {kLevels, 120}});

    Table<PlanTable::LevelHP> table(kLevels);
    for (int level = 1; level <= kLevels; ++level) {
        auto& row = table.Add(level);
        row.upNeed = experience[level];
        row.HP = 100 * level;
        row.MP = 40 + 10 * level;
        row.Atk = row.Armor = row.Spell = row.Defense = row.Mental = row.Mental2 = FightingValue(level);
    }
    return table;
}

}  // namespace PlanTable
