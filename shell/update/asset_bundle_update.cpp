/*
 * Brings the game's bundles up to date at launch and registers them in HUResources. Start reads
 * the remote and the packaged manifest, compares them with the one stored in the preferences, and
 * picks one of three sources: the cache, the remote folder or the packaged folder. Whichever it
 * picks, a FixedLoading walks the manifest's items and calls a handler for each, and these
 * handlers end in LoadOnce, which does one checked load and registers the result. The loops around
 * the requests do not give up: they report a failure and try again, so code after them can count
 * on a result.
 */
#include "shell/update/asset_bundle_update.h"

#include <fmt/core.h>

#include "engine/assets/bundle_cache.h"
#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "engine/script/script_module.h"
#include "engine/storage/preferences.h"
#include "shell/update/hu_resources.h"

namespace ScriptAdapter {
namespace {

// The value under this key is the whole manifest as JSON, not a bare version number.
constexpr std::string_view kVersionKey = "Version";
constexpr std::string_view kPlatformFolder = "Android";

std::string StoredText() {
    // A missing entry and an empty one read the same, so storing "" is how Start forgets a
    // manifest.
    return engine::ThePreferences().Get(kVersionKey).value_or("");
}

void Store(std::string_view text) {
    engine::ThePreferences().Set(kVersionKey, text);
}

/// The hash and CRC under which `name` is listed; the hash of no bundle when it is not.
const UpdateItem* Listed(const UpdateItems& items, const std::string& name) {
    return items.Find(name);
}

}  // namespace

AssetBundleLoader::Checks ChecksFor(const UpdateItem& item) {
    AssetBundleLoader::Checks checks{.size = item.Size};
    if (item.Name == kScriptPackage) {
        // The script package gets a second test besides its size: it must contain the game module,
        // and the script engine must accept it. As the veto runs before caching, a package with an
        // unusable module is not kept and the next try fetches it anew.
        checks.veto = [](engine::Bundle& bundle) -> std::optional<std::string> {
            const auto module = bundle.Load<engine::TextAsset>(kScriptName);
            if (!module) return "it holds no game module";
            std::string fault = engine::script::Check(module->bytes);
            if (fault.empty()) return std::nullopt;
            return "its game module " + fault;
        };
    }
    return checks;
}

AssetBundleUpdate::AssetBundleUpdate(const std::string& remoteAddress, const std::string& localPath) {
    SetRemoteAddress(remoteAddress);
    SetLocalPath(localPath);
}

void AssetBundleUpdate::SetRemoteAddress(const std::string& remoteAddress) {
    RemoteAddress = "http://" + remoteAddress;
    RemoteAssetAddress = fmt::format("{}/{}", RemoteAddress, kPlatformFolder);
    // The closing slash is kept by Join, which adds no second one. LoadAssetBundle compares its
    // current folder with this very string to tell whether it is already using the remote, so pass
    // the member itself and not a respelled path.
    RemoteAssetBundle = RemoteAssetAddress + "/AssetBundles/";
    RemoteAssetBundleConfig = RemoteAssetAddress + "/UpdateManifest.txt";
}

void AssetBundleUpdate::SetLocalPath(const std::string& localPath) {
    // Inside the class the plain name UpdateManifest means this path, which is why the manifest
    // type is written ScriptAdapter::UpdateManifest throughout.
    UpdateManifest = localPath + "/UpdateManifest.txt";
}

engine::Routine AssetBundleUpdate::Retry() {
    // Without TryContinue this returns at once and the caller repeats its request immediately.
    // With it, the failed step stays paused until the function answers true.
    if (TryContinue) co_await engine::WaitUntil([this] { return TryContinue(); });
}

engine::Routine AssetBundleUpdate::Start(UpdateAction onUpdate, CompleteAction onComplete,
                                         ExceptionAction onException) {
    std::optional<ScriptAdapter::UpdateManifest> remote;
    std::optional<ScriptAdapter::UpdateManifest> packaged;
    // LoadConfig returns only after it has delivered a manifest, so `remote` and `packaged` both
    // hold a value once awaited and are dereferenced below without a test. The lambdas write to
    // locals of this routine, so each load must be awaited before going on.
    engine::Routine read_remote =
        LoadConfig(RemoteAssetBundleConfig, onException, [&](ScriptAdapter::UpdateManifest found) { remote = found; });
    co_await read_remote;
    engine::Routine read_packaged =
        LoadConfig(UpdateManifest, onException, [&](ScriptAdapter::UpdateManifest found) { packaged = found; });
    co_await read_packaged;

    bool from_remote = false;
    if (const std::string text = StoredText(); !text.empty()) {
        std::string fault;
        std::optional<ScriptAdapter::UpdateManifest> stored = ScriptAdapter::UpdateManifest::Parse(text, &fault);
        if (stored) fault = UnusableBecause(*stored);
        if (!fault.empty()) {
            // As it stands it would keep the game from starting for good.
            engine::log::Warning("Forgetting the stored manifest: {}", fault);
            Store("");
        } else if (packaged->Version > stored->Version) {
            // The packaged manifest is newer than the stored one, so the cache and the record are
            // both dropped and the choice falls to the comparison below. With stored 3 and
            // packaged 5, a remote 4 leads to the packaged bundles and a remote 5 to the remote
            // ones.
            engine::TheBundleCache().Clear();
            engine::log::Info("ClearCache");
            Store("");
        } else if (remote->Version <= stored->Version) {
            engine::log::Info("Load From Cache");
            // The stored manifest is at least as new as both others, for example stored 5,
            // packaged 5 and remote 4. The record is already right, so nothing is stored
            // afterwards.
            engine::Routine load = LoadCachePackage(*stored, onUpdate, onComplete, onException);
            co_await load;
            co_return;
        } else {
            from_remote = true;
        }
    }

    // A tie goes to the remote: with nothing stored and both at 5, the bundles come from there.
    if (from_remote || remote->Version >= packaged->Version) {
        engine::log::Info("Load From Remote");
        HUResources::RemoveAllAssetBundle(false);
        auto loader = CreateFixedLoading(*remote->Items, onUpdate, onComplete,
                                         [this, onException](UpdateItem item, BundleCallback result) {
                                             return Download(std::move(item), std::move(result), onException);
                                         });
        engine::Routine load = loader.Handle();
        co_await load;
        // Stored only after every item has loaded. If the game is closed midway, the earlier
        // record stays and the next start makes the choice again.
        Store(remote->ToJson());
    } else {
        engine::log::Info("Load From Local");
        engine::Routine load = LoadLocalPackage(*packaged, onUpdate, onComplete, onException);
        co_await load;
        Store(packaged->ToJson());
    }
}

FixedLoading<UpdateItem, engine::BundlePtr> AssetBundleUpdate::CreateFixedLoading(
    const Items& items, UpdateAction onUpdate, CompleteAction onComplete,
    OnHandle<UpdateItem, engine::BundlePtr> onHandle) {
    FixedLoading<UpdateItem, engine::BundlePtr> loader;
    loader.OnComplete(std::move(onComplete));
    if (onUpdate) {
        loader.OnUpdate([onUpdate](const UpdateItem&, const engine::BundlePtr&, const LoadingItem& progress) {
            onUpdate(progress);
        });
    }
    loader.OnHandle(std::move(onHandle));
    for (const auto& [name, item] : items) {
        // Copied so that the closure does not refer to the loop's item, which may be gone when the
        // loader asks for the size.
        const int64_t size = item.Size;
        loader.AddItem(item, [size] { return size; });
    }
    return loader;
}

// Repeats until a manifest has arrived, been parsed and been found usable, then calls `callback`
// exactly once. The three kinds of failure share `error`, so they are reported and retried in the
// same way.
engine::Routine AssetBundleUpdate::LoadConfig(std::string address, ExceptionAction onException,
                                              std::function<void(ScriptAdapter::UpdateManifest)> callback) {
    bool pending = true;
    while (pending) {
        std::string error;
        std::optional<std::string> text;
        engine::Routine read = AssetBundleLoader::LoadTextAsset(
            address, [&](const std::string& fault, std::optional<std::string> received) {
                error = fault;
                text = std::move(received);
            });
        co_await read;
        std::optional<ScriptAdapter::UpdateManifest> manifest;
        if (error.empty()) {
            // An empty `error` means that the transfer worked, so `text` holds a value here. Parse
            // has to fill `error` whenever it returns nothing, because the test below looks at
            // `error` alone before the manifest is moved out.
            manifest = ScriptAdapter::UpdateManifest::Parse(*text, &error);
            if (!manifest) engine::log::Error("{}", *text);
        }
        if (manifest) error = UnusableBecause(*manifest);
        if (error.empty()) {
            pending = false;
            callback(std::move(*manifest));
            continue;
        }
        error = fmt::format("{}: {}", address, error);
        engine::log::Error("{}", error);
        if (onException) onException(error);
        engine::Routine wait = Retry();
        co_await wait;
    }
}

engine::Routine AssetBundleUpdate::LoadCachePackage(ScriptAdapter::UpdateManifest stored, UpdateAction onUpdate,
                                                    CompleteAction onComplete, ExceptionAction onException) {
    // The registry must be emptied first, because LoadAssetBundle skips a name that is still
    // registered and an old bundle would stay in use.
    HUResources::RemoveAllAssetBundle(false);
    // This is just the first folder to try. Bundles are looked up in the cache by name and hash,
    // and when a load from here fails, LoadAssetBundle carries on with the remote folder.
    const std::string folder = GetCache().value_or("");
    const Items items = *stored.Items;
    auto loader =
        CreateFixedLoading(items, std::move(onUpdate), std::move(onComplete),
                           [this, folder, items, onException](UpdateItem item, BundleCallback result) {
                               return LoadAssetBundle(folder, item.Name, items, std::move(result), onException);
                           });
    engine::Routine load = loader.Handle();
    co_await load;
}

engine::Routine AssetBundleUpdate::LoadLocalPackage(ScriptAdapter::UpdateManifest packaged, UpdateAction onUpdate,
                                                    CompleteAction onComplete, ExceptionAction onException) {
    engine::BundlePtr manifest_bundle;
    engine::Routine read =
        LoadAssetBundleManifest(onException, [&](engine::BundlePtr bundle) { manifest_bundle = std::move(bundle); });
    co_await read;
    // The dependency manifest bundle is never registered, and never unloaded.
    std::shared_ptr<const engine::DependencyManifest> dependencies =
        manifest_bundle->Load<engine::DependencyManifest>("AssetBundleManifest");
    // An empty manifest takes the place of a missing one, so LoadDependencies can query it without
    // testing for null.
    if (!dependencies) dependencies = std::make_shared<engine::DependencyManifest>();

    HUResources::RemoveAllAssetBundle(false);
    auto loader = CreateFixedLoading(
        *packaged.Items, std::move(onUpdate), std::move(onComplete),
        [this, dependencies, onException, packaged](UpdateItem item, BundleCallback result) {
            return LoadDependencies(std::move(item), std::move(result), dependencies, onException, packaged);
        });
    engine::Routine load = loader.Handle();
    co_await load;
}

engine::Routine AssetBundleUpdate::LoadAssetBundleManifest(ExceptionAction onException, BundleCallback callback) {
    bool pending = true;
    while (pending) {
        std::string error;
        engine::BundlePtr loaded;
        engine::Routine read = AssetBundleLoader::LoadAssetBundleManifest(
            HUResources::AssetBundleFolder().string(), [&](const std::string& fault, engine::BundlePtr bundle) {
                error = fault;
                loaded = std::move(bundle);
            });
        co_await read;
        if (error.empty()) {
            pending = false;
            callback(std::move(loaded));
            continue;
        }
        engine::log::Error("{}", error);
        if (onException) onException(error);
        engine::Routine wait = Retry();
        co_await wait;
    }
}

// Loads what the item needs before the item itself, each one awaited in turn. The dependencies get
// a null callback, so `callback` reports the item alone. If A needs B, A's turn registers B and
// then A, and when B's own turn comes LoadAssetBundle finds it registered and answers with a null
// bundle.
engine::Routine AssetBundleUpdate::LoadDependencies(UpdateItem item, BundleCallback callback,
                                                    std::shared_ptr<const engine::DependencyManifest> dependencies,
                                                    ExceptionAction onException,
                                                    ScriptAdapter::UpdateManifest packaged) {
    const std::string folder = HUResources::AssetBundleFolder().string();
    for (const std::string& needed : dependencies->AllDependencies(item.Name)) {
        // A bundle that the manifest does not list has no hash to check it against.
        if (!packaged.Items->contains(needed)) continue;
        engine::Routine load = LoadAssetBundle(folder, needed, *packaged.Items, nullptr, onException);
        co_await load;
    }
    engine::Routine load = LoadAssetBundle(folder, item.Name, *packaged.Items, std::move(callback), onException);
    co_await load;
}

engine::Routine AssetBundleUpdate::Download(UpdateItem item, BundleCallback callback, ExceptionAction onException) {
    // The old bundle of this name leaves the registry before the new one is fetched and added.
    HUResources::RemoveAssetBundle(item.Name, false);
    while (true) {
        curDataSize = item.Size;
        std::string error;
        // The CRC is 0, so it is not tested here, while the hash, the size limit and the veto
        // still apply. The callback is passed as it is and not moved, because a further round may
        // need it.
        engine::Routine load = LoadOnce(RemoteAssetBundle, item, 0, callback, error);
        co_await load;
        if (error.empty()) co_return;
        engine::log::Error("{}", error);
        if (onException) onException(error);
        engine::Routine wait = Retry();
        co_await wait;
    }
}

// One attempt, without a retry. `item`, `callback` and `error` are references held across frames,
// so the caller must keep them alive and await the routine. On failure `error` is filled, nothing
// is registered and the callback is not called, which lets the caller try again with the same
// arguments.
engine::Routine AssetBundleUpdate::LoadOnce(std::string folder, const UpdateItem& item, uint32_t crc,
                                            const BundleCallback& callback, std::string& error) {
    engine::BundlePtr loaded;
    engine::Routine load = AssetBundleLoader::LoadAssetBundle(
        folder, item.Name, item.GetHash(), crc,
        [&](const std::string& fault, engine::BundlePtr bundle) {
            error = fault;
            loaded = std::move(bundle);
        },
        ChecksFor(item), &figures);
    co_await load;
    if (!error.empty()) co_return;
    // Registered before the callback runs, so the callback can already find the bundle in
    // HUResources.
    HUResources::AddAssetBundle(loaded);
    if (callback) callback(std::move(loaded));
}

engine::Routine AssetBundleUpdate::LoadAssetBundle(std::string folder, std::string name, Items items,
                                                   BundleCallback callback, ExceptionAction onException) {
    if (HUResources::Contains(name)) {
        // Null means that the bundle was there already, not that the load failed, so callbacks
        // must accept it.
        if (callback) callback(nullptr);
        co_return;
    }
    // The name must be listed in `items`, as the pointer is used without a test; LoadDependencies
    // leaves out unlisted dependencies for this reason. `items` is this routine's own copy, which
    // keeps the item valid through all the waits.
    const UpdateItem& item = *Listed(items, name);
    std::string current = std::move(folder);
    while (true) {
        std::string error;
        engine::Routine load = LoadOnce(current, item, item.CRC, callback, error);
        co_await load;
        if (error.empty()) co_return;
        engine::log::Error("{}", error);
        // The first failure in another folder is only logged, and the remote is tried at once.
        // From then on each failure is reported and followed by Retry, and the folder does not
        // change back.
        if (current != RemoteAssetBundle) {
            current = RemoteAssetBundle;
            continue;
        }
        if (onException) onException(error);
        engine::Routine wait = Retry();
        co_await wait;
    }
}

engine::Routine AssetBundleUpdate::PackageSize(std::vector<UpdateItem> items,
                                               std::function<void(std::vector<int64_t>)> callback,
                                               ExceptionAction onException) {
    std::vector<int64_t> sizes;
    // The items are asked one after another, each until it is answered, so `sizes` matches `items`
    // in order and length. A server that sends no length still counts as an answer, with size 0.
    for (const UpdateItem& item : items) {
        bool done = false;
        while (!done) {
            std::string error;
            int64_t size = -1;
            engine::Routine ask = AssetBundleLoader::LoadAssetBundleSize(
                AssetBundleLoader::Join(RemoteAddress, item.Name), [&](const std::string& fault, int64_t answer) {
                    error = fault;
                    size = answer;
                });
            co_await ask;
            if (error.empty()) {
                done = true;
                sizes.push_back(size);
                continue;
            }
            engine::log::Error("{}", error);
            if (onException) onException(item.Name + " 获取文件大小失败");
        }
    }
    if (callback) callback(std::move(sizes));
}

}  // namespace ScriptAdapter
