/*
 * Registers how the two scenes fill their roots: "Update" gets a node with the loader, "Game" is
 * handed to the loaded module.
 */
#include "shell/host/shell_scenes.h"

#include "engine/base/log.h"
#include "shell/host/script_host.h"
#include "shell/host/script_loader.h"

namespace ScriptAdapter {

void RegisterScenes(engine::Scenes& scenes) {
    scenes.Register(kUpdateScene, [](engine::Node& root) {
        root.AddChild("ScriptLoader", engine::Placement::Fill()).AddComponent<ScriptLoader>();
    });
    scenes.Register(kGameScene, [](engine::Node& root) {
        // Without a module nobody can fill the root, so the scene stays empty.
        if (!ScriptHost::IsLoaded()) {
            engine::log::Error("There is no game module to open the game");
            return;
        }
        ScriptHost::Call("ScriptAdapter", "GameScene", "Open", nullptr, {&root});
    });
}

}  // namespace ScriptAdapter
