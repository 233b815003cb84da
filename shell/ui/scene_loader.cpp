/*
 * Hands scene loads to the engine and keeps the latest request in static fields: its name or
 * index, its action and the handle of a step-wise load. LoadAsyncScene fills them, Update on a
 * live component sees the handle reach full progress, and WaitTask then runs the action.
 */
#include "shell/ui/scene_loader.h"

#include "engine/scene/world.h"

namespace {

/// The wait between a finished load and its action.
constexpr float kActionDelaySeconds = 0.1F;
constexpr int kPercent = 100;

const engine::ComponentType<SceneLoader> kType("SceneLoader");

}  // namespace

void SceneLoader::LoadScene(const std::string& sceneName, Action action) {
    engine::TheScenes().Load(sceneName);
    curLoadSceneName = sceneName;
    curAction = std::move(action);
}

void SceneLoader::LoadScene(int level, Action action) {
    engine::TheScenes().Load(level);
    curLoadSceneLevel = level;
    curAction = std::move(action);
}

engine::Routine SceneLoader::LoadAsyncScene(std::string sceneName, Action action) {
    curLoadSceneName = sceneName;
    curAction = std::move(action);
    co_await engine::NextFrame();
    async = engine::TheScenes().Load(sceneName);
    // A copy of its own keeps this routine on its load, since Update clears the shared handle and
    // a later request may replace it.
    const std::shared_ptr<const engine::SceneLoad> watched = async;
    co_await engine::WaitUntil([&] { return watched->Done(); });
}

engine::Routine SceneLoader::LoadAsyncScene(int level, Action action) {
    curLoadSceneLevel = level;
    curAction = std::move(action);
    co_await engine::NextFrame();
    async = engine::TheScenes().Load(level);
    const std::shared_ptr<const engine::SceneLoad> watched = async;
    co_await engine::WaitUntil([&] { return watched->Done(); });
}

engine::Routine SceneLoader::WaitTask(float sec) {
    co_await engine::WaitSeconds(sec);
    // The action is emptied before it runs, so it may itself record the next one.
    if (curAction) std::exchange(curAction, nullptr)();
}

void SceneLoader::Awake() {
    // No background-load priority to lower: scenes are built and bundles opened on the main thread between frames.
    GetNode().SetParent(engine::TheScenes().Persistent());
}

void SceneLoader::Update() {
    // The cast drops the fraction: 0.995 gives 99 and waits on, 1.0 gives 100.
    if (async && static_cast<int>(async->progress * kPercent) == kPercent) {
        // Cleared first, or the next frame would start a second wait.
        async = nullptr;
        StartRoutine(WaitTask(kActionDelaySeconds));
    }
}
