#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/bundle_cache.h"
#include "foundation/ordered_map.h"

namespace ScriptAdapter {

/// One bundle of a release.
struct UpdateItem {
    /// Its key in the manifest, and its name in the registry, the cache and the download address.
    std::string Name;
    /// 32 hexadecimal digits: the bundle's 16-byte BLAKE2b.
    std::string Hash;
    uint32_t CRC = 0;
    int64_t Size = 0;

    /// The hash of no bundle when `Hash` is not one.
    engine::BundleHash GetHash() const { return engine::BundleHash::Parse(Hash); }
    bool operator==(const UpdateItem&) const = default;
};

using UpdateItems = OrderedMap<std::string, UpdateItem>;

/// The bundles of one release of the content, under a version number: larger is newer.
struct UpdateManifest {
    int32_t Version = 0;
    /// In the order of the text, which is the order of loading. Absent when the text has no "Items".
    std::optional<UpdateItems> Items;

    /// Empty, with the reason in `error` when given, for a text that is not a manifest, a number that does not fit
    /// its member among them. A missing "Version" is 0.
    static std::optional<UpdateManifest> Parse(std::string_view text, std::string* error = nullptr);
    /// "Version" first, then "Items" in their order; each item "Name", "Hash", "CRC", "Size".
    std::string ToJson() const;
};

constexpr std::string_view kScriptPackage = "scripts_p";
constexpr std::string_view kPrefabPackage = "prefab_p";
/// The asset of the scripts bundle that holds the game module.
constexpr std::string_view kScriptName = "scripts";
/// The two bundles that the update screen runs on.
constexpr std::string_view kStartUpBundles[] = {kScriptPackage, kPrefabPackage};

/// Why the content cannot start from this manifest: no items, an item under another name or one that could leave the
/// cache folder, or a start-up bundle missing. Empty when it can.
std::string UnusableBecause(const UpdateManifest& manifest);

/// The progress of a sequential load. One record serves every report of a run.
struct LoadingItem {
    /// The items finished before the one just reported; after the last report it equals `Length`.
    int32_t Index = 0;
    int32_t Length = 0;
    /// The counter of the item just finished, not a running total.
    int64_t Rate = 0;
    int64_t TotalRate = 0;
};

}  // namespace ScriptAdapter
