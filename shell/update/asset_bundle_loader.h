#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/assets/bundle_request.h"
#include "engine/base/bytes.h"
#include "engine/scene/routine.h"

/// Step-wise routines that each make one web request and report through a callback, error text first: empty means
/// success. Addresses are "http://..." or local paths. Each routine calls its callback once and ends.
namespace ScriptAdapter::AssetBundleLoader {

using BundleCallback = std::function<void(const std::string& error, engine::BundlePtr bundle)>;
using TextCallback = std::function<void(const std::string& error, std::optional<std::string> text)>;
using BytesCallback = std::function<void(const std::string& error, std::optional<engine::Bytes> bytes)>;
using SizeCallback = std::function<void(const std::string& error, int64_t size)>;

/// What the hashed request measures, for the update screen.
struct Figures {
    /// Bytes a second, as last measured; it keeps its value between requests.
    int64_t downloadSpeed = 0;
    /// Received by the request under way; 0 when one starts.
    int64_t downloadSize = 0;
};

/// What a download must also satisfy.
struct Checks {
    /// It fails as soon as it grows past this.
    std::optional<int64_t> size;
    /// The reason why the bundle must not be used, if there is one. A refused bundle is not cached.
    std::function<std::optional<std::string>(engine::Bundle&)> veto;
};

/// The folder of the bundles packaged with the game.
std::filesystem::path AssetBundleFolder();
/// The folder of the bundle cache; none when it has none.
std::optional<std::string> GetCache();

/// `address` and `name` joined with one "/".
std::string Join(const std::string& address, const std::string& name);

/// Through the bundle cache, under `name` and `hash`: a cached copy costs no transfer, and a fetched one is cached.
/// Afterwards the other cached versions of the name are gone. `crc` 0 tests none.
engine::Routine LoadAssetBundle(std::string address, std::string name, engine::BundleHash hash, uint32_t crc,
                                BundleCallback callback, Checks checks = {}, Figures* figures = nullptr);
/// Not cached.
engine::Routine LoadAssetBundle(std::string address, std::string name, uint32_t crc, BundleCallback callback);
/// The cached version `name`/`hash`; `address` serves only a transfer.
engine::Routine LoadCachedAssetBundle(std::string address, std::string name, engine::BundleHash hash, uint32_t crc,
                                      BundleCallback callback, Checks checks = {});
/// The bundle named like the last segment of `address`, inside that folder: the packaged dependency manifest.
engine::Routine LoadAssetBundleManifest(std::string address, BundleCallback callback);
/// The "Content-Length" of a HEAD request: 0 when there is none, -1 on failure.
engine::Routine LoadAssetBundleSize(std::string address, SizeCallback callback);
engine::Routine LoadTextAsset(std::string address, TextCallback callback);
engine::Routine LoadByteAsset(std::string address, BytesCallback callback);

}  // namespace ScriptAdapter::AssetBundleLoader
