#pragma once

#include <vector>

#include "core/config/config_manager.h"

// What a monster leaves behind, in two draws: its drop tables when it is made, their lines when it is killed.
namespace battle {

using DropList = std::vector<const PlanTable::ConfigManager::DropRate*>;

/// The first draw: each "table#chance" cell of the row attaches all lines of that table with its chance out of
/// 10000. An unknown table adds nothing.
DropList DrawDropTables(const PlanTable::Monster& monster);

/// One drop that happened: `count` of `itemId`.
struct Drop {
    int32_t itemId = 0;
    int32_t count = 0;
};

/// The second draw: each line drops with a chance of 1 in its rate; a rate of 0 or 1 always drops.
std::vector<Drop> DrawDrops(const DropList& list);

}  // namespace battle
