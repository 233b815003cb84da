/*
 * Draws a monster's loot in two steps, the first collecting pointers to table lines and the second
 * copying out those that drop.
 */
#include "core/battle/drops.h"

#include "core/config/cell.h"
#include "foundation/random/random_values.h"

namespace battle {
namespace {

constexpr int kChanceScale = 10000;

}  // namespace

DropList DrawDropTables(const PlanTable::Monster& monster) {
    DropList list;
    for (const std::string& text : monster.Drop) {
        const PlanTable::Cell cell(text);
        const int32_t chance = cell.Int(1);
        // A chance of 2500 passes on draws of 0 to 2499.
        if (UtilsExtend::RandomRange(0, kChanceScale) >= chance) continue;
        const auto* table = PlanTable::ConfigManager::dropRateMap.Find(std::string(cell.Text(0)));
        if (!table) continue;
        // The list points into dropRateMap's own lines, so it must not outlive them.
        for (const auto& line : *table) list.push_back(&line);
    }
    return list;
}

std::vector<Drop> DrawDrops(const DropList& list) {
    std::vector<Drop> drops;
    for (const auto* line : list) {
        if (line->rate > 1 && UtilsExtend::RandomRange(0, line->rate) != 0) continue;
        drops.push_back({line->itemId, line->count});
    }
    return drops;
}

}  // namespace battle
