// Plays the game from a script, without a window and as fast as it runs, and says where the script and the game part.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/start/shell_start.h"
#include "engine/base/clock.h"
#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/app.h"
#include "engine/platform/main_loop.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "engine/storage/safe_copy.h"
#include "service/server.h"
#include "tools/playtest/disk_seam.h"
#include "tools/playtest/log_watch.h"
#include "tools/playtest/runner.h"
#include "tools/playtest/script.h"
#include "tools/playtest/service_front.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFailed = 1;
constexpr int kUnusable = 2;
/// Where the game keeps its player record in the profile's preferences.
constexpr const char* kSaveKey = "playerGameData";

struct Settings {
    fs::path profile;
    std::string server;
    std::optional<uint64_t> seed;
    std::string script;
    bool verbose = false;
    /// The window's size in points, as a `size` step takes it; empty for the design screen's.
    std::string size;
};

/// A window's size, in points.
struct WindowSize {
    int width = static_cast<int>(engine::kDesignSize.x);
    int height = static_cast<int>(engine::kDesignSize.y);
};

std::string ReadScript(const std::string& name) {
    if (name == "-") return {std::istreambuf_iterator<char>(std::cin), {}};
    std::ifstream file(name, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + name);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// The steps between two restarts: the time that passes while the game is closed before that run starts, the saves
/// to put in place then, the server it talks to when not the usual one, the device it plays on (empty for the
/// first) and the size of its window.
struct Run {
    double closedSeconds = 0;
    std::vector<fs::path> saves;
    std::string server;
    std::string device;
    WindowSize window;
    std::vector<playtest::Step> steps;
};

std::vector<Run> SplitRuns(const std::vector<playtest::Step>& steps, WindowSize window) {
    std::vector<Run> runs(1);
    runs.back().window = window;
    for (const playtest::Step& step : steps) {
        if (step.kind == playtest::Step::Kind::Restart) {
            // The game starts again on the device it last ran on, in a window of the same size.
            runs.push_back({.closedSeconds = step.seconds, .device = runs.back().device, .window = runs.back().window});
        } else if (step.kind == playtest::Step::Kind::Device) {
            runs.back().device = step.target;
        } else if (step.kind == playtest::Step::Kind::Size) {
            runs.back().window = {step.width, step.height};
        } else if (step.kind == playtest::Step::Kind::Save) {
            runs.back().saves.push_back(step.target);
        } else if (step.kind == playtest::Step::Kind::Server) {
            runs.back().server = step.target;
        } else {
            runs.back().steps.push_back(step);
        }
    }
    return runs;
}

/// Puts a prepared player record in the open profile, in place of the one it holds and of that one's copy, which
/// would otherwise stand in for it as the later save of the same character.
void PutSave(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the save " + file.string());
    const std::string record{std::istreambuf_iterator<char>(in), {}};
    if (!engine::ThePreferences().Set(kSaveKey, record)) {
        throw std::runtime_error("cannot put the save " + file.string() + " in the profile");
    }
    fs::remove(engine::TheSaveCopy().File());
}

int Play(const Settings& settings, const std::vector<Run>& runs, const std::string& name) {
    playtest::LogWatch log;
    if (!settings.verbose) engine::log::SetPrintedLevel(engine::log::Level::Warning);
    const uint64_t seed = settings.seed.value_or(engine::random::Entropy());
    engine::random::Seed(seed);

    std::optional<playtest::Failure> failure;
    {
        // The clock comes first, so that the service and the game both keep its time.
        engine::VirtualClock clock;
        const engine::TemporaryFolder scratch;
        std::optional<service::Server> server;
        // The service's own, before which a script can make it fail.
        std::optional<playtest::ServiceFront> front;
        std::string address = settings.server;
        if (address.empty()) {
            server.emplace(service::Server::Options{.data = scratch.Path() / "service",
                                                    .content = engine::app::ProgramFolder().parent_path() / "content"});
            address = front.emplace(server->Address()).Address();
        }
        // A disk that a script can fill.
        playtest::disk::Install();
        const fs::path profile = settings.profile.empty() ? scratch.Path() / "profile" : settings.profile;
        // Beside where it runs, in place of the last one, which may no longer fail.
        const fs::path failure_shot =
            fs::path(settings.script == "-" ? "playtest" : settings.script).stem().string() + ".failed.png";
        fs::remove(failure_shot);
        // Each restart plays on the same service and clock, and on the same profile unless it names another device.
        for (size_t i = 0; i < runs.size() && !failure; ++i) {
            clock.Advance(runs[i].closedSeconds);
            const std::string& server_of_run = runs[i].server.empty() ? address : runs[i].server;
            const fs::path profile_of_run =
                runs[i].device.empty() ? profile : scratch.Path() / "devices" / runs[i].device;
            ShellStart game({.profile = profile_of_run, .server = server_of_run, .headless = true});
            for (const fs::path& save : runs[i].saves) PutSave(save);
            const WindowSize window = runs[i].window;
            engine::MainLoop loop(game.World(),
                                  {.headless = true, .width = window.width, .height = window.height, .clock = &clock});
            playtest::Runner runner(loop, clock, log);
            runner.ShootFailuresTo(failure_shot);
            runner.ShootAt(window.width, window.height);
            if (front && runs[i].server.empty()) runner.FrontTheServiceWith(*front);
            failure = runner.Run(runs[i].steps);
        }
    }
    if (!failure) {
        if (std::optional<std::string> line = log.TakeUnexpected()) {
            failure = playtest::Failure{0, "as the game shut down, it logged an unexpected " + *line};
        }
    }
    if (!failure) return EXIT_SUCCESS;

    const std::string where = failure->line > 0 ? fmt::format("{}:{}: ", name, failure->line) : name + ": ";
    fmt::print(stderr, "{}{}\n(to play it again the same way: --seed {})\n", where, failure->message, seed);
    return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    CLI::App command("Plays Sorvane from a script, without a window, on a clock of its own.");
    command.footer("Steps, one a line: " + playtest::StepSummary() +
                   ". Lines starting with # are comments. PATH is the end of a shown node's path; a TEXT runs to the "
                   "end of the line. DX and DY are design units, up being positive.");
    command.add_option("--profile", settings.profile, "The player's folder; by default a fresh one");
    command.add_option("--server", settings.server, "HOST:PORT; by default a local service of its own");
    command.add_option("--seed", settings.seed, "Makes chance repeat; by default it differs from run to run");
    command.add_flag("--verbose", settings.verbose, "Prints the game's log in full");
    command.add_option("--size", settings.size,
                       "WIDTHxHEIGHT: the window's size, in which the game fits its screen, and that of the shots; "
                       "by default 1280x720");
    command.add_option("SCRIPT", settings.script, "The script, or - for standard input")->required();
    CLI11_PARSE(command, argc, argv);

    WindowSize window;
    if (!settings.size.empty()) {
        try {
            // Read as the script's own step is, so that both take the same sizes.
            std::istringstream option("size " + settings.size);
            const playtest::Step size = playtest::Parse(option).front();
            window = {size.width, size.height};
        } catch (const playtest::ScriptError& error) {
            fmt::print(stderr, "playtest: --size {}: {}\n", settings.size, error.what());
            return kUnusable;
        }
    }
    const std::string name = settings.script == "-" ? "<stdin>" : settings.script;
    std::vector<Run> runs;
    try {
        std::istringstream text(ReadScript(settings.script));
        runs = SplitRuns(playtest::Parse(text), window);
    } catch (const playtest::ScriptError& error) {
        fmt::print(stderr, "{}:{}: {}\n", name, error.Line(), error.what());
        return kUnusable;
    } catch (const std::exception& error) {
        fmt::print(stderr, "playtest: {}\n", error.what());
        return kUnusable;
    }

    try {
        return Play(settings, runs, name);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: the game cannot start: {}\n", name, error.what());
        return kUnusable;
    }
}
