// Opens the game in the scene that the native shell has made for it.

#include "core/player/service_links.h"
#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "engine/scene/node.h"
#include "engine/script/exports.h"
#include "shell/ui/resources_loader.h"

namespace ScriptAdapter::GameScene {
namespace {

void Open(engine::Node* root) {
    // The player store saves to the preferences and uploads to the service from its first use on.
    Player::ConnectServices([] { engine::app::Quit(); });
    const engine::Node* scene = ResourcesLoader::LoadPrefab("gameScene");
    if (root && scene) engine::Instantiate(*scene, *root);
}

const engine::script::Export kExport({.name = "ScriptAdapter.GameScene",
                                      .methods = {engine::script::Static("Open", &Open)}});

}  // namespace
}  // namespace ScriptAdapter::GameScene
