/*
 * Gathers the topics, times work and turns the times into shares of a reference. Topics register
 * themselves while the program's globals are built and are read later through Topics().
 * Milliseconds and Round share BestOf, which hands the work to Google Benchmark, while Alternate
 * and Between take functions that return a time, so processor time and wall time both fit.
 * PlainRules is the fixed workload such shares can be taken against.
 */
#include "tools/bench/bench.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/platform/app.h"

namespace bench {
namespace {

constexpr int kRounds = 3;
constexpr double kSecondsPerRound = 0.2;

bool short_form = false;

// A static inside the function is built at first use, so the list exists before the first topic
// registers, whichever source file's globals come first. The order of topics across files is not
// fixed.
std::vector<const Topic*>& Registry() {
    static std::vector<const Topic*> topics;
    return topics;
}

struct BestRound final : benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as the standard deviation,
            // which would pass for a very good time. The adjusted time is that of one iteration,
            // in the unit BestOf sets.
            if (run.run_type == Run::RT_Iteration) time = std::min(time, run.GetAdjustedCPUTime());
        }
    }

    double time = std::numeric_limits<double>::infinity();
};

}  // namespace

// The registry keeps the address and never drops it, so a topic must outlive the last use of
// Topics().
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

namespace {

/// The best of `rounds` rounds.
double BestOf(const std::function<void()>& work, int rounds) {
    const auto loop = [&work](benchmark::State& state) {
        while (state.KeepRunning()) work();
    };
    benchmark::RegisterBenchmark("work", loop)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(kSecondsPerRound)
        ->Repetitions(rounds);
    BestRound best;
    benchmark::RunSpecifiedBenchmarks(&best);
    // Benchmarks stay registered until cleared: the next call would otherwise run this work again,
    // through a reference that may be dead by then.
    benchmark::ClearRegisteredBenchmarks();
    return best.time;
}

// Takes a copy because it sorts, and needs at least one value. An even count gives the mean of the
// middle two: 1, 2, 4, 9 gives 3.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

double Milliseconds(const std::function<void()>& work) {
    return BestOf(work, kRounds);
}

Share Alternate(const std::function<double()>& work, const std::function<double()>& reference, int rounds) {
    std::vector<double> works;
    std::vector<double> references;
    std::vector<double> shares;
    for (int round = 0; round < rounds; ++round) {
        works.push_back(work());
        references.push_back(reference());
        shares.push_back(works.back() / references.back());
    }
    // The share need not equal work_ms over reference_ms: works 10, 30, 12 against references 5,
    // 10, 4 give shares 2, 3, 3 and so 3, while the medians 12 and 5 would give 2.4.
    return {.work_ms = Median(works), .reference_ms = Median(references), .share = Median(shares)};
}

Share Between(const std::function<double()>& once, const std::function<double()>& reference) {
    const double before = reference();
    const double work = once();
    // The second reference runs here, after the work, so a steady drift in speed largely evens
    // out: references of 10 and 14 ms make 12, and 24 ms of work a share of 2.
    const double mean = (before + reference()) / 2;
    return {.work_ms = work, .reference_ms = mean, .share = work / mean};
}

double Round(const std::function<void()>& work) {
    return BestOf(work, 1);
}

Share Paired(const std::function<void()>& work, const std::function<void()>& reference, int rounds) {
    return Alternate([&] { return Round(work); }, [&] { return Round(reference); }, rounds);
}

double WallMilliseconds(const std::function<void()>& work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

double PlainRulesWallMilliseconds(int calls) {
    return WallMilliseconds([calls] {
        for (int call = 0; call < calls; ++call) Keep(PlainRules());
    });
}

int64_t PlainRules() {
    constexpr int kRecords = 2000;
    constexpr int kDraws = 6000;
    struct Record {
        int64_t count = 0;
        std::string name;
    };
    // The fixed start gives each call the same draws, hence equal work and an equal sum.
    uint64_t state = 0x9E3779B97F4A7C15U;
    const auto draw = [&state](uint64_t bound) {
        state = state * 6364136223846793005U + 1442695040888963407U;
        // The low bits of such a generator repeat in short cycles, so the high 31 are used, which
        // also fit an int.
        return static_cast<int>((state >> 33) % bound);
    };
    std::map<int, Record> ordered;
    std::unordered_map<int, int64_t> hashed;
    for (int i = 0; i < kRecords; ++i) {
        const int key = draw(kRecords * 4);
        ordered[key] = {.count = i, .name = "item" + std::to_string(key)};
        hashed[key] += i;
    }
    int64_t sum = 0;
    for (int i = 0; i < kDraws; ++i) {
        const int key = draw(kRecords * 4);
        if (const auto found = ordered.find(key); found != ordered.end()) {
            sum += found->second.count + static_cast<int64_t>(found->second.name.size());
            if (i % 3 == 0) ordered.erase(found);
        } else {
            ordered.try_emplace(key, Record{.count = i, .name = "drop" + std::to_string(i)});
        }
        // Folds the key into 0 to 1999, so 5000 counts under 1000. A missing entry starts at 0,
        // and the old count is summed before it grows.
        sum += hashed[key % kRecords]++;
    }
    return sum + static_cast<int64_t>(ordered.size());
}

void Report::AddShare(const std::string& work, const std::string& reference, const Share& share, double limit) {
    Print(work + "_ms", share.work_ms);
    Print(work + "_" + reference + "_ms", share.reference_ms);
    Add(work + "_share_of_" + reference, share.share, limit);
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
    // The call takes non-const pointers but leaves the strings alone. They still belong to
    // `arguments`, whose first entry must name the program.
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
    // A child ended by a signal fails too; its exit status means something only once WIFEXITED
    // holds, hence the order.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(arguments[0] + " failed");
    }
}

SoftwareRelease::~SoftwareRelease() {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace bench
