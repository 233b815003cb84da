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
    static std::filesystem::path AssetBundleFolder();
    static constexpr std::string_view PackageSuffix = "_p";
    static constexpr std::string_view ScriptName = kScriptName;
    static constexpr std::string_view PrefabPackage = kPrefabPackage;
    static constexpr std::string_view ScriptPackage = kScriptPackage;
    /// What the main loop gives the quit when the game cannot start.
    static constexpr int kCannotStart = 2;

    /// The update screen's template in the template bundle.
    std::string UpdateScriptName = "hotupdate";

    /// The first folder of the bundle cache; empty when there is none.
    static std::optional<std::string> GetCache();
    /// The most recently cached version of a bundle; empty when there is none.
    static std::optional<std::string> GetPackageHash(const std::string& packageName);

    /// Handles the unloading of "Update", once per load of that scene.
    static void OnSceneUnloaded(const std::string& scene);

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
    engine::Routine LoadCache(std::string packageName, engine::BundleHash hash, BundleAction onComplete, bool* loaded);
    bool LoadScript(const engine::BundlePtr& bundle);
    bool LoadPrefab(const engine::BundlePtr& bundle);
    static void CannotStart(const std::string& why);
};

}  // namespace ScriptAdapter
