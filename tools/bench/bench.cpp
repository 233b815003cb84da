#include "tools/bench/bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>

namespace bench {
namespace {

constexpr int kRounds = 3;
constexpr double kSecondsPerRound = 0.2;

std::vector<const Topic*>& Registry() {
    static std::vector<const Topic*> topics;
    return topics;
}

struct BestRound final : benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) time = std::min(time, run.GetAdjustedCPUTime());
        }
    }

    double time = std::numeric_limits<double>::infinity();
};

}  // namespace

Topic::Topic(const char* name, void (*measure)(Report&)) : name(name), measure(measure) {
    Registry().push_back(this);
}

const std::vector<const Topic*>& Topics() {
    return Registry();
}

double Milliseconds(const std::function<void()>& work) {
    const auto loop = [&work](benchmark::State& state) {
        while (state.KeepRunning()) work();
    };
    benchmark::RegisterBenchmark("work", loop)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(kSecondsPerRound)
        ->Repetitions(kRounds);
    BestRound best;
    benchmark::RunSpecifiedBenchmarks(&best);
    benchmark::ClearRegisteredBenchmarks();
    return best.time;
}

}  // namespace bench
