#include <SDL.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/platform/app.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/session.h"
#include "engine/scene/world.h"
#include "engine/script/script_module.h"
#include "engine/storage/files.h"
#include "module_public_key.h"
#include "service/server.h"
#include "shell/host/script_host.h"
#include "shell/host/shell_scenes.h"
#include "tools/bench/bench.h"

// A minimised game is in the background: it steps and draws nothing, and it should use no processor time either. The
// real game runs in its real main loop, in a window of SDL's driver without a display, on the wall clock.
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGiveUpSeconds = 60;
constexpr double kSettleSeconds = 1;
constexpr double kMeasuredSeconds = 3;
/// A frame of the design screen at its cap takes a share of a core; a minimised one should take almost none, well
/// below what a loop that looks for events every millisecond costs.
constexpr double kBackgroundLimit = 0.002;

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Processor seconds of the whole process, every thread of it, for each second of wall time that frames run.
double ProcessorShare(engine::MainLoop& loop, double seconds) {
    const Clock::time_point begin = Clock::now();
    const double used = ProcessorSeconds();
    while (Clock::now() - begin < std::chrono::duration<double>(seconds)) loop.RunFrame();
    const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
    return (ProcessorSeconds() - used) / wall;
}

SDL_Event WindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

const bench::Topic kBackground("background", [](bench::Report& report) {
    engine::script::TrustKey(kModulePublicKey);
    const engine::TemporaryFolder folder;
    const std::filesystem::path content = engine::app::ProgramFolder().parent_path() / "content";
    const service::Server server({.data = folder.Path() / "data", .content = content});
    const engine::Session session({.profile = folder.Path() / "profile", .server = server.Address(), .headless = true});

    // A window, but never one on the desktop of whoever runs the bench.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    engine::World world;
    ScriptAdapter::RegisterScenes(world.GetScenes());
    world.GetScenes().Load(0);
    {
        engine::MainLoop loop(world, {});
        const Clock::time_point begin = Clock::now();
        while (world.GetScenes().ActiveName() != ScriptAdapter::kGameScene) {
            if (Clock::now() - begin > std::chrono::duration<double>(kGiveUpSeconds) || !loop.RunFrame()) {
                throw std::runtime_error("The game scene did not open");
            }
        }
        ProcessorShare(loop, kSettleSeconds);
        report.Add("shown_cpu_seconds_per_second", ProcessorShare(loop, kMeasuredSeconds), 1);

        SDL_Event minimised = WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        SDL_PushEvent(&minimised);
        loop.RunFrame();
        if (world.Foreground()) throw std::runtime_error("The window did not go to the background");
        report.Add("minimised_cpu_seconds_per_second", ProcessorShare(loop, kMeasuredSeconds), kBackgroundLimit);
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
});

}  // namespace
