#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/platform/app.h"
#include "tables/config_data.h"
#include "tools/bench/bench.h"

namespace {

/// A frame over the time of parsing the tables' JSON text on a quiet machine, 15 ms.
constexpr double kMostShareOfJson = 1.1;

/// Every table as the JSON text that dump-tables prints.
std::string TablesAsJson() {
    const std::string command = "'" + (engine::app::ProgramFolder() / "dump-tables").string() + "'";
    FILE* child = popen(command.c_str(), "r");
    if (!child) throw std::runtime_error("cannot start dump-tables");
    std::string text;
    char buffer[4096];
    for (size_t read = 0; (read = fread(buffer, 1, sizeof buffer, child)) > 0;) text.append(buffer, read);
    if (pclose(child) != 0) throw std::runtime_error("dump-tables failed");
    return text;
}

// The game builds every table while the first screen waits, so the whole build must fit in one frame. It is judged
// against reading the same rows the plain way: their JSON text, parsed by the JSON library alone.
const bench::Topic kTables("tables", [](bench::Report& report) {
    const std::string json = TablesAsJson();
    const bench::Share share =
        bench::Paired([] { bench::Keep(PlanTable::ConfigData()); }, [&] { bench::Keep(nlohmann::json::parse(json)); });
    report.AddShare("build_all", "json_parse", share, kMostShareOfJson);
    report.Print("json_mb", static_cast<double>(json.size()) / (1 << 20));
});

}  // namespace
