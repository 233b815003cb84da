#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/config/config_manager.h"

namespace test {

/// The files of assets/drop_p, by name. The folder is looked for above the test program.
inline std::vector<PlanTable::DropTableText> ShippedDropTables() {
    namespace fs = std::filesystem;
    fs::path root = fs::canonical("/proc/self/exe");
    while (root.has_relative_path() && !fs::exists(root / "CMakePresets.json")) root = root.parent_path();

    std::vector<PlanTable::DropTableText> tables;
    for (const fs::path& file : fs::directory_iterator(root / "assets/drop_p")) {
        if (file.extension() != ".txt") continue;
        std::ifstream in(file, std::ios::binary);
        tables.push_back({file.stem().string(), {std::istreambuf_iterator<char>(in), {}}});
    }
    std::ranges::sort(tables, {}, &PlanTable::DropTableText::name);
    return tables;
}

/// Builds the configuration as the game has it, drop tables included. Call it before anything looks up a row.
inline void LoadShippedConfig() {
    PlanTable::ConfigManager::drop_table_source = ShippedDropTables;
    PlanTable::ConfigManager::GetInstance();
}

}  // namespace test
