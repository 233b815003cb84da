#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tools/bench/bench.h"
#include "tools/bench/window.h"

// The memory of the real shell in its window with the biggest character there is: after a tour of every page it
// holds little more than the bare program, at once and after it has settled, and as it plays on it stops growing.
// Within seconds of the tour the sprites' pages, still full of the pages toured, let go of whatever the battle does not
// draw at that moment, and it packs those pictures again as it shows them: a page or two at once, and now and then one
// more in the first minutes as a drop's icon or a rarer skill's effect comes up. So the growth is judged only once the
// game has settled. The shell runs on the wall clock: the full form plays an hour and is judged by its second half, the
// short one settles for two and a half minutes and is judged over the two after; a leak of a node a kill, or of the
// pictures of a page each visit, shows within either. OpenGL asked for by name, which here runs in a software
// rasteriser that holds every texture in the process's memory as a graphics card would hold it in its own, is toured
// once and printed, not judged.
namespace {

using bench::window::Drawing;
using bench::window::Windowed;

/// From the game's scene on the screen to the first tap of the tour.
constexpr double kStartSeconds = 5;
constexpr double kMostOverBareMegabytes = 100;
constexpr double kMostLateGrowthMegabytes = 2;
constexpr double kTapSeconds = 1.2;

/// How long the battle plays on after the tour: first until it has settled, then over the time its growth is judged
/// by, with a reading printed every `read_every` seconds of both.
struct PlayOn {
    double settle;
    double judged;
    double read_every;
};
constexpr PlayOn kFullPlay{.settle = 1800, .judged = 1800, .read_every = 300};
constexpr PlayOn kShortPlay{.settle = 150, .judged = 120, .read_every = 30};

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

/// A reading is the least of those taken every second over this span: the pictures decoded for a moment on their way
/// to the pages, and a frame's lists, do not make it, and a leak raises the least as much as any other.
constexpr int kReadingSeconds = 5;

/// What the shell holds, read as kReadingSeconds says.
double Reading(Windowed& shell) {
    double least = shell.ResidentMegabytes();
    for (int read = 0; read < kReadingSeconds; ++read) {
        bench::window::Wait(1);
        shell.CheckRunning();
        least = std::min(least, shell.ResidentMegabytes());
    }
    return least;
}

/// Lets the shell play on for `seconds` after the `since` it has played since the tour, printing what it holds every
/// `every` seconds: the reading at the end.
double Played(Windowed& shell, const std::string& name, double since, double seconds, double every) {
    for (double played = 0; played < seconds;) {
        const double step = std::min(every, seconds - played);
        bench::window::Wait(step);
        played += step;
        shell.CheckRunning();
        std::fprintf(stderr, "%s: %.1f MB %.0f s after the tour\n", name.c_str(), shell.ResidentMegabytes(),
                     since + played);
    }
    const double reading = Reading(shell);
    std::fprintf(stderr, "%s: %.1f MB at least over the next %d s\n", name.c_str(), reading, kReadingSeconds);
    return reading;
}

const bench::Topic kWindowMemory("window_memory", [](bench::Report& report) {
    bench::window::Service service;
    const PlayOn& play = bench::Short() ? kShortPlay : kFullPlay;
    for (const Drawing drawing : {Drawing::Software, Drawing::Default, Drawing::OpenGl}) {
        const std::string name = bench::window::Name(drawing);
        const bool judged = bench::window::Judged(drawing);
        Windowed bare(drawing);
        const auto shell = service.OpenGame("huge", drawing);
        bench::window::Wait(kStartSeconds);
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

        const double settled = Played(*shell, name, 0, play.settle, play.read_every);
        const double end = Played(*shell, name, kReadingSeconds + play.settle, play.judged, play.read_every);
        report.Print(name + ".settled_mb", settled);
        report.Add(name + ".settled_over_bare_mb", settled - bare_mb, kMostOverBareMegabytes);
        report.Print(name + ".end_mb", end);
        report.Add(name + ".late_growth_mb", end - settled, kMostLateGrowthMegabytes);
    }
});

}  // namespace
