#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/platform/app.h"
#include "tools/bench/bench.h"
#include "tools/bench/game_screen.h"

// A day of the game on the virtual clock: the late, armed swordsman fights on stage 50 with the top bar over him, and
// the process's resident memory stays small and stops growing once every pool has reached its busiest need. The day
// runs in a process of its own, so that what other topics left behind does not count.
namespace {

constexpr const char* kAlone = "SORVANE_BENCH_ALONE";
constexpr int32_t kStage = 50;
constexpr double kDaySeconds = 24 * 60 * 60;
/// Frames of a quarter second: the battle's ticks, tweens and pools see every moment they would at 60 frames a
/// second, coarser, and the day takes minutes.
constexpr double kFrameSeconds = 0.25;
/// Drawn now and then, so that the atlases of sprites and glyphs and the cached quads take their part.
constexpr double kDrawEverySeconds = 30;
constexpr double kReadEverySeconds = 10 * 60;
constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr double kMostMegabytes = 250;
/// The second half of the day: a leak of a few hundred bytes a kill, or of one node a minute, grows well past this.
constexpr double kMostLateGrowthMegabytes = 2;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) throw std::runtime_error("cannot read /proc/self/statm");
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMegabyte;
}

void MeasureHere(bench::Report& report) {
    const double before = ResidentMegabytes();
    bench::GameScreen screen("late_armed", kStage);
    screen.Draw();
    const double start = ResidentMegabytes();
    double peak = start;
    double half = start;
    double since_drawn = 0;
    for (double played = 0; played < kDaySeconds;) {
        for (double read = 0; read < kReadEverySeconds; read += kFrameSeconds) {
            screen.Step(kFrameSeconds);
            if ((since_drawn += kFrameSeconds) >= kDrawEverySeconds) {
                screen.Draw();
                since_drawn = 0;
            }
        }
        played += kReadEverySeconds;
        const double now = ResidentMegabytes();
        peak = std::max(peak, now);
        if (played <= kDaySeconds / 2) half = now;
    }
    const double end = ResidentMegabytes();
    report.Add("before_game_mb", before, kMostMegabytes);
    report.Add("day_start_mb", start, kMostMegabytes);
    report.Add("day_peak_mb", peak, kMostMegabytes);
    report.Add("day_end_mb", end, kMostMegabytes);
    report.Add("day_second_half_growth_mb", end - half, kMostLateGrowthMegabytes);
}

const bench::Topic kMemory("memory", [](bench::Report& report) {
    if (std::getenv(kAlone)) return MeasureHere(report);
    const std::string command =
        std::string(kAlone) + "=1 '" + (engine::app::ProgramFolder() / "bench").string() + "' memory. --json";
    FILE* child = popen(command.c_str(), "r");
    if (!child) throw std::runtime_error("cannot start the day's own process");
    std::string output;
    char buffer[4096];
    for (size_t read = 0; (read = fread(buffer, 1, sizeof buffer, child)) > 0;) output.append(buffer, read);
    if (pclose(child) != 0) throw std::runtime_error("the day's own process failed");
    const std::string prefix = "memory.";
    for (const auto& figure : nlohmann::json::parse(output)) {
        const std::string name = figure.at("name");
        report.Add(name.substr(prefix.size()), figure.at("value"), figure.at("limit"));
    }
});

}  // namespace
