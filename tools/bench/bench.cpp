#include "tools/bench/bench.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/platform/app.h"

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

std::vector<engine::BundlePtr> OpenBuiltBundles() {
    std::vector<engine::BundlePtr> bundles;
    for (const auto& file : std::filesystem::directory_iterator(engine::app::ContentFolder() / "AssetBundles")) {
        if (file.path().string().ends_with("_p")) bundles.push_back(engine::Bundle::Open(file));
    }
    return bundles;
}

SoftwareRelease::~SoftwareRelease() {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace bench
