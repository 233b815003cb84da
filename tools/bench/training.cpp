#include "engine/base/random.h"
#include "pages/training/training_rules.h"
#include "tests/support/shipped_config.h"
#include "tools/bench/bench.h"

namespace {

constexpr int64_t kStart = 1'800'000'000;
constexpr int64_t kOneDaySec = 86'400;
constexpr int64_t kMonthSec = 30 * kOneDaySec;
/// A frame over the plain rules' time on a quiet machine, 1.9 ms.
constexpr double kMostDayShare = 9;
/// The start may take a little longer once, 50 ms: a month away should still not be felt.
constexpr double kMostMonthShare = 25;

/// The time of making up `away` seconds when the game starts, one tick of all the events missed, against the plain
/// rules taken in turns with it.
bench::Share CatchUp(int64_t away) {
    return bench::Paired(
        [away] {
            DataBase::RoleData role;
            role.KongFuLevel[1] = std::make_shared<Data::KongFuInfo>(Data::KongFuInfo{.CnfId = 1, .Level = 1});
            Pages::Training::Select(role, 1, kStart);
            const auto outcome = Pages::Training::CatchUp(role, kStart + away);
            bench::Keep(outcome);
        },
        [] { bench::Keep(bench::PlainRules()); });
}

const bench::Topic kTraining("training", [](bench::Report& report) {
    test::LoadShippedConfig();
    engine::random::Seed(5);
    // 8,640 events within one frame.
    report.AddShare("catch_up_day", "plain_rules", CatchUp(kOneDaySec), kMostDayShare);
    report.AddShare("catch_up_month", "plain_rules", CatchUp(kMonthSec), kMostMonthShare);
});

}  // namespace
