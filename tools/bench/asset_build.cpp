#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/bench/bench.h"

// The content built from nothing: every picture rendered, every sound synthesised, every bundle packed, on the
// eight cores a developer's machine is expected to have. The build's own cache is set aside for a fresh one.
namespace {

constexpr int kCores = 8;
/// Each of the reference's threads runs the plain rules this many times.
constexpr int kPlainRulesEachCore = 400;
/// The old limit, 180 s, over the reference's time on a quiet machine, 1.1 s.
constexpr double kMostShare = 160;

/// The wall time of the plain rules on every core the build may use at once, one thread a core: compute on as many
/// cores as the build's renderers and synthesisers, which the machine's other work slows alike.
double PlainRulesOnAllCoresMilliseconds() {
    return bench::WallMilliseconds([] {
        std::vector<std::thread> threads;
        threads.reserve(kCores);
        for (int core = 0; core < kCores; ++core) {
            threads.emplace_back([] { bench::Keep(bench::PlainRulesWallMilliseconds(kPlainRulesEachCore)); });
        }
        for (std::thread& thread : threads) thread.join();
    });
}

/// Keeps this process, and so the children it starts, on the first cores it may use, and gives the rest back after.
class CoreLimit {
public:
    explicit CoreLimit(int cores) {
        if (sched_getaffinity(0, sizeof(saved_), &saved_) != 0) throw std::runtime_error("cannot read the cores");
        cpu_set_t limited;
        CPU_ZERO(&limited);
        for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < cores; ++cpu) {
            if (!CPU_ISSET(cpu, &saved_)) continue;
            CPU_SET(cpu, &limited);
            ++kept;
        }
        sched_setaffinity(0, sizeof(limited), &limited);
    }
    ~CoreLimit() { sched_setaffinity(0, sizeof(saved_), &saved_); }
    CoreLimit(const CoreLimit&) = delete;
    CoreLimit& operator=(const CoreLimit&) = delete;

private:
    cpu_set_t saved_{};
};

const bench::Topic kAssetBuild("asset_build", [](bench::Report& report) {
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("sorvane-cold-" + std::to_string(getpid()));
    std::filesystem::remove_all(scratch);
    const std::vector<std::string> command = {
        SORVANE_PYTHON, SORVANE_ASSET_BUILD,  "--sources", SORVANE_ASSET_SOURCES, "--output",     scratch / "content",
        "--cache",      scratch / "cache",    "--font",    SORVANE_FONT,          "--sound-font", SORVANE_SOUND_FONT,
        "--scripts",    SORVANE_SEALED_MODULE};
    bench::Share share;
    try {
        const CoreLimit limit(kCores);
        share = bench::Between([&] { return bench::WallMilliseconds([&] { bench::Run(command); }); },
                               PlainRulesOnAllCoresMilliseconds);
    } catch (...) {
        std::filesystem::remove_all(scratch);
        throw;
    }
    std::filesystem::remove_all(scratch);
    report.AddShare("cold_on_8_cores", "plain_rules", share, kMostShare);
});

}  // namespace
