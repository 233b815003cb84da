#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"

namespace engine {

/// Something taken out of a bundle. Assets are shared and never change; they outlive their bundle.
struct Asset {
    virtual ~Asset() = default;

    /// The last segment of the path, or a sprite's name within its atlas.
    std::string name;
    /// The whole path, as the asset build spelled it: "etc_p/red", "item_p/item:sword".
    std::string path;
};
using AssetPtr = std::shared_ptr<const Asset>;

/// A file as it is: a text, the font, the game module.
struct TextAsset : Asset {
    Bytes bytes;

    std::string_view Text() const { return AsText(bytes); }
};
using TextAssetPtr = std::shared_ptr<const TextAsset>;

/// Which bundles refer to which. It is the asset "AssetBundleManifest" of the packaged bundle "AssetBundles".
struct DependencyManifest : Asset {
    std::map<std::string, std::vector<std::string>> dependencies;

    /// The bundles that `bundle` needs, directly or through others.
    std::vector<std::string> AllDependencies(const std::string& bundle) const {
        const auto found = dependencies.find(bundle);
        return found == dependencies.end() ? std::vector<std::string>() : found->second;
    }
};

/// Looks through the open bundles, the latest first. Null when none has the path.
AssetPtr FindAsset(std::string_view path);

/// Null also when the asset is of another kind.
template <typename T>
std::shared_ptr<const T> FindAsset(std::string_view path) {
    return std::dynamic_pointer_cast<const T>(FindAsset(path));
}

/// The typeface of all text: a TextAsset that holds a TrueType file.
constexpr std::string_view kFontPath = "prefab_p/font";

}  // namespace engine
