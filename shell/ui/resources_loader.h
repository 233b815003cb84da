#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "shell/update/hu_resources.h"

namespace engine {
class Node;
}

/// Where the game takes its assets from. What is loaded is kept for the rest of the run and shared by all callers. A
/// missing asset is logged and gives null or an empty list; nothing here throws.
namespace ResourcesLoader {

template <typename T>
using AssetList = ScriptAdapter::HUResources::AssetList<T>;
using Sprites = std::vector<engine::SpritePtr>;

/// Load and LoadAll for any kind of asset.
engine::AssetPtr LoadAsset(const std::string& path, bool store);
AssetList<engine::Asset> LoadAssets(const std::string& path, bool sort, bool store);

/// `path` begins with the bundle: "etc_p/red". T is engine::Sprite, Atlas, AudioClip, TextAsset or Prefab. `call` does
/// not run for a missing asset.
template <typename T>
std::shared_ptr<const T> Load(const std::string& path, const std::function<void(std::shared_ptr<const T>)>& call = {},
                              bool store = true) {
    const engine::AssetPtr asset = LoadAsset(path, store);
    auto typed = std::dynamic_pointer_cast<const T>(asset);
    if (asset && call) call(typed);
    return typed;
}

/// The assets of kind T whose paths go on from `path`. `sort` orders them by the number in their names, unless the
/// list was stored before. Assets of another kind are left out, not left as nulls that every caller would trip on.
template <typename T>
AssetList<T> LoadAll(const std::string& path, bool sort = false, bool store = true) {
    return *ScriptAdapter::HUResources::OnlyKind<T>(LoadAssets(path, sort, store));
}

/// False, without running `call`, when there are none.
template <typename T>
bool LoadAll(const std::string& path, const std::function<void(const AssetList<T>&)>& call, bool sort = false,
             bool store = true) {
    const AssetList<T> assets = LoadAll<T>(path, sort, store);
    if (!assets.empty()) call(assets);
    return !assets.empty();
}

/// The root of a template of "prefab_p", such as "tips/tipPage", for engine::Instantiate.
const engine::Node* LoadPrefab(const std::string& path);
/// `call` runs at once, with null for a missing template.
const engine::Node* LoadPrefab(const std::string& path, const std::function<void(const engine::Node*)>& call,
                               bool store = true);
const engine::Node* getItemSlotPrefab();

/// A clip of "sound_p".
engine::AudioClipPtr GetSound(const std::string& path, const std::function<void(engine::AudioClipPtr)>& action = {});

/// The sprites of an atlas in the order of the numbers in their names. The list lasts for the whole run. `call` runs at
/// once, also for a missing atlas, which is logged only the first time.
const Sprites& LoadAtlas(const std::string& path, const std::function<void(const Sprites&)>& call = {});
/// A missing atlas is logged, a missing sprite is not.
engine::SpritePtr LoadAtlasSprite(const std::string& path, std::string_view spriteName);
engine::SpritePtr GetRoleFrameImage(std::string_view name);
/// Null, unlogged, for an unknown item.
engine::SpritePtr LoadItemImg(int32_t itemId);

}  // namespace ResourcesLoader
