#include "core/player/drops.h"

#include "core/config/cell.h"
#include "foundation/random/random_values.h"

namespace Drops {
namespace {

/// A drop table's chance is out of this.
constexpr int kTableChanceOutOf = 10000;

}  // namespace

DropTables TablesOf(const PlanTable::Monster& monster) {
    DropTables tables;
    tables.reserve(monster.Drop.size());
    for (const std::string& text : monster.Drop) {
        const PlanTable::Cell cell(text);
        tables.emplace_back(cell.Int(1), PlanTable::ConfigManager::dropRateMap.Find(std::string(cell.Text(0))));
    }
    return tables;
}

void RollDropTables(const DropTables& tables, DropList& dropList) {
    for (const auto& [chance, table] : tables) {
        if (UtilsExtend::RandomRange(0, kTableChanceOutOf) >= chance || !table) continue;
        for (const auto& line : *table) dropList.push_back(&line);
    }
}

void RollDropTables(const PlanTable::Monster& monster, DropList& dropList) {
    RollDropTables(TablesOf(monster), dropList);
}

void RollDrops(const DropList& dropList, const std::function<void(int32_t itemId, int64_t count)>& drop) {
    for (const auto* line : dropList) {
        // A rate of 0 or 1 always drops.
        if (line && (line->rate <= 1 || UtilsExtend::RandomRange(0, line->rate) == 0)) drop(line->itemId, line->count);
    }
}

ItemList RollDropItems(const DropList& dropList) {
    ItemList items;
    RollDrops(dropList, [&items](int32_t itemId, int64_t count) {
        ItemList made = DataBase::NewGameItem(itemId, count);
        items.insert(items.end(), made.begin(), made.end());
    });
    return items;
}

}  // namespace Drops
