#include "tools/bench/bench.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "engine/platform/app.h"

namespace bench {
namespace {

constexpr int kRounds = 3;
constexpr double kSecondsPerRound = 0.2;

bool short_form = false;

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

bool Short() {
    return short_form;
}

void SetShort(bool on) {
    short_form = on;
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

void Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // What it tells of its progress would mix with the figures; its errors still reach the terminal.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started = posix_spawnp(&child, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (started != 0) throw std::runtime_error("cannot start " + arguments[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(arguments[0] + " failed");
    }
}

SoftwareRelease::~SoftwareRelease() {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace bench
