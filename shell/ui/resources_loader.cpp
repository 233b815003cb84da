/*
 * Loads assets by path through HUResources and keeps them for later requests. Single assets and
 * lists share one cache, while the sorted sprites of atlases have their own map, whose references
 * are handed out to callers. The typed helpers at the end add a path prefix or look up a sprite by
 * name. When a bundle's objects are destroyed, Forget drops what both maps took from it.
 */
#include "shell/ui/resources_loader.h"

#include <algorithm>
#include <unordered_map>
#include <variant>

#include "core/config/config_manager.h"
#include "engine/assets/prefab.h"
#include "engine/base/log.h"
#include "shell/ui/src_bean.h"

namespace ResourcesLoader {
namespace {

namespace HUResources = ScriptAdapter::HUResources;

// A path holds either one asset or a list, whichever was stored first.
std::unordered_map<std::string, std::variant<engine::AssetPtr, AssetList<engine::Asset>>> prefabsCache;

/// The ordered sprites of an atlas; callers hold on to them, so an entry is never erased, only emptied.
struct AtlasEntry {
    Sprites sprites;
    bool read = false;
};
std::unordered_map<std::string, AtlasEntry> atlasMap;

/// Lets go of everything taken from a bundle whose objects were destroyed; a later request reads it anew.
void Forget(const std::string& bundle) {
    // The bundle is worked out from the path of each entry, so no separate record of origins is
    // kept.
    std::erase_if(prefabsCache, [&](const auto& entry) { return HUResources::GetPackageName(entry.first) == bundle; });
    for (auto& [path, entry] : atlasMap) {
        if (HUResources::GetPackageName(path) != bundle) continue;
        entry.sprites.clear();
        entry.read = false;
    }
}

void ListenForDestroyedObjects() {
    // The initialiser of a static local runs once, so the listener is added on the first load and
    // not again.
    static const bool listening = (HUResources::ObjectsDestroyed().Add(&Forget), true);
    (void)listening;
}

/// Equal numbers keep their order.
template <typename T>
void SortByNameNumber(AssetList<T>& assets) {
    std::vector<SrcBean*> beans;
    beans.reserve(assets.size());
    for (const auto& asset : assets) beans.push_back(&SrcBean::ReadOne(asset));
    std::ranges::stable_sort(beans, [](const SrcBean* a, const SrcBean* b) { return a->CompareTo(*b) < 0; });
    for (size_t i = 0; i < beans.size(); ++i) {
        // The object is taken out before Return gives the bean back, after which the bean must not
        // be used.
        assets[i] = std::dynamic_pointer_cast<const T>(beans[i]->obj);
        beans[i]->Return();
    }
}

/// What is stored under `path`. It is empty when it was stored in the other form.
template <typename Form>
std::optional<Form> Stored(const std::string& path) {
    const auto found = prefabsCache.find(path);
    if (found == prefabsCache.end()) return std::nullopt;
    // Absent and stored in the other form are different answers: nullopt lets the caller load,
    // while an empty Form counts as a hit. A path stored as a single asset thus gives LoadAssets
    // an empty list without a new load.
    const Form* stored = std::get_if<Form>(&found->second);
    return stored ? *stored : Form();
}

void WarnOfMissing(const std::string& path) {
    engine::log::Warning("can not find resources ->{}", path);
}

/// The bundle keeps the template alive even when it is not stored here.
const engine::Node* TemplateRoot(const std::string& path, bool store) {
    const auto prefab = Load<engine::Prefab>("prefab_p/" + path, {}, store);
    return prefab ? prefab->root.get() : nullptr;
}

engine::SpritePtr SpriteOf(const engine::AtlasPtr& atlas, std::string_view name) {
    return atlas ? atlas->Find(name) : nullptr;
}

}  // namespace

engine::AssetPtr LoadAsset(const std::string& path, bool store) {
    ListenForDestroyedObjects();
    if (auto stored = Stored<engine::AssetPtr>(path)) return *stored;
    engine::AssetPtr asset = HUResources::Load(path);
    // A miss is not stored, so the next request asks the bundles again.
    if (!asset) WarnOfMissing(path);
    if (asset && store) prefabsCache.emplace(path, asset);
    return asset;
}

AssetList<engine::Asset> LoadAssets(const std::string& path, bool sort, bool store) {
    ListenForDestroyedObjects();
    if (auto stored = Stored<AssetList<engine::Asset>>(path)) return *stored;
    auto assets = HUResources::LoadAll(path);
    if (!assets || assets->empty()) {
        WarnOfMissing(path);
        return {};
    }
    // `sort` matters only when the list is really loaded; a stored list comes back in the order it
    // was stored in.
    if (sort) SortByNameNumber(*assets);
    if (store) prefabsCache.emplace(path, *assets);
    return *assets;
}

const engine::Node* LoadPrefab(const std::string& path) {
    const engine::Node* root = TemplateRoot(path, true);
    if (!root) engine::log::Error("prefab not found in ：{}", path);
    return root;
}

const engine::Node* LoadPrefab(const std::string& path, const std::function<void(const engine::Node*)>& call,
                               bool store) {
    const engine::Node* root = TemplateRoot(path, store);
    if (!root) engine::log::Warning("Not Found Prefab {}", path);
    // The callback also runs for a missing template and then gets null.
    if (call) call(root);
    return root;
}

const engine::Node* getItemSlotPrefab() {
    return LoadPrefab("item/itemSlot");
}

engine::AudioClipPtr GetSound(const std::string& path, const std::function<void(engine::AudioClipPtr)>& action) {
    return Load<engine::AudioClip>("sound_p/" + path, action);
}

const Sprites& LoadAtlas(const std::string& path, const std::function<void(const Sprites&)>& call) {
    // Callers may keep the returned reference: unordered_map does not move its elements when it
    // grows, and Forget empties an entry without erasing it.
    AtlasEntry& entry = atlasMap[path];
    Sprites& sprites = entry.sprites;
    // Marked as read before the load, so a missing atlas is warned about once and then gives the
    // same empty list until Forget resets the entry.
    if (!std::exchange(entry.read, true)) {
        // Not stored in the general cache, as the entry keeps the sprites itself.
        if (const auto atlas = Load<engine::Atlas>(path, {}, false)) {
            sprites = atlas->sprites;
            SortByNameNumber(sprites);
        } else {
            engine::log::Warning("图集资源不存在{}", path);
        }
    }
    if (call) call(sprites);
    return sprites;
}

engine::SpritePtr LoadAtlasSprite(const std::string& path, std::string_view spriteName) {
    const auto atlas = Load<engine::Atlas>(path);
    if (!atlas) engine::log::Warning("{} not found in resource", path);
    // A missing atlas and a missing sprite both come back as null, but only the atlas is logged
    // here.
    return SpriteOf(atlas, spriteName);
}

engine::SpritePtr GetRoleFrameImage(std::string_view name) {
    return SpriteOf(Load<engine::Atlas>("common_p/role"), name);
}

engine::SpritePtr LoadItemImg(int32_t itemId) {
    // An id without a configuration row gives null and never reaches the atlas.
    const auto* item = Config_Extend::GetConfigById<PlanTable::Item>(itemId);
    return item ? LoadAtlasSprite("item_p/item", item->Icon) : nullptr;
}

}  // namespace ResourcesLoader
