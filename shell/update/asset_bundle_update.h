#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/routine.h"
#include "shell/update/asset_bundle_loader.h"
#include "shell/update/loading.h"
#include "shell/update/update_manifest.h"

namespace ScriptAdapter {

/// Decides where this run's bundles come from (the cache, the update server or the packaged folder), loads every one
/// of the chosen manifest into the registry, and records that manifest under the preference "Version".
///
/// A failed step reports its error and waits until `TryContinue` holds, then tries again; there is no fallback when
/// the update server cannot be reached. A manifest that cannot be decoded or used counts as a failed read; a stored
/// one is forgotten instead. Downloads must match the manifest's hash and size, and a scripts bundle must carry a
/// game module that this shell trusts and can run: otherwise they fail and are not cached.
class AssetBundleUpdate {
public:
    using UpdateAction = std::function<void(const LoadingItem&)>;
    using CompleteAction = std::function<void()>;
    using ExceptionAction = std::function<void(const std::string& error)>;
    using BundleCallback = std::function<void(engine::BundlePtr)>;
    using Items = UpdateItems;

    /// `remoteAddress` is HOST:PORT and the base path, without a scheme; `localPath` the packaged release's folder.
    AssetBundleUpdate(const std::string& remoteAddress, const std::string& localPath);

    void SetRemoteAddress(const std::string& remoteAddress);
    void SetLocalPath(const std::string& localPath);

    std::string RemoteAddress;
    std::string RemoteAssetAddress;
    /// Ends with "/".
    std::string RemoteAssetBundle;
    std::string RemoteAssetBundleConfig;
    std::string UpdateManifest;
    /// Set by the owner when it handles an error. Until then a failed step tries again at once.
    std::function<bool()> TryContinue;

    /// Shared by every request, read by the update screen once a frame.
    static inline AssetBundleLoader::Figures figures;
    /// The manifest size of the bundle being downloaded.
    static inline int64_t curDataSize = 0;

    /// The first folder of the bundle cache; none when it has none.
    static std::optional<std::string> GetCache() { return AssetBundleLoader::GetCache(); }

    /// Runs the whole update; the object must outlive it.
    engine::Routine Start(UpdateAction onUpdate, CompleteAction onComplete, ExceptionAction onException);

    FixedLoading<UpdateItem, engine::BundlePtr> CreateFixedLoading(const Items& items, UpdateAction onUpdate,
                                                                   CompleteAction onComplete,
                                                                   OnHandle<UpdateItem, engine::BundlePtr> onHandle);
    /// Delivers nothing for a text that is no usable manifest.
    engine::Routine LoadConfig(std::string address, ExceptionAction onException,
                               std::function<void(ScriptAdapter::UpdateManifest)> callback);
    engine::Routine LoadCachePackage(ScriptAdapter::UpdateManifest stored, UpdateAction onUpdate,
                                     CompleteAction onComplete, ExceptionAction onException);
    engine::Routine LoadLocalPackage(ScriptAdapter::UpdateManifest packaged, UpdateAction onUpdate,
                                     CompleteAction onComplete, ExceptionAction onException);
    engine::Routine LoadAssetBundleManifest(ExceptionAction onException, BundleCallback callback);
    engine::Routine LoadDependencies(UpdateItem item, BundleCallback callback,
                                     std::shared_ptr<const engine::DependencyManifest> dependencies,
                                     ExceptionAction onException, ScriptAdapter::UpdateManifest packaged);
    engine::Routine Download(UpdateItem item, BundleCallback callback, ExceptionAction onException);
    /// From `folder` through the cache, or else, silently, from the update server.
    engine::Routine LoadAssetBundle(std::string folder, std::string name, Items items, BundleCallback callback,
                                    ExceptionAction onException);
    engine::Routine PackageSize(std::vector<UpdateItem> items, std::function<void(std::vector<int64_t>)> callback,
                                ExceptionAction onException);

private:
    /// Waits until the owner lets the failed step go on.
    engine::Routine Retry();
    /// One try at a bundle from `folder`: a bundle that loads is registered and handed to `callback`, and `error` stays
    /// empty; otherwise `error` says why. Both must outlive the routine.
    engine::Routine LoadOnce(std::string folder, const UpdateItem& item, uint32_t crc, const BundleCallback& callback,
                             std::string& error);
};

/// What a bundle of this name must also satisfy: a scripts bundle must hold a module that may run.
AssetBundleLoader::Checks ChecksFor(const UpdateItem& item);

}  // namespace ScriptAdapter
