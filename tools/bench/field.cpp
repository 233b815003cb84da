#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/battle/battle_manager.h"
#include "core/config/config_manager.h"
#include "shell/ui/top_ui.h"
#include "tools/bench/bench.h"
#include "tools/bench/game_screen.h"

// The busiest screen of the game: the late, armed swordsman on stage 50 among its full crowd, with the top bar's
// icons flying to their counters and the bag as many as may be in flight at once. Each frame steps the whole game and
// draws it; it should cost little more than sending the same quads straight to SDL.
namespace {

constexpr int32_t kStage = 50;
/// A wave of 150 on top of the 75 still standing, the elite and the main fighter.
constexpr size_t kFullCrowd = 226;
constexpr double kFrameSeconds = 1.0 / 60;
/// Long enough for the top bar to make its whole pool of icons, one a frame, and for the waves to come.
constexpr double kWarmUpSeconds = 20;
constexpr int kRounds = 5;
constexpr int kFramesARound = 60;
/// Coins, premium currency and a weapon for the bag: each flies to its own place.
constexpr int32_t kFlyingItems[] = {DataBase::goldId, DataBase::diamondId, 814};

double ProcessorMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

/// Keeps the field full and the sky busy, as a stretch of kills at this stage would.
void TopUp(int& turn) {
    battle::BattleManager& battle = *battle::BattleManager::GetInstance();
    const auto& stage = *PlanTable::ConfigManager::GetConfigById<PlanTable::GameMap>(kStage);
    while (battle.GetEnemyList().size() < kFullCrowd) {
        if (!battle.MakeMon(battle::RoleKind::Monster, stage)) throw std::runtime_error("no monster comes");
    }
    while (TopUI::maxCnt < TopUI::kMostInFlight) {
        const int32_t item = kFlyingItems[turn++ % std::size(kFlyingItems)];
        // Coins fly one icon for every few, the rest one each.
        const int64_t count =
            item == DataBase::goldId ? TopUI::kMostPerCall * (kStage + TopUI::kCoinThinning) : TopUI::kMostPerCall;
        const int64_t before = TopUI::maxCnt;
        TopUI::instance->GoodsAnimation(item, count);
        if (TopUI::maxCnt == before) throw std::runtime_error("no icon flies");
    }
}

const bench::Topic kField("field", [](bench::Report& report) {
    bench::GameScreen screen("late_armed", kStage);
    if (!TopUI::instance || !battle::BattleManager::GetInstance()) throw std::runtime_error("no top bar or battle");
    screen.Play(kWarmUpSeconds);

    int turn = 0;
    double frame = INFINITY;
    double draw = INFINITY;
    double plain = INFINITY;
    double all_stepped = 0;
    double all_drawn = 0;
    double all_plain = 0;
    for (int round = 0; round < kRounds; ++round) {
        double stepped = 0;
        double drawn = 0;
        double sent = 0;
        for (int i = 0; i < kFramesARound; ++i) {
            TopUp(turn);
            const double start = ProcessorMs();
            screen.Step(kFrameSeconds);
            const double middle = ProcessorMs();
            screen.Draw();
            const double end = ProcessorMs();
            // This frame's own batches straight to SDL, on a cleared screen as a frame has. What the sky shows
            // changes from frame to frame, and SDL's cost with it (from 6 to 45 ms for as many quads), so only the
            // same frame's quads are a fair measure of it.
            SDL_RenderClear(screen.sdl);
            screen.renderer.Resubmit();
            sent += ProcessorMs() - end;
            drawn += end - middle;
            stepped += middle - start;
        }
        frame = std::min(frame, (stepped + drawn) / kFramesARound);
        draw = std::min(draw, drawn / kFramesARound);
        plain = std::min(plain, sent / kFramesARound);
        all_stepped += stepped;
        all_drawn += drawn;
        all_plain += sent;
    }
    // Stepped and drawn, against the quads alone. The milliseconds rise and fall with whatever else the machine does,
    // SDL's own with them, so only the shares are judged.
    report.Print("stage50_900_icons_frame_ms", frame);
    report.Print("stage50_900_icons_draw_ms", draw);
    report.Print("stage50_900_icons_plain_sdl_ms", plain);
    // Over every frame measured, each against its own quads.
    report.Add("stage50_900_icons_frame_share_of_plain_sdl", (all_stepped + all_drawn) / all_plain, 1.5);
    report.Add("stage50_900_icons_draw_share_of_plain_sdl", all_drawn / all_plain, 1.5);
});

}  // namespace
