#include "tables/config_data.h"
#include "tools/bench/bench.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60;

// The game builds every table while the first screen waits, so the whole build must fit in one frame.
const bench::Topic kTables("tables", [](bench::Report& report) {
    report.Add("build_all_ms", bench::Milliseconds([] { bench::Keep(PlanTable::ConfigData()); }), kFrameMs);
});

}  // namespace
