#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/scenes.h"

/// Loads scenes by name or index, and runs an action shortly after a step-wise load has finished. Its node survives
/// changes of scene; any live one watches the latest step-wise load. `<SceneLoader/>`.
class SceneLoader final : public engine::Component {
public:
    using Action = std::function<void()>;

    /// Null before a step-wise load, and again once its end was seen.
    static std::shared_ptr<const engine::SceneLoad> GetAsync() { return async; }

    /// Replaces the open scene. The action is only recorded: nothing runs it, and the next step-wise load replaces it.
    static void LoadScene(const std::string& sceneName, Action action = {});
    static void LoadScene(int level, Action action = {});

    /// Waits for the end of the frame, then loads; the action runs 0.1 s after a live loader sees the load finished.
    /// A later request replaces the action and the load that is watched.
    static engine::Routine LoadAsyncScene(std::string sceneName, Action action = {});
    static engine::Routine LoadAsyncScene(int level, Action action = {});

    /// Waits `sec` seconds of game time, then runs the latest action once.
    static engine::Routine WaitTask(float sec);

    static inline std::string curLoadSceneName;
    static inline int curLoadSceneLevel = 0;
    static inline Action curAction;

protected:
    void Awake() override;
    void Update() override;

private:
    static inline std::shared_ptr<const engine::SceneLoad> async;
};
