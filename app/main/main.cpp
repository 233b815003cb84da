// The native shell: it opens the profile, trusts the key that the game module must be signed with, and runs the
// first scene, whose loader brings in the game. It holds no game of its own.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "engine/platform/session.h"
#include "engine/scene/world.h"
#include "engine/script/script_module.h"
#include "module_public_key.h"
#include "shell/host/shell_scenes.h"

namespace {

constexpr auto kFrame = std::chrono::microseconds(1'000'000 / 60);

std::atomic<bool> interrupted = false;

void Interrupt(int /*signal*/) {
    interrupted = true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App command("Sorvane");
    engine::Session::Options options;
    command.add_option("--profile", options.profile, "The player's folder; by default $XDG_DATA_HOME/sorvane");
    command.add_option("--server", options.server, "HOST:PORT of the game service and the update server");
    CLI11_PARSE(command, argc, argv);

    try {
        engine::script::TrustKey(kModulePublicKey);
        const engine::Session session(options);
        engine::World world;
        ScriptAdapter::RegisterScenes(world.GetScenes());
        world.GetScenes().Load(0);

        std::signal(SIGINT, &Interrupt);
        std::signal(SIGTERM, &Interrupt);
        // Until the window's own loop takes over: a frame at a time, at the display's usual rate.
        auto next = std::chrono::steady_clock::now();
        while (!engine::app::ExitCode()) {
            if (interrupted) {
                world.NotifyQuit();
                engine::app::Quit(0);
                break;
            }
            world.Step();
            next += kFrame;
            std::this_thread::sleep_until(next);
        }
        return *engine::app::ExitCode();
    } catch (const std::exception& error) {
        fmt::print(stderr, "Sorvane cannot start: {}\n", error.what());
        return 1;
    }
}
