#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/base/event.h"

/// The registry of this run's bundles, and the one way to take assets out of them. An asset path begins with its
/// bundle's name: "etc_p/click". Every load of the game module starts it empty.
namespace ScriptAdapter::HUResources {

template <typename T>
using AssetList = std::vector<std::shared_ptr<const T>>;

/// Throws std::invalid_argument for null, and for a second bundle of one name.
void AddAssetBundle(const engine::BundlePtr& assetBundle);
/// Stops at the first that cannot be added.
void AddRangeAssetBundle(const std::vector<engine::BundlePtr>& assetBundles);

/// The folder of the bundles packaged with the game.
std::filesystem::path AssetBundleFolder();

/// Both unload what they remove. With `isUnload` the objects loaded from it are destroyed as well: ObjectsDestroyed
/// tells every keeper of them to let them go, and they are gone once no node still shows them.
void RemoveAssetBundle(const std::string& name, bool isUnload);
void RemoveAllAssetBundle(bool isUnload);
/// Raised with a bundle's name when it is removed with `isUnload`.
engine::Event<const std::string&>& ObjectsDestroyed();

bool Contains(const std::string& name);
/// The bundles in the order in which they were added.
std::vector<engine::BundlePtr> Backup();

/// The first segment of the path, in lower case.
std::string GetPackageName(std::string_view path);
/// The bundle of an asset path. Null, with an error logged unless the path names none, when it is not registered.
engine::BundlePtr ParsePath(std::string_view path);

/// Null when there is no such asset. Only a missing bundle is logged.
engine::AssetPtr Load(std::string_view path);
/// The assets whose names go on from `path`; a bare bundle name lists all. Empty when the bundle is not registered.
std::optional<AssetList<engine::Asset>> LoadAll(std::string_view path);
std::optional<AssetList<engine::Asset>> LoadAllAssets(const std::string& assetBundleName);
/// The asset and, for an atlas, its sprites.
std::optional<AssetList<engine::Asset>> LoadAssetWithSubAssets(std::string_view path);

/// Each asset as a T, and null in the place of one that is not.
template <typename T>
std::optional<AssetList<T>> CastEach(const std::optional<AssetList<engine::Asset>>& assets) {
    if (!assets) return std::nullopt;
    AssetList<T> cast;
    for (const engine::AssetPtr& asset : *assets) cast.push_back(std::dynamic_pointer_cast<const T>(asset));
    return cast;
}

template <typename T>
std::optional<AssetList<T>> OnlyKind(const std::optional<AssetList<engine::Asset>>& assets) {
    auto cast = CastEach<T>(assets);
    if (cast) std::erase(*cast, nullptr);
    return cast;
}

/// Null also when the asset is of another kind.
template <typename T>
std::shared_ptr<const T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<const T>(Load(path));
}

/// Holds null in the place of an asset of another kind.
template <typename T>
std::optional<AssetList<T>> LoadAll(std::string_view path) {
    return CastEach<T>(LoadAll(path));
}

template <typename T>
std::optional<AssetList<T>> LoadAllAssets(const std::string& assetBundleName) {
    return OnlyKind<T>(LoadAllAssets(assetBundleName));
}

template <typename T>
std::optional<AssetList<T>> LoadAssetWithSubAssets(std::string_view path) {
    return OnlyKind<T>(LoadAssetWithSubAssets(path));
}

}  // namespace ScriptAdapter::HUResources
