// The game scene of a later release: it marks the scene, so that a test can tell which code opened it.

#include "engine/scene/node.h"
#include "engine/script/exports.h"
#include "shell/ui/resources_loader.h"

namespace ScriptAdapter::GameScene {
namespace {

void Open(engine::Node* root) {
    if (const engine::Node* scene = ResourcesLoader::LoadPrefab("gameScene")) engine::Instantiate(*scene, *root);
    root->AddChild("openedByTheNewRelease");
}

const engine::script::Export kExport({.name = "ScriptAdapter.GameScene",
                                      .methods = {engine::script::Static("Open", &Open)}});

}  // namespace
}  // namespace ScriptAdapter::GameScene
