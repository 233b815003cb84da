// Writes the prepared saves of the journeys, one file a save, as the game keeps its player record in a profile.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <fstream>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/service_links.h"
#include "engine/platform/session.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "pages/create_role_rules.h"
#include "tests/support/shipped_config.h"
#include "tools/saves/saves.h"

namespace {

namespace fs = std::filesystem;

/// Every save is a character of this sect and name; a journey that needs another makes its own.
constexpr int32_t kSect = 5;
constexpr const char* kName = "李逍遥";

std::string Make(const std::string& name) {
    // A fresh record, as a new account has.
    DataBase::SetRoleData(Data::RoleData{});
    DataBase::RoleData& role = DataBase::GetRoleData();
    Pages::CreateRole::CreateCharacter(role, *PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(kSect), kName);
    saves::DressUp(name, role);
    if (!DataBase::Save()) throw std::runtime_error("the save " + name + " could not be written");
    return engine::ThePreferences().Get(DataBase::roleDataKey).value();
}

}  // namespace

int main(int argc, char** argv) {
    fs::path folder;
    std::string only;
    CLI::App command("Writes the prepared saves of the journeys as FOLDER/<name>.save.");
    command.add_option("FOLDER", folder, "Where the saves go; made when missing")->required();
    command.add_option("--only", only, "One save by name");
    CLI11_PARSE(command, argc, argv);

    try {
        fs::create_directories(folder);
        test::LoadShippedConfig();
        const engine::TemporaryFolder profile;
        const engine::Session session({.profile = profile.Path(), .headless = true});
        Player::ConnectServices([] {});
        for (const std::string& name : saves::Names()) {
            if (!only.empty() && name != only) continue;
            std::ofstream file(folder / (name + ".save"), std::ios::binary);
            file << Make(name);
            if (!file.flush()) throw std::runtime_error("cannot write " + (folder / (name + ".save")).string());
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "make-saves: {}\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
