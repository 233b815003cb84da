/*
 * The file draws what monsters leave behind, either kill by kill or for many kills in one go. For
 * a single monster, TablesOf reads the Drop cells, RollDropTables collects the lines of the tables
 * that pass, and RollDrops later tests each collected line. RollDropsOfKills replaces both draws
 * with binomial ones, so its cost follows the number of lines and not the number of kills.
 */
#include "core/player/drops.h"

#include <random>

#include "core/config/cell.h"
#include "engine/base/random.h"
#include "foundation/random/random_values.h"
#include "foundation/saturating.h"

namespace Drops {
namespace {

/// A drop table's chance is out of this.
constexpr int kTableChanceOutOf = 10000;

/// The game's one generator, for the distributions of the standard library.
struct SharedGenerator {
    using result_type = uint64_t;
    static constexpr result_type min() { return 0; }
    // Stopping at 62 bits keeps max() + 1 from overflowing, even in a signed 64-bit integer.
    static constexpr result_type max() { return (uint64_t{1} << 62) - 1; }
    result_type operator()() const { return engine::random::Below(max() + 1); }
};

/// How many of `trials` pass a chance of `probability`.
int64_t Passing(int64_t trials, double probability) {
    // The distribution accepts only probabilities from 0 to 1, so a chance of 12000 out of 10000,
    // which is 1.2, must be caught here and passes every trial.
    if (trials <= 0 || probability <= 0) return 0;
    if (probability >= 1) return trials;
    SharedGenerator generator;
    return std::binomial_distribution<int64_t>(trials, probability)(generator);
}

}  // namespace

DropTables TablesOf(const PlanTable::Monster& monster) {
    DropTables tables;
    tables.reserve(monster.Drop.size());
    for (const std::string& text : monster.Drop) {
        const PlanTable::Cell cell(text);
        // Part 0 of the cell names the table and part 1 is its chance.
        tables.emplace_back(cell.Int(1), PlanTable::ConfigManager::dropRateMap.Find(std::string(cell.Text(0))));
    }
    return tables;
}

void RollDropTables(const DropTables& tables, DropList& dropList) {
    for (const auto& [chance, table] : tables) {
        // The draw stands before the null test, so a table that is missing still uses up one
        // random number and the later draws of a seeded run stay the same.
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

void RollDropsOfKills(const DropTables& tables, int64_t kills,
                      const std::function<void(int32_t itemId, int64_t count)>& drop) {
    for (const auto& [chance, table] : tables) {
        // With 1000 kills and a chance of 2500, about 250 kills carry the table; a line of rate 5
        // then drops about 50 times. All lines of the table share this one number, as they would
        // on a single monster.
        const int64_t carried = Passing(kills, static_cast<double>(chance) / kTableChanceOutOf);
        if (!table || carried == 0) continue;
        for (const auto& line : *table) {
            // A rate of 0 or 1 always drops.
            const int64_t dropped = line.rate <= 1 ? carried : Passing(carried, 1.0 / line.rate);
            if (dropped > 0) drop(line.itemId, SaturatingMultiply<int64_t>(dropped, line.count));
        }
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
