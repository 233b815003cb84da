// Opens the game in the scene that the native shell has made for it.

#include "core/config/config_manager.h"
#include "core/player/service_links.h"
#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "engine/scene/node.h"
#include "engine/script/exports.h"
#include "shell/ui/resources_loader.h"

namespace ScriptAdapter::GameScene {
namespace {

/// Every text of the bundle "drop_p" is one drop table, named as the asset is.
std::vector<PlanTable::DropTableText> ShippedDropTables() {
    std::vector<PlanTable::DropTableText> tables;
    for (const auto& table : ResourcesLoader::LoadAll<engine::TextAsset>("drop_p")) {
        tables.push_back({table->name, std::string(table->Text())});
    }
    return tables;
}

void Open(engine::Node* root) {
    // Before anything builds the tables: restoring a record may be the first to look one up.
    PlanTable::ConfigManager::drop_table_source = ShippedDropTables;
    // The player store saves to the preferences and uploads through the service client; the scene's UI manager
    // connects what it shows.
    Player::ConnectServices([] { engine::app::Quit(); });
    const engine::Node* scene = ResourcesLoader::LoadPrefab("gameScene");
    if (root && scene) engine::Instantiate(*scene, *root);
}

const engine::script::Export kExport({.name = "ScriptAdapter.GameScene",
                                      .methods = {engine::script::Static("Open", &Open)}});

}  // namespace
}  // namespace ScriptAdapter::GameScene
