#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/bench/bench.h"
#include "tools/bench/window.h"

// What the game costs the machine of a player who leaves it open: the real shell in a real window with no graphics
// card, with each of SDL's renderers, against the bare program in a window of its own at the same time. The machine's
// other work falls on both alike, so only their ratio is judged; the cores used are printed beside it, with the load.
// OpenGL asked for by name is what the game would cost here had it kept SDL's default: printed, not judged.
namespace {

using bench::window::Drawing;
using bench::window::Windowed;

/// After the first frame: the downloads, the first waves and the warm caches are behind.
constexpr double kSettleSeconds = 8;
constexpr int kRounds = 3;
constexpr double kRoundSeconds = 6;
constexpr double kBattleShare = 1.2;
/// A page where nothing moves but a counter now and then should cost next to nothing.
constexpr double kStillShare = 0.05;
/// The bottom bar's button of the character's page, which opens on the bag.
constexpr int kRoleButton[] = {549, 675};
constexpr double kPageSeconds = 3;
/// How long the game is still starting once its scene is on the screen: the top bar makes its thousand flying icons
/// one a frame, and the frames of that first half minute walk them all; the battle's music, a loop of about a minute,
/// is decoded on its first pass and played from memory after it. The still bag is measured after both, as a game left
/// open shows it.
constexpr double kStartingSeconds = 75;

std::string Load() {
    std::ifstream file("/proc/loadavg");
    std::string one;
    file >> one;
    return one;
}

/// The median of the rounds' ratios of the shell's cores to the bare program's.
double ShareOfBare(Windowed& shell, Windowed& bare, const std::string& what) {
    std::vector<double> shares;
    for (int round = 0; round < kRounds; ++round) {
        const std::vector<double> cores = bench::window::CoresOver({&shell, &bare}, kRoundSeconds);
        shares.push_back(cores[0] / cores[1]);
        std::fprintf(stderr, "%s: %.3f cores against the bare program's %.3f, load %s\n", what.c_str(), cores[0],
                     cores[1], Load().c_str());
    }
    std::ranges::sort(shares);
    return shares[shares.size() / 2];
}

const bench::Topic kWindow("window", [](bench::Report& report) {
    bench::window::Service service;
    for (const Drawing drawing : {Drawing::Software, Drawing::Default, Drawing::OpenGl}) {
        const std::string name = bench::window::Name(drawing);
        const auto limit = [&](double share) {
            return bench::window::Judged(drawing) ? share : bench::Report::kNoLimit;
        };
        {
            // The first stage's fighter, whose bag's first screen glows in every slot, whatever the battle drops.
            Windowed bare(drawing);
            double first = 0;
            const auto shell = service.OpenGame("starred_bag", drawing, &first);
            const auto came = std::chrono::steady_clock::now();
            report.Print(name + ".start_to_game_ms", first * 1000);
            bench::window::Wait(kSettleSeconds);
            report.Add(name + ".battle_stage1_share_of_bare", ShareOfBare(*shell, bare, name + " stage 1"),
                       limit(kBattleShare));
            const std::chrono::duration<double> played = std::chrono::steady_clock::now() - came;
            bench::window::Wait(std::max(0.0, kStartingSeconds - kPageSeconds - played.count()));
            shell->Tap(kRoleButton[0], kRoleButton[1]);
            bench::window::Wait(kPageSeconds);
            report.Add(name + ".bag_still_share_of_bare", ShareOfBare(*shell, bare, name + " bag"), limit(kStillShare));
        }
        {
            Windowed bare(drawing);
            const auto shell = service.OpenGame("late", drawing);
            bench::window::Wait(kSettleSeconds);
            report.Add(name + ".field_stage50_share_of_bare", ShareOfBare(*shell, bare, name + " stage 50"),
                       limit(kBattleShare));
        }
    }
});

}  // namespace
