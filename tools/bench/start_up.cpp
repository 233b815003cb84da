#include <chrono>

#include "engine/assets/bundle_cache.h"
#include "engine/platform/app.h"
#include "engine/platform/session.h"
#include "engine/scene/world.h"
#include "engine/script/script_module.h"
#include "engine/storage/files.h"
#include "module_public_key.h"
#include "service/server.h"
#include "shell/host/script_host.h"
#include "shell/host/shell_scenes.h"
#include "tools/bench/bench.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Frames run as fast as they can, for want of a window to wait for.
constexpr double kGiveUpSeconds = 60;
constexpr int kWarmStarts = 3;

/// The wall time from a bare engine to the first frame of the game scene, on the built release.
double StartMilliseconds(const std::filesystem::path& profile, const std::string& server) {
    const Clock::time_point begin = Clock::now();
    const engine::Session session({.profile = profile, .server = server, .headless = true});
    engine::World world;
    ScriptAdapter::RegisterScenes(world.GetScenes());
    world.GetScenes().Load(0);
    while (world.GetScenes().ActiveName() != ScriptAdapter::kGameScene || !world.GetScenes().Root().Find("gameScene")) {
        if (Clock::now() - begin > std::chrono::duration<double>(kGiveUpSeconds) || engine::app::ExitCode()) {
            throw std::runtime_error("The game scene did not open");
        }
        world.Step();
    }
    world.Step();
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

const bench::Topic kStartUp("start", [](bench::Report& report) {
    engine::script::TrustKey(kModulePublicKey);
    const engine::TemporaryFolder folder;
    const std::filesystem::path content = engine::app::ProgramFolder().parent_path() / "content";
    const service::Server server({.data = folder.Path() / "data", .content = content});

    // The first start takes every bundle from the update server and caches it; the later ones find them there.
    report.Add("cold_first_frame_ms", StartMilliseconds(folder.Path() / "profile", server.Address()), 5000);
    double warm = kGiveUpSeconds * 1000;
    for (int start = 0; start < kWarmStarts; ++start) {
        warm = std::min(warm, StartMilliseconds(folder.Path() / "profile", server.Address()));
    }
    report.Add("warm_first_frame_ms", warm, 1000);

    const engine::Bytes module = engine::ReadFile(engine::app::ProgramFolder().parent_path() / "module" / "game");
    report.Add("module_check_ms", bench::Milliseconds([&] { bench::Keep(engine::script::Check(module)); }), 100);
    const Clock::time_point begin = Clock::now();
    ScriptAdapter::ScriptHost::LoadAssembly(module);
    report.Add("module_load_ms", std::chrono::duration<double, std::milli>(Clock::now() - begin).count(), 300);
});

}  // namespace
