#pragma once

#include "engine/scene/scenes.h"

namespace ScriptAdapter {

/// The start-up scene.
constexpr const char* kUpdateScene = "Update";
/// The game's scene, which the game module fills.
constexpr const char* kGameScene = "Game";

/// Registers "Update", which holds the start-up loader, as scene 0 and "Game" as scene 1.
void RegisterScenes(engine::Scenes& scenes);

}  // namespace ScriptAdapter
