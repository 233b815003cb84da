#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/bench/bench.h"

// The content built from nothing: every picture rendered, every sound synthesised, every bundle packed, on the
// eight cores a developer's machine is expected to have. The build's own cache is set aside for a fresh one.
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCores = 8;
constexpr double kMostSeconds = 180;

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
    const Clock::time_point begin = Clock::now();
    try {
        const CoreLimit limit(kCores);
        bench::Run(command);
    } catch (...) {
        std::filesystem::remove_all(scratch);
        throw;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    std::filesystem::remove_all(scratch);
    report.Add("cold_on_8_cores_s", seconds, kMostSeconds);
});

}  // namespace
