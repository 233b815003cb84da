/*
 * Keeps the run's bundles in one file-wide map and resolves asset paths against it. Path lookups
 * go through ParsePath, which takes the bundle's name from the first path segment and finds it in
 * the map; the bundle itself then loads the asset. Removal unloads a bundle, drops it from the map
 * and, on request, tells the listeners of ObjectsDestroyed.
 */
#include "shell/update/hu_resources.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/assets/sprite.h"
#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "engine/script/exports.h"
#include "foundation/ordered_map.h"
#include "shell/update/asset_bundle_loader.h"

namespace ScriptAdapter::HUResources {
namespace {

// Keyed by each bundle's own name; Backup relies on its keeping the order of insertion.
OrderedMap<std::string, engine::BundlePtr> mAssetBundles;

}  // namespace

void AddAssetBundle(const engine::BundlePtr& assetBundle) {
    if (!assetBundle) throw std::invalid_argument("assetBundle is null");
    engine::log::Info("{}", assetBundle->Name());
    // try_emplace leaves the bundle registered first in place when the name is taken.
    if (!mAssetBundles.try_emplace(assetBundle->Name(), assetBundle).second) {
        throw std::invalid_argument("A bundle is already registered as " + assetBundle->Name());
    }
}

// When one throws, those before it stay registered.
void AddRangeAssetBundle(const std::vector<engine::BundlePtr>& assetBundles) {
    for (const engine::BundlePtr& bundle : assetBundles) AddAssetBundle(bundle);
}

std::filesystem::path AssetBundleFolder() {
    return AssetBundleLoader::AssetBundleFolder();
}

// The local static is built at the first call, so a listener can subscribe before any bundle
// exists.
engine::Event<const std::string&>& ObjectsDestroyed() {
    static engine::Event<const std::string&> destroyed;
    return destroyed;
}

// An unknown name is ignored. `isUnload` decides only whether the event is raised, and listeners
// then find the name already gone from the registry.
void RemoveAssetBundle(const std::string& name, bool isUnload) {
    const engine::BundlePtr* bundle = mAssetBundles.Find(name);
    if (!bundle) return;
    (*bundle)->Unload();
    mAssetBundles.erase(name);
    if (isUnload) ObjectsDestroyed()(name);
}

void RemoveAllAssetBundle(bool isUnload) {
    // The copy keeps the bundles alive past clear(), since their names are still needed for the
    // events below.
    const std::vector<engine::BundlePtr> removed = Backup();
    for (const engine::BundlePtr& bundle : removed) bundle->Unload();
    mAssetBundles.clear();
    if (!isUnload) return;
    for (const engine::BundlePtr& bundle : removed) ObjectsDestroyed()(bundle->Name());
}

bool Contains(const std::string& name) {
    return mAssetBundles.contains(name);
}

std::vector<engine::BundlePtr> Backup() {
    std::vector<engine::BundlePtr> bundles;
    for (const auto& [name, bundle] : mAssetBundles) bundles.push_back(bundle);
    return bundles;
}

// "Etc_P/click" gives "etc_p"; a path without a separator is taken whole, and one that begins with
// a separator gives an empty name.
std::string GetPackageName(std::string_view path) {
    std::string name(path.substr(0, path.find_first_of("/\\")));
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return name;
}

engine::BundlePtr ParsePath(std::string_view path) {
    const std::string name = GetPackageName(path);
    if (name.empty()) return nullptr;
    if (const engine::BundlePtr* bundle = mAssetBundles.Find(name)) return *bundle;
    engine::log::Error("{} Package Not Found({})", name, path);
    return nullptr;
}

// The bundle gets the full path, its own name included.
engine::AssetPtr Load(std::string_view path) {
    if (const engine::BundlePtr bundle = ParsePath(path)) return bundle->Load(path);
    engine::log::Error("Load {} Failed", path);
    return nullptr;
}

std::optional<AssetList<engine::Asset>> LoadAll(std::string_view path) {
    const engine::BundlePtr bundle = ParsePath(path);
    if (!bundle) return std::nullopt;
    AssetList<engine::Asset> assets;
    for (const std::string& name : bundle->AssetNames()) {
        // The comparison leaves out `path` itself: "etc_p/ui" takes "etc_p/ui/ok" but not
        // "etc_p/ui".
        if (name > path && name.find(path) != std::string::npos) assets.push_back(Load(name));
    }
    return assets;
}

// Takes the name exactly as given, without lowering its case, and logs nothing when it is not
// registered.
std::optional<AssetList<engine::Asset>> LoadAllAssets(const std::string& assetBundleName) {
    const engine::BundlePtr* bundle = mAssetBundles.Find(assetBundleName);
    if (!bundle) return std::nullopt;
    AssetList<engine::Asset> assets;
    for (const std::string& name : (*bundle)->AssetNames()) {
        if (engine::AssetPtr asset = (*bundle)->Load(name)) assets.push_back(std::move(asset));
    }
    return assets;
}

// The asset itself comes first, then an atlas's sprites. A registered bundle without such an asset
// gives an empty list, not nullopt.
std::optional<AssetList<engine::Asset>> LoadAssetWithSubAssets(std::string_view path) {
    const engine::BundlePtr bundle = ParsePath(path);
    if (!bundle) return std::nullopt;
    AssetList<engine::Asset> assets;
    if (engine::AssetPtr asset = bundle->Load(path)) assets.push_back(std::move(asset));
    if (const auto atlas = bundle->Load<engine::Atlas>(path)) {
        assets.insert(assets.end(), atlas->sprites.begin(), atlas->sprites.end());
    }
    return assets;
}

}  // namespace ScriptAdapter::HUResources

namespace ScriptAdapter::HUResources {
namespace {

using engine::script::Static;

/// What the native shell calls by name.
const engine::script::Export kExport(
    {.name = "ScriptAdapter.HUResources",
     .methods = {Static("AddAssetBundle", &AddAssetBundle), Static("AddRangeAssetBundle", &AddRangeAssetBundle),
                 Static("RemoveAssetBundle", &RemoveAssetBundle), Static("RemoveAllAssetBundle", &RemoveAllAssetBundle),
                 Static("Contains", &Contains), Static("Backup", &Backup)}});

}  // namespace
}  // namespace ScriptAdapter::HUResources
