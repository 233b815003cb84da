#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/node.h"

namespace engine {

/// A change of scene that was asked for.
struct SceneLoad {
    int index = 0;
    /// 0 until the scene is open, then 1. A load that a later one replaced counts as done too.
    float progress = 0;

    bool Done() const { return progress >= 1; }
};

/// The application's scenes, of which one is open.
class Scenes {
public:
    using Builder = std::function<void(Node& root)>;

    explicit Scenes(Node& world_root);

    /// Scenes are numbered from 0 in the order of these calls. `build` fills the scene each time it opens.
    void Register(std::string name, Builder build);

    /// The scene replaces the open one when the next frame begins. Both throw std::out_of_range for an unknown scene.
    std::shared_ptr<const SceneLoad> Load(const std::string& name);
    std::shared_ptr<const SceneLoad> Load(int index);

    /// Empty before the first scene opens.
    const std::string& ActiveName() const { return active_name_; }
    /// The parent of the open scene's top nodes. It covers the screen and has no name.
    Node& Root() const { return scene_root_; }
    /// The parent of the nodes that survive a change of scene. They are drawn over the scene.
    Node& Persistent() const { return persistent_root_; }

    /// Raised with a scene's name after its nodes were destroyed and before the next scene is built.
    Event<const std::string&> unloaded;

private:
    friend class World;

    struct Scene {
        std::string name;
        Builder build;
    };

    void OpenPending();

    Node& scene_root_;
    Node& persistent_root_;
    std::vector<Scene> scenes_;
    std::string active_name_;
    std::shared_ptr<SceneLoad> pending_;
};

}  // namespace engine
