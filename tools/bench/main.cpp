#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "tools/bench/bench.h"

namespace {

std::vector<bench::Figure> Measure(const std::string& filter) {
    std::vector<bench::Figure> figures;
    for (const bench::Topic* topic : bench::Topics()) {
        const std::string prefix = std::string(topic->name) + ".";
        if (!prefix.starts_with(filter) && !filter.starts_with(prefix)) continue;
        bench::Report report(topic->name);
        topic->measure(report);
        std::ranges::copy_if(report.Figures(), std::back_inserter(figures),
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
        list.push_back({{"name", name}, {"value", value}, {"limit", limit}});
    }
    fmt::print("{}\n", list.dump(2));
}

void PrintTable(const std::vector<bench::Figure>& figures) {
    for (const bench::Figure& figure : figures) {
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
    command.add_flag("--json", json, "Print a list of {name, value, limit} and leave the judging to the reader");
    CLI11_PARSE(command, argc, argv);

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
