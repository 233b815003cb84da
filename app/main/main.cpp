// The native shell: it opens the profile, trusts the key that the game module must be signed with, and runs the
// first scene, whose loader brings in the game. It holds no game of its own.

#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "app/start/shell_start.h"
#include "engine/platform/heap.h"
#include "engine/platform/main_loop.h"

int main(int argc, char** argv) {
    engine::heap::ReturnLargeBlocks();
    CLI::App command("Sorvane");
    engine::Session::Options options;
    command.add_option("--profile", options.profile, "The player's folder; by default $XDG_DATA_HOME/sorvane");
    command.add_option("--server", options.server, "HOST:PORT of the game service and the update server");
    CLI11_PARSE(command, argc, argv);

    try {
        ShellStart game(options);
        engine::MainLoop loop(game.World(), {});
        return loop.Run();
    } catch (const std::exception& error) {
        fmt::print(stderr, "Sorvane cannot start: {}\n", error.what());
        return 1;
    }
}
