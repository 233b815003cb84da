/*
 * Keeps the registered scenes and swaps the open one. Load only notes a request; OpenPending later
 * destroys the old nodes, raises `unloaded` and builds the new scene, in that order.
 */
#include "engine/scene/scenes.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/log.h"

namespace engine {

Scenes::Scenes(Node& world_root)
    : scene_root_(world_root.AddChild("", Placement::Fill())),
      persistent_root_(world_root.AddChild("", Placement::Fill())) {}

void Scenes::Register(std::string name, Builder build) {
    scenes_.push_back({std::move(name), std::move(build)});
}

std::shared_ptr<const SceneLoad> Scenes::Load(const std::string& name) {
    const auto found = std::ranges::find(scenes_, name, &Scene::name);
    if (found == scenes_.end()) throw std::out_of_range("there is no scene named " + name);
    return Load(static_cast<int>(found - scenes_.begin()));
}

std::shared_ptr<const SceneLoad> Scenes::Load(int index) {
    if (index < 0 || index >= std::ssize(scenes_)) throw std::out_of_range(fmt::format("there is no scene {}", index));
    // Whoever waits for the replaced load would otherwise wait for ever.
    if (pending_) pending_->progress = 1;
    return pending_ = std::make_shared<SceneLoad>(SceneLoad{index});
}

void Scenes::OpenPending() {
    // Taken out first, so that a Load made by a handler or a builder below stays pending for the
    // next call.
    const std::shared_ptr<SceneLoad> load = std::exchange(pending_, nullptr);
    if (!load) return;

    while (scene_root_.ChildCount() > 0) scene_root_.Children().back()->DestroyNow();
    if (!active_name_.empty()) log::Guard("Unloading a scene failed", [&] { unloaded(active_name_); });

    // A copy, since the builder may call Register, which can move the vector's elements while one
    // of them runs.
    const Scene scene = scenes_[load->index];
    active_name_ = scene.name;
    log::Guard("Building a scene failed", [&] { scene.build(scene_root_); });
    load->progress = 1;
}

}  // namespace engine
