// Plays a new character of each kind of sect through the game on the virtual clock, as a sensible player would, and
// tells how many game days each ten stages took.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/shipped_config.h"
#include "tools/playthrough/run.h"

namespace {

using playthrough::Result;

constexpr int32_t kStretch = 10;

/// The day on which the stretch of ten stages ending at `last` was done, and the days it took.
struct Stretch {
    int32_t first = 0;
    int32_t last = 0;
    // Empty while the stretch's last stage has not been cleared, even when some of its earlier
    // stages have.
    std::optional<double> endDay;
    std::optional<double> days;
};

// The days are indexed by stage number, so slot 0 stands for no stage and the last index is the
// last stage. With 25 slots the stretches are 1-10, 11-20 and 21-24; with no slots `last` is -1
// and the list comes back empty.
std::vector<Stretch> Stretches(const Result& result) {
    std::vector<Stretch> stretches;
    const auto last = static_cast<int32_t>(result.stageDays.size()) - 1;
    double previous = 0;
    for (int32_t first = 1; first <= last; first += kStretch) {
        Stretch stretch{first, std::min(first + kStretch - 1, last), {}, {}};
        stretch.endDay = result.stageDays[static_cast<size_t>(stretch.last)];
        // Only a finished stretch moves `previous` on, so the days are counted from the end of the
        // last finished one. Ends on day 1.5 and day 4.0 give 1.5 and 2.5 days.
        if (stretch.endDay) {
            stretch.days = *stretch.endDay - previous;
            previous = *stretch.endDay;
        }
        stretches.push_back(stretch);
    }
    return stretches;
}

std::string Days(const std::optional<double>& days) {
    return days ? fmt::format("{:.2f}", *days) : "-";
}

// Prints one column for each run and one row for each stretch. The rows are counted on the first
// run and index the others too, so every run must have at least as many stretches as the first.
void PrintTable(const std::vector<Result>& results) {
    fmt::print("\n{:<10}", "stages");
    for (const Result& result : results) {
        fmt::print(" {:>22}", fmt::format("{} {}", playthrough::KindName(result.sect.kind), result.sect.sect));
    }
    fmt::print("\n");
    const size_t rows = results.empty() ? 0 : Stretches(results.front()).size();
    for (size_t row = 0; row < rows; ++row) {
        const Stretch first = Stretches(results.front())[row];
        fmt::print("{:<10}", fmt::format("{}-{}", first.first, first.last));
        for (const Result& result : results) {
            const Stretch stretch = Stretches(result)[row];
            fmt::print(" {:>22}", fmt::format("{} (day {})", Days(stretch.days), Days(stretch.endDay)));
        }
        fmt::print("\n");
    }
    // Prints one closing row, taking from each run whatever `value` makes of it, in the same
    // column widths as the stretches above.
    const auto line = [&](const char* name, auto value) {
        fmt::print("{:<10}", name);
        for (const Result& result : results) fmt::print(" {:>22}", value(result));
        fmt::print("\n");
    };
    line("manor", [](const Result& r) { return fmt::format("day {}", Days(r.manorDay)); });
    // A run that did not reach its goal still shows the days it played, marked as stalled.
    line("days", [](const Result& r) { return fmt::format("{:.2f}{}", r.days, r.done ? "" : " stalled"); });
    line("level", [](const Result& r) { return std::to_string(r.level); });
    line("power", [](const Result& r) { return std::to_string(r.combatPower); });
    line("wall s", [](const Result& r) { return fmt::format("{:.1f}", r.wallSeconds); });
}

// Keeps the order of the runs. A figure that was not reached is written as null under its usual
// key, so that a reader can tell it from a zero.
nlohmann::json Json(const std::vector<Result>& results) {
    nlohmann::json list = nlohmann::json::array();
    for (const Result& result : results) {
        nlohmann::json stretches = nlohmann::json::array();
        for (const Stretch& stretch : Stretches(result)) {
            stretches.push_back({{"first", stretch.first},
                                 {"last", stretch.last},
                                 {"days", stretch.days ? nlohmann::json(*stretch.days) : nullptr},
                                 {"end_day", stretch.endDay ? nlohmann::json(*stretch.endDay) : nullptr}});
        }
        list.push_back({{"sect", result.sect.sect},
                        {"name", result.sect.name},
                        {"kind", playthrough::KindName(result.sect.kind)},
                        {"done", result.done},
                        {"days", result.days},
                        {"manor_day", result.manorDay ? nlohmann::json(*result.manorDay) : nullptr},
                        {"level", result.level},
                        {"combat_power", result.combatPower},
                        {"offline_kills", result.offlineKills},
                        {"wall_seconds", result.wallSeconds},
                        {"stretches", stretches}});
    }
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> kinds{"outer", "inner", "spell"};
    playthrough::Options options;
    bool json = false;
    bool quiet = false;
    bool daily = false;
    std::filesystem::path save;
    CLI::App command("Plays a new character of each kind of sect through the game on the virtual clock.");
    // Kinds named on the command line take the place of the three defaults, and are played in the
    // order given.
    command.add_option("--kind", kinds, "Kinds of sect to play: outer, inner, spell")->capture_default_str();
    command.add_option("--seed", options.seed, "Seed of the game's chance")->capture_default_str();
    command.add_option("--stages", options.lastStage, "The last stage to clear")->capture_default_str();
    command.add_option("--building-level", options.buildingLevel, "The level every manor building must reach")
        ->capture_default_str();
    command.add_option("--max-days", options.maxDays, "Game days after which a run counts as stalled")
        ->capture_default_str();
    command.add_option("--save", save, "Writes the last run's save here");
    command.add_flag("--json", json, "Prints the figures as JSON");
    command.add_flag("--daily", daily, "Tells where the character stands at the end of each day");
    command.add_flag("--quiet", quiet, "Leaves out the stages as they are cleared");
    // Returns from main by itself on a bad argument or a call for help, before any configuration
    // is loaded.
    CLI11_PARSE(command, argc, argv);

    try {
        test::LoadShippedConfig();
        std::vector<Result> results;
        for (const std::string& kind : kinds) {
            const auto sects = playthrough::SectsByKind();
            // The callbacks below refer to `kind`, `sects` and `found` of this pass only. They are
            // set anew on each pass, before Play can call them, and must not be called once the
            // pass is over.
            const auto found =
                std::ranges::find(sects, kind, [](const auto& s) { return playthrough::KindName(s.kind); });
            // A kind is looked up when its turn comes, so an unknown one ends the command after
            // the kinds before it have been played and before any table is printed.
            if (found == sects.end()) throw std::runtime_error("no sect of the kind " + kind);
            options.sect = *found;
            options.onStage = [&](int32_t stage, double day) {
                // Progress goes to the error stream, which leaves the standard output to the table
                // or the JSON alone. With --json the stage lines are left out as well, while
                // --daily still has its own.
                if (!quiet && !json)
                    fmt::print(stderr, "{} {}: stage {} on day {:.2f}\n", kind, found->sect, stage, day);
            };
            options.onDay = [&](const std::string& line) {
                if (daily) fmt::print(stderr, "{} {}: {}\n", kind, found->sect, line);
            };
            results.push_back(playthrough::Play(options));
        }
        if (json) {
            fmt::print("{}\n", Json(results).dump(2));
        } else {
            PrintTable(results);
        }
        // Written after the figures are printed, so that a failure here does not lose them. Only
        // the last kind played leaves its save.
        if (!save.empty() && !results.empty()) {
            // Binary mode keeps the save's bytes as they are on platforms that translate line
            // ends.
            std::ofstream file(save, std::ios::binary);
            file << results.back().save;
            // A file that could not be opened shows here too, since writing to it leaves the
            // stream failed.
            if (!file.flush()) throw std::runtime_error("cannot write " + save.string());
        }
        // One stalled run is enough for a failing exit code, though its figures are printed like
        // the others.
        return std::ranges::all_of(results, &Result::done) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "playthrough: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
