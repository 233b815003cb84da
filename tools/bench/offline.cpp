/*
 * Measures what granting one day of offline earnings costs, as a share of the time of
 * bench::PlainRules. The shipped tables have to be loaded first, because CostliestStage picks the
 * stage from them. The random generator gets a fixed seed before the timing.
 */
#include "core/player/offline_earnings.h"
#include "engine/base/random.h"
#include "tests/support/shipped_config.h"
#include "tools/bench/bench.h"

namespace {

constexpr int64_t kStart = 1'800'000'000;
constexpr int64_t kOneDaySec = 86400;
/// A frame over the plain rules' time on a quiet machine, 1.9 ms.
constexpr double kMostDayShare = 9;

/// The stage whose normal monster carries the most drop lines: the costliest to fight offline.
int32_t CostliestStage() {
    using PlanTable::ConfigManager;
    // Stage 1 stands when no stage's monster has any drop lines.
    int32_t costliest = 1;
    size_t most = 0;
    for (const PlanTable::GameMap* stage : ConfigManager::GetConfigList<PlanTable::GameMap>()) {
        const PlanTable::Monster* monster = ConfigManager::GetMonsterByName(stage->NormalMon);
        if (!monster) continue;
        size_t lines = 0;
        for (const std::string& cell : monster->Drop) {
            // The key is the text before the first '#'; a cell without one is looked up whole, and
            // an unknown key adds nothing.
            if (const auto* table = ConfigManager::dropRateMap.Find(cell.substr(0, cell.find('#'))))
                lines += table->size();
        }
        // On a tie the earlier stage in the table stays.
        if (lines > most) {
            most = lines;
            costliest = stage->Id;
        }
    }
    return costliest;
}

const bench::Topic kOffline("offline", [](bench::Report& report) {
    test::LoadShippedConfig();
    engine::random::Seed(3);
    const int32_t stage = CostliestStage();
    int64_t items = 0;
    const bench::Share grant = bench::Paired(
        [&] {
            // Built anew in each run, so every grant starts from the same role and covers the full
            // day.
            DataBase::RoleData role;
            role.Level = 1;
            role.CurMap = stage;
            role.OfflineTimeSec = kStart;
            const auto earnings = Offline::GrantOfflineEarnings(role, kStart + kOneDaySec);
            items = static_cast<int64_t>(earnings->items.size());
            bench::Keep(role);
        },
        [] { bench::Keep(bench::PlainRules()); });
    // 43,200 kills, granted within one frame.
    report.AddShare("day", "plain_rules", grant, kMostDayShare);
    bench::Keep(items);
});

}  // namespace
