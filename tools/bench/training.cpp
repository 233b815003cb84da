#include "engine/base/random.h"
#include "pages/training/training_rules.h"
#include "tests/support/shipped_config.h"
#include "tools/bench/bench.h"

namespace {

constexpr int64_t kStart = 1'800'000'000;
constexpr int64_t kOneDaySec = 86'400;
constexpr int64_t kMonthSec = 30 * kOneDaySec;
constexpr double kFrameMs = 1000.0 / 60;
/// The start may take a little longer once; a month away should still not be felt.
constexpr double kMonthLimitMs = 50;

/// The time of making up `away` seconds when the game starts: one tick of all the events missed.
double CatchUpMs(int64_t away) {
    return bench::Milliseconds([away] {
        DataBase::RoleData role;
        role.KongFuLevel[1] = std::make_shared<Data::KongFuInfo>(Data::KongFuInfo{.CnfId = 1, .Level = 1});
        Pages::Training::Select(role, 1, kStart);
        const auto outcome = Pages::Training::CatchUp(role, kStart + away);
        bench::Keep(outcome);
    });
}

const bench::Topic kTraining("training", [](bench::Report& report) {
    test::LoadShippedConfig();
    engine::random::Seed(5);
    // 8,640 events within one frame.
    report.Add("catch_up_day_ms", CatchUpMs(kOneDaySec), kFrameMs);
    report.Add("catch_up_month_ms", CatchUpMs(kMonthSec), kMonthLimitMs);
});

}  // namespace
