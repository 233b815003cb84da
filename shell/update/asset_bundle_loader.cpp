/*
 * Wraps web requests in routines that wait frame by frame and hand the outcome to a callback. The
 * bundle loads first wait until the bundle cache is open, then start a request and poll it until
 * it is done, while the size, text and byte loads go to the web straight away. Just one of the
 * bundle loads measures progress as it waits and removes older cached versions afterwards.
 */
#include "shell/update/asset_bundle_loader.h"

#include <charconv>

#include "engine/assets/bundle_cache.h"
#include "engine/base/clock.h"
#include "engine/platform/app.h"
#include "engine/web/request.h"

namespace ScriptAdapter::AssetBundleLoader {

std::filesystem::path AssetBundleFolder() {
    return engine::app::ContentFolder() / "AssetBundles";
}

std::optional<std::string> GetCache() {
    const std::filesystem::path& folder = engine::TheBundleCache().Folder();
    if (folder.empty()) return std::nullopt;
    return folder.string();
}
namespace {

/// Every bundle request waits, a frame at a time, until the bundle cache has finished opening.
engine::Routine CacheReady() {
    while (!engine::TheBundleCache().Ready()) co_await engine::NextFrame();
}

}  // namespace

// "a" and "b" give "a/b", "a/" and "b" give the same, and an empty address gives "b" without a
// leading slash.
std::string Join(const std::string& address, const std::string& name) {
    return address.empty() || address.ends_with('/') ? address + name : address + "/" + name;
}

// `figures` is written across many frames, so it must outlive the routine. With null the numbers
// go to a local that nobody reads.
engine::Routine LoadAssetBundle(std::string address, std::string name, engine::BundleHash hash, uint32_t crc,
                                BundleCallback callback, Checks checks, Figures* figures) {
    engine::Routine ready = CacheReady();
    co_await ready;
    Figures unused;
    Figures& measured = figures ? *figures : unused;
    measured.downloadSize = 0;
    engine::BundleRequest request({.address = Join(address, name),
                                   .hash = hash,
                                   .name = name,
                                   .crc = crc,
                                   .size_limit = checks.size,
                                   .veto = std::move(checks.veto)});
    double noted = engine::TheClock().Seconds();
    while (!request.Done()) {
        co_await engine::NextFrame();
        const int64_t received = request.ReceivedBytes();
        const double now = engine::TheClock().Seconds();
        // Both tests matter: without new bytes the last speed stays, and without clock progress
        // the division would be by zero. With 3000 new bytes and 0.02 seconds since the previous
        // frame, the speed is about 150000.
        if (received != measured.downloadSize && now > noted) {
            measured.downloadSpeed = static_cast<int64_t>(static_cast<float>(received - measured.downloadSize) /
                                                          static_cast<float>(now - noted));
            measured.downloadSize = received;
        }
        noted = now;
    }
    if (!request.Error().empty()) {
        callback(request.Error(), nullptr);
        co_return;
    }
    // The loop can end before the last bytes were noted, or not run at all when the request is
    // done at once, so the final count is taken here.
    measured.downloadSize = request.ReceivedBytes();
    // Reached only on success, so a failed load leaves the older cached versions in place.
    engine::TheBundleCache().RemoveOtherVersions(name, hash);
    callback("", request.Result());
}

engine::Routine LoadAssetBundle(std::string address, std::string name, uint32_t crc, BundleCallback callback) {
    engine::Routine ready = CacheReady();
    co_await ready;
    engine::BundleRequest request({.address = Join(address, name), .name = name, .crc = crc});
    co_await engine::WaitUntil([&] { return request.Done(); });
    callback(request.Error(), request.Result());
}

engine::Routine LoadCachedAssetBundle(std::string address, std::string name, engine::BundleHash hash, uint32_t crc,
                                      BundleCallback callback, Checks checks) {
    engine::Routine ready = CacheReady();
    co_await ready;
    // The address is used whole, without joining the name, and other cached versions of the name
    // are left alone.
    engine::BundleRequest request({.address = std::move(address),
                                   .hash = hash,
                                   .name = std::move(name),
                                   .crc = crc,
                                   .size_limit = checks.size,
                                   .veto = std::move(checks.veto)});
    co_await engine::WaitUntil([&] { return request.Done(); });
    callback(request.Error(), request.Result());
}

engine::Routine LoadAssetBundleManifest(std::string address, BundleCallback callback) {
    std::string folder = address;
    while (folder.ends_with('/')) folder.pop_back();
    // An address ending in "/AssetBundles/" gives the name "AssetBundles", so the file asked for
    // is "AssetBundles" inside that folder. Without a slash, rfind gives npos and npos + 1 wraps
    // to 0, which keeps the whole text. The next line cuts the name at its first dot, if it has
    // one.
    std::string name = folder.substr(folder.rfind('/') + 1);
    name = name.substr(0, name.find('.'));
    engine::Routine load = LoadAssetBundle(std::move(address), std::move(name), 0, std::move(callback));
    co_await load;
}

engine::Routine LoadAssetBundleSize(std::string address, SizeCallback callback) {
    const engine::web::Request request = engine::web::Request::Head(address);
    co_await engine::WaitUntil([&] { return request.Done(); });
    if (!request.Error().empty()) {
        callback(request.Error(), -1);
        co_return;
    }
    int64_t size = 0;
    // Header names match whatever their case.
    if (const std::optional<std::string> length = request.Header("CONTENT-LENGTH")) {
        const auto [end, fault] = std::from_chars(length->data(), length->data() + length->size(), size);
        // from_chars stops at the first character it cannot use, so the end is compared as well:
        // "120" gives 120, while "120x" counts as no length and gives 0.
        if (fault != std::errc() || end != length->data() + length->size()) size = 0;
    }
    callback("", size);
}

engine::Routine LoadTextAsset(std::string address, TextCallback callback) {
    const engine::web::Request request = engine::web::Request::Get(address);
    co_await engine::WaitUntil([&] { return request.Done(); });
    if (!request.Error().empty()) {
        callback(request.Error(), std::nullopt);
    } else {
        // An empty body is still a success: the callback gets an empty text, not nullopt.
        callback("", request.Text());
    }
}

engine::Routine LoadByteAsset(std::string address, BytesCallback callback) {
    const engine::web::Request request = engine::web::Request::Get(address);
    co_await engine::WaitUntil([&] { return request.Done(); });
    if (!request.Error().empty()) {
        callback(request.Error(), std::nullopt);
    } else {
        callback("", request.Body());
    }
}

}  // namespace ScriptAdapter::AssetBundleLoader
