#include <fcntl.h>
#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "tools/bench/apart.h"
#include "tools/bench/bench.h"

namespace {

/// Writes all of `text` to `file`.
void WriteAll(int file, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(file, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<size_t>(written));
    }
}

std::string ReadAll(int file) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(file, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return text;
        text.append(buffer, static_cast<size_t>(got));
    }
}

/// Runs the topic in a process of its own, which hands its figures back as JSON and ends with everything it started
/// (see apart.h). A topic that runs the real game loads the game's module, whose components then stand for their names
/// for the rest of the process, so that a later topic's templates would make the module's components, with statics of
/// their own; and each topic's memory figures start from a process that nothing else has used. Throws when the topic
/// fails or its process dies.
std::vector<bench::Figure> MeasureApart(const bench::Topic& topic) {
    int ends[2];
    // Not handed on to what the topic starts, which would hold the pipe open past the topic's end.
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    std::fflush(nullptr);
    bench::apart::Group group;
    if (group.InTopic()) {
        close(ends[0]);
        bench::Report report(topic.name);
        const bool measured = engine::log::Guard(topic.name, [&] { topic.measure(report); });
        auto list = nlohmann::json::array();
        for (const auto& [name, value, limit] : report.Figures()) list.push_back({name, value, limit});
        WriteAll(ends[1], list.dump());
        std::fflush(nullptr);
        // Past the topic's own clean-up: the rest of the process is the parent's.
        _exit(measured ? 0 : 1);
    }
    close(ends[1]);
    const std::string text = ReadAll(ends[0]);
    close(ends[0]);
    const int status = group.Wait();
    if (WIFSIGNALED(status))
        throw std::runtime_error(fmt::format("{} died of signal {}", topic.name, WTERMSIG(status)));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(fmt::format("{} failed", topic.name));
    std::vector<bench::Figure> figures;
    for (const auto& figure : nlohmann::json::parse(text)) {
        // JSON has no infinity: a figure without a limit comes as null.
        const double limit = figure.at(2).is_null() ? bench::Report::kNoLimit : figure.at(2).get<double>();
        figures.push_back({figure.at(0).get<std::string>(), figure.at(1).get<double>(), limit});
    }
    return figures;
}

std::vector<bench::Figure> Measure(const std::string& filter) {
    std::vector<bench::Figure> figures;
    for (const bench::Topic* topic : bench::Topics()) {
        const std::string prefix = std::string(topic->name) + ".";
        if (!prefix.starts_with(filter) && !filter.starts_with(prefix)) continue;
        std::ranges::copy_if(MeasureApart(*topic), std::back_inserter(figures),
                             [&](const bench::Figure& figure) { return figure.name.starts_with(filter); });
    }
    return figures;
}

bool IsOver(const bench::Figure& figure) {
    return !(figure.value <= figure.limit);
}

void PrintJson(const std::vector<bench::Figure>& figures) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& [name, value, limit] : figures) {
        nlohmann::ordered_json judged = limit;
        if (limit == bench::Report::kNoLimit) judged = nullptr;
        list.push_back({{"name", name}, {"value", value}, {"limit", judged}});
    }
    fmt::print("{}\n", list.dump(2));
}

void PrintTable(const std::vector<bench::Figure>& figures) {
    for (const bench::Figure& figure : figures) {
        if (figure.limit == bench::Report::kNoLimit) {
            fmt::print("{:<48}{:>12.4g}  not judged\n", figure.name, figure.value);
            continue;
        }
        fmt::print("{:<48}{:>12.4g}  limit {:g}{}\n", figure.name, figure.value, figure.limit,
                   IsOver(figure) ? "  OVER" : "");
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App command("Measures the game's speed figures. Lower is better. The table fails when one is over its limit.");
    std::string filter;
    bool json = false;
    command.add_option("filter", filter, "Only the figures whose names start with this");
    bool short_form = false;
    command.add_flag("--json", json, "Print a list of {name, value, limit} and leave the judging to the reader");
    command.add_flag("--short", short_form, "What plays on the wall clock plays for less, as in CI");
    CLI11_PARSE(command, argc, argv);

    bench::apart::StopOnSignals();
    bench::SetShort(short_form);
    engine::log::SetPrintedLevel(engine::log::Level::Error);
    std::vector<bench::Figure> figures;
    if (!engine::log::Guard("bench", [&] { figures = Measure(filter); })) return 1;
    if (figures.empty()) {
        engine::log::Error("No figure's name starts with \"{}\"", filter);
        return 1;
    }
    json ? PrintJson(figures) : PrintTable(figures);
    return !json && std::ranges::any_of(figures, IsOver) ? 1 : 0;
}
