#pragma once

#include <functional>
#include <vector>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"

// What a monster leaves behind, in two draws: which of its drop tables it carries, drawn when it is made, and which
// lines of them drop, drawn when it is killed.
namespace Drops {

/// A monster's drop list. The lines belong to the configuration and are shared by every monster that carries them.
using DropList = std::vector<const PlanTable::ConfigManager::DropRate*>;

/// A monster's Drop cells, read once: each table with its chance out of 10000. A table that the configuration lacks
/// stays, as null, since it is drawn for all the same.
using DropTables = std::vector<std::pair<int32_t, const std::vector<PlanTable::ConfigManager::DropRate>*>>;
DropTables TablesOf(const PlanTable::Monster& monster);

/// The first draw for tables read before.
void RollDropTables(const DropTables& tables, DropList& dropList);
/// The first draw: appends the lines of every table of the monster's Drop cells that passes its chance out of 10000.
void RollDropTables(const PlanTable::Monster& monster, DropList& dropList);
/// The second draw: calls `drop` with the item and count of every line that passes its chance of 1 in its rate.
void RollDrops(const DropList& dropList, const std::function<void(int32_t itemId, int64_t count)>& drop);
/// Both draws for `kills` monsters at once, as many monsters' worth of drops as the draws one by one would give, in
/// the same chances: for each table, how many of the kills carry it; for each of its lines, how many of those drop
/// it. `drop` is called once a line that drops at all, in table and line order, with the sum of its items.
void RollDropsOfKills(const DropTables& tables, int64_t kills,
                      const std::function<void(int32_t itemId, int64_t count)>& drop);
/// The second draw, as the entries that the drops make.
ItemList RollDropItems(const DropList& dropList);

}  // namespace Drops
