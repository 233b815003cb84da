#include "shell/ui/resources_loader.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <variant>

#include "core/config/config_manager.h"
#include "engine/assets/prefab.h"
#include "engine/base/log.h"
#include "foundation/text/number_text.h"

namespace ResourcesLoader {
namespace {

namespace HUResources = ScriptAdapter::HUResources;

std::unordered_map<std::string, std::variant<engine::AssetPtr, AssetList<engine::Asset>>> prefabsCache;
std::unordered_map<std::string, Sprites> atlasMap;

/// Where a name whose digits read as no 32-bit number sorts: after every other, as the largest number.
constexpr int32_t kUnreadNameNumber = std::numeric_limits<int32_t>::max();

/// An asset with the number in its name.
template <typename T>
struct SrcBean {
    std::shared_ptr<const T> obj;
    int32_t nameNum = 0;

    static SrcBean ReadOne(const std::shared_ptr<const T>& asset) {
        if (!asset) return {asset, 0};
        return {asset, UtilsExtend::TryFindDigit(asset->name).value_or(kUnreadNameNumber)};
    }
};

/// Equal numbers keep their order.
template <typename T>
void SortByNameNumber(AssetList<T>& assets) {
    std::vector<SrcBean<T>> beans(assets.size());
    std::ranges::transform(assets, beans.begin(), &SrcBean<T>::ReadOne);
    std::ranges::stable_sort(beans, {}, &SrcBean<T>::nameNum);
    std::ranges::transform(beans, assets.begin(), &SrcBean<T>::obj);
}

/// What is stored under `path`. It is empty when it was stored in the other form.
template <typename Form>
std::optional<Form> Stored(const std::string& path) {
    const auto found = prefabsCache.find(path);
    if (found == prefabsCache.end()) return std::nullopt;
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
    if (auto stored = Stored<engine::AssetPtr>(path)) return *stored;
    engine::AssetPtr asset = HUResources::Load(path);
    if (!asset) WarnOfMissing(path);
    if (asset && store) prefabsCache.emplace(path, asset);
    return asset;
}

AssetList<engine::Asset> LoadAssets(const std::string& path, bool sort, bool store) {
    if (auto stored = Stored<AssetList<engine::Asset>>(path)) return *stored;
    auto assets = HUResources::LoadAll(path);
    if (!assets || assets->empty()) {
        WarnOfMissing(path);
        return {};
    }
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
    const auto [entry, first_request] = atlasMap.try_emplace(path);
    Sprites& sprites = entry->second;
    if (first_request) {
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
    return SpriteOf(atlas, spriteName);
}

engine::SpritePtr GetRoleFrameImage(std::string_view name) {
    return SpriteOf(Load<engine::Atlas>("common_p/role"), name);
}

engine::SpritePtr LoadItemImg(int32_t itemId) {
    const auto* item = Config_Extend::GetConfigById<PlanTable::Item>(itemId);
    return item ? LoadAtlasSprite("item_p/item", item->Icon) : nullptr;
}

}  // namespace ResourcesLoader
