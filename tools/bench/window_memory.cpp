#include <fmt/core.h>

#include <cstdio>
#include <string>

#include "tools/bench/bench.h"
#include "tools/bench/window.h"

// The memory of the real shell in its window with the biggest character there is: after a tour of every page it
// holds little more than the bare program, and as it plays on it stops growing. The shell runs on the wall clock, so
// the full form plays an hour of it and the short one two minutes, each judged by its second half: a leak of a node a
// kill, or of the pictures of a page each visit, shows within it. OpenGL asked for by name, which here runs in a
// software rasteriser that holds every texture in the process's memory as a graphics card would hold it in its own, is
// toured once and printed, not judged.
namespace {

using bench::window::Drawing;
using bench::window::Windowed;

constexpr double kSettleSeconds = 5;
constexpr double kMostOverBareMegabytes = 100;
constexpr double kMostLateGrowthMegabytes = 2;
constexpr double kPlaySeconds = 3600;
constexpr double kShortPlaySeconds = 120;
constexpr double kTapSeconds = 1.2;

/// Pixels of the window: the bottom bar's pages with the tabs of each, and the top bar's windows, each closed again.
struct Tap {
    int x;
    int y;
};
constexpr Tap kTour[] = {
    {549, 675},  {288, 127}, {456, 127}, {624, 127}, {120, 127},                           // character: its tabs
    {731, 675},  {913, 675},                                                               // training, manor
    {1095, 675}, {320, 128}, {508, 128}, {696, 128}, {884, 128}, {1072, 128}, {132, 128},  // the sect's halls
    {367, 675},  {185, 675},                                                               // map, battle
    {1034, 45},  {1152, 72}, {1102, 45}, {1152, 78},                                       // ranking, sign-in
};
constexpr int kTourRounds = 2;

const bench::Topic kWindowMemory("window_memory", [](bench::Report& report) {
    bench::window::Service service;
    const double play = bench::Short() ? kShortPlaySeconds : kPlaySeconds;
    for (const Drawing drawing : {Drawing::Software, Drawing::Default, Drawing::OpenGl}) {
        const std::string name = bench::window::Name(drawing);
        const bool judged = bench::window::Judged(drawing);
        Windowed bare(drawing);
        const auto shell = service.OpenGame("huge", drawing);
        bench::window::Wait(kSettleSeconds);
        for (int round = 0; round < (judged ? kTourRounds : 1); ++round) {
            for (const Tap& tap : kTour) {
                shell->Tap(tap.x, tap.y);
                bench::window::Wait(kTapSeconds);
            }
        }
        const double bare_mb = bare.ResidentMegabytes();
        const double toured = shell->ResidentMegabytes();
        std::fprintf(stderr, "%s: %.1f MB after the tour, the bare program %.1f MB\n", name.c_str(), toured, bare_mb);
        report.Print(name + ".after_tour_mb", toured);
        report.Print(name + ".bare_mb", bare_mb);
        report.Add(name + ".after_tour_over_bare_mb", toured - bare_mb,
                   judged ? kMostOverBareMegabytes : bench::Report::kNoLimit);
        if (!judged) continue;

        bench::window::Wait(play / 2);
        shell->CheckRunning();
        const double middle = shell->ResidentMegabytes();
        bench::window::Wait(play / 2);
        shell->CheckRunning();
        const double end = shell->ResidentMegabytes();
        std::fprintf(stderr, "%s: %.1f MB half way through %.0f s of battle, %.1f MB at the end\n", name.c_str(),
                     middle, play, end);
        report.Add(name + ".late_growth_mb", end - middle, kMostLateGrowthMegabytes);
    }
});

}  // namespace
