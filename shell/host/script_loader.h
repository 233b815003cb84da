#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/assets/bundle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "shell/update/update_manifest.h"

namespace ScriptAdapter {

/// The component of the first scene, "Update". It loads the game module and the templates, from the packaged folder
/// or, when the stored manifest is at least as new, from the bundle cache; registers both bundles with the module's
/// registry; and makes the update screen. When "Update" unloads it loads the module again, from the scripts bundle
/// that the update left, for the game scene.
///
/// A stored manifest that cannot be used, or a cache that cannot give a start-up bundle, is forgotten and the packaged
/// bundles are taken. Where the packaged ones fail too the game cannot start: it says why and quits with a failure.
class ScriptLoader final : public engine::Component {
public:
    static constexpr std::string_view PackageSuffix = "_p";
    static constexpr std::string_view ScriptName = kScriptName;
    static constexpr std::string_view PrefabPackage = kPrefabPackage;
    static constexpr std::string_view ScriptPackage = kScriptPackage;
    /// What the main loop gives the quit when the game cannot start.
    static constexpr int kCannotStart = 2;

    /// The update screen's template in the template bundle.
    std::string UpdateScriptName = "hotupdate";

    /// Handles the unloading of "Update", once per load of that scene.
    static void OnSceneUnloaded(const std::string& scene);

    /// The folder of the packaged bundles.
    static std::filesystem::path AssetBundleFolder();
    /// The first folder of the bundle cache; none when it has none.
    static std::optional<std::string> GetCache();
    /// The first hash under which the bundle cache holds a bundle of that name; none when it holds none.
    static std::optional<std::string> GetPackageHash(std::string_view packageName);

protected:
    void Configure(const engine::Fields& fields) override;
    void OnEnable() override;
    void Start() override;

private:
    using BundleAction = std::function<bool(engine::BundlePtr)>;

    engine::Routine StartUp();
    engine::Routine Load();
    /// Each gives false, with the reason logged, when the bundle could not be loaded or used.
    engine::Routine LoadPackage(std::string packageName, BundleAction onComplete, bool* loaded);
    /// Under the stored manifest's hash, not under the newest version in the cache: an update that was cut off may
    /// have cached a new scripts bundle beside an older template bundle, which the stored manifest never paired.
    engine::Routine LoadCache(std::string packageName, engine::BundleHash hash, BundleAction onComplete, bool* loaded);
    bool LoadScript(const engine::BundlePtr& bundle);
    bool LoadPrefab(const engine::BundlePtr& bundle);
    static void CannotStart(const std::string& why);
};

}  // namespace ScriptAdapter
