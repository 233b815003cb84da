/*
 * Brings the game up in the "Update" scene and swaps in the module the update left when that scene
 * unloads. Start runs StartUp, which empties the registry, waits a frame and awaits Load; Load
 * checks the packaged and the stored manifest, then tries the cache and falls back on the package.
 * Either way the scripts bundle goes first, since the template bundle is registered through the
 * module it carries. The unload listener is a static function tracked in two file-level variables,
 * so it does not depend on the component that added it.
 */
#include "shell/host/script_loader.h"

#include "engine/assets/asset.h"
#include "engine/assets/bundle_cache.h"
#include "engine/assets/prefab.h"
#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "engine/script/script_module.h"
#include "engine/storage/preferences.h"
#include "shell/host/script_host.h"
#include "shell/host/shell_scenes.h"
#include "shell/host/updateable.h"
#include "shell/update/asset_bundle_loader.h"

namespace ScriptAdapter {
namespace {

constexpr std::string_view kVersionKey = "Version";
constexpr std::string_view kRegistry = "HUResources";
constexpr std::string_view kNamespace = "ScriptAdapter";

const engine::ComponentType<ScriptLoader> kType("ScriptLoader");

/// The listener of the unloading of scenes; 0 when there is none. It belongs to the world whose root this was.
engine::Event<const std::string&>::Id subscription = 0;
engine::Handle<engine::Node> subscribed_world;

void Register(const engine::BundlePtr& bundle) {
    ScriptHost::Call(kNamespace, kRegistry, "AddAssetBundle", nullptr, {bundle});
}

// The registry lives in the game module, so while no module is loaded there is nothing to empty
// and the call is skipped.
void EmptyRegistry() {
    if (ScriptHost::IsLoaded()) ScriptHost::Call(kNamespace, kRegistry, "RemoveAllAssetBundle", nullptr, {false});
}

/// The module of a scripts bundle. Null, with the reason logged, when it has none.
engine::TextAssetPtr ModuleOf(const engine::BundlePtr& bundle) {
    auto module = bundle->Load<engine::TextAsset>(ScriptLoader::ScriptName);
    if (!module) engine::log::Error("{} holds no {}", bundle->Name(), ScriptLoader::ScriptName);
    return module;
}

}  // namespace

std::filesystem::path ScriptLoader::AssetBundleFolder() {
    return AssetBundleLoader::AssetBundleFolder();
}

std::optional<std::string> ScriptLoader::GetCache() {
    return AssetBundleLoader::GetCache();
}

std::optional<std::string> ScriptLoader::GetPackageHash(std::string_view packageName) {
    const std::vector<engine::BundleHash> versions = engine::TheBundleCache().Versions(packageName);
    if (versions.empty()) return std::nullopt;
    return versions.front().Text();
}

void ScriptLoader::Configure(const engine::Fields& fields) {
    fields.Read("UpdateScriptName", UpdateScriptName);
}

void ScriptLoader::OnEnable() {
    // This may run again in the same world while the listener is still held, and a second one
    // would handle the same unload twice. Another root means another world, where the listener has
    // to be added afresh.
    if (subscription != 0 && subscribed_world == &engine::TheWorld().Root()) return;
    subscribed_world = &engine::TheWorld().Root();
    subscription = engine::TheScenes().unloaded.Add(&ScriptLoader::OnSceneUnloaded);
}

void ScriptLoader::Start() {
    StartRoutine(StartUp());
}

engine::Routine ScriptLoader::StartUp() {
    // A module may still be loaded from an earlier run of this scene; its registered bundles must
    // not mix with those Load is about to register.
    EmptyRegistry();
    co_await engine::NextFrame();
    engine::Routine load = Load();
    co_await load;
    Updateable::Attach();
}

engine::Routine ScriptLoader::Load() {
    const std::string address = (engine::app::ContentFolder() / "UpdateManifest.txt").string();
    std::optional<std::string> text;
    // The callback writes to a local of this coroutine. The coroutine frame keeps that local
    // across the suspension, so the reference holds until the read is awaited below.
    engine::Routine read = AssetBundleLoader::LoadTextAsset(
        address, [&](const std::string&, std::optional<std::string> received) { text = std::move(received); });
    co_await read;
    std::string fault = "it cannot be read";
    // With no text the initial reason stays in `fault`. With text, Parse is handed `fault` for its
    // reason, and a parsed manifest overwrites it with the answer of UnusableBecause, empty when
    // usable. The use of `packaged` further down relies on a failed Parse leaving a reason.
    std::optional<UpdateManifest> packaged = text ? UpdateManifest::Parse(*text, &fault) : std::nullopt;
    if (packaged) fault = UnusableBecause(*packaged);
    if (!fault.empty()) {
        engine::log::Error("localManifest is null");
        CannotStart(fmt::format("the packaged manifest {} is of no use: {}", address, fault));
        co_return;
    }

    engine::Preferences& preferences = engine::ThePreferences();
    std::optional<UpdateManifest> stored;
    if (const std::string stored_text = preferences.Get(kVersionKey).value_or(""); !stored_text.empty()) {
        // `fault` is empty on arrival, as the packaged manifest passed the check above, so a
        // reason found below can only concern the stored one.
        stored = UpdateManifest::Parse(stored_text, &fault);
        if (stored) fault = UnusableBecause(*stored);
        if (!fault.empty()) {
            // As it stands it would keep the game from starting for good.
            engine::log::Warning("Forgetting the stored manifest: {}", fault);
            preferences.Set(kVersionKey, "");
            stored.reset();
        } else if (stored->Version < packaged->Version) {
            // With a packaged version 5, a stored 4 comes here: the whole cache goes and the
            // package starts the game. A stored 5 is not less, so it goes on to the cache.
            engine::TheBundleCache().Clear();
            stored.reset();
        }
    }

    bool loaded = false;
    if (stored) {
        const UpdateItems& items = *stored->Items;
        engine::Routine scripts = LoadCache(
            std::string(ScriptPackage), items.at(std::string(ScriptPackage)).GetHash(),
            [this](engine::BundlePtr bundle) { return LoadScript(bundle); }, &loaded);
        co_await scripts;
        if (loaded) {
            engine::Routine prefab = LoadCache(
                std::string(PrefabPackage), items.at(std::string(PrefabPackage)).GetHash(),
                [this](engine::BundlePtr bundle) { return LoadPrefab(bundle); }, &loaded);
            co_await prefab;
        }
        if (loaded) co_return;
        engine::log::Warning("The cache cannot start the game, so the packaged bundles start it");
        // The cached scripts bundle may have been loaded and registered before the template bundle
        // failed, so the registry is emptied before the packaged pair goes in. Forgetting the
        // manifest keeps the next start from trying this pair again.
        preferences.Set(kVersionKey, "");
        EmptyRegistry();
    }

    // The packaged module is loaded even if the cached one had loaded, so that module and
    // templates come from one source.
    engine::Routine scripts = LoadPackage(
        std::string(ScriptPackage), [this](engine::BundlePtr bundle) { return LoadScript(bundle); }, &loaded);
    co_await scripts;
    if (!loaded) {
        CannotStart("the packaged game module cannot run");
        co_return;
    }
    engine::Routine prefab = LoadPackage(
        std::string(PrefabPackage), [this](engine::BundlePtr bundle) { return LoadPrefab(bundle); }, &loaded);
    co_await prefab;
    if (!loaded) CannotStart("the packaged update screen cannot be shown");
}

// The name and the action are taken by value because the caller's temporaries are gone by the time
// the routine is awaited; copies in the coroutine frame survive. `loaded` points into the frame of
// Load, which waits for this routine and so outlasts it.
engine::Routine ScriptLoader::LoadPackage(std::string packageName, BundleAction onComplete, bool* loaded) {
    *loaded = false;
    const std::string address = (AssetBundleFolder() / packageName).string();
    engine::BundlePtr bundle;
    std::string error;
    // Opened where it lies, not made from bytes in memory: its assets are then read as they are wanted, not kept whole.
    engine::Routine read = AssetBundleLoader::LoadAssetBundle(
        AssetBundleFolder().string(), packageName, 0, [&](const std::string& fault, engine::BundlePtr received) {
            error = fault;
            bundle = std::move(received);
        });
    co_await read;
    if (!bundle) {
        engine::log::Error("Load {} Failed {}: {}", packageName, address, error);
        co_return;
    }
    *loaded = onComplete(bundle);
}

engine::Routine ScriptLoader::LoadCache(std::string packageName, engine::BundleHash hash, BundleAction onComplete,
                                        bool* loaded) {
    *loaded = false;
    const std::string address = GetCache().value_or("");
    engine::BundlePtr bundle;
    std::string error;
    engine::Routine read = AssetBundleLoader::LoadCachedAssetBundle(
        address, packageName, hash, 0, [&](const std::string& fault, engine::BundlePtr received) {
            error = fault;
            bundle = std::move(received);
        });
    co_await read;
    if (!bundle) {
        engine::log::Error("Load {} Failed {}: {}", packageName, address, error);
        co_return;
    }
    *loaded = onComplete(bundle);
}

// The module has to be loaded before Register, which calls into that module's registry. On failure
// nothing is registered.
bool ScriptLoader::LoadScript(const engine::BundlePtr& bundle) {
    const engine::TextAssetPtr module = ModuleOf(bundle);
    if (!module || !ScriptHost::LoadAssembly(module->bytes)) return false;
    Register(bundle);
    return true;
}

bool ScriptLoader::LoadPrefab(const engine::BundlePtr& bundle) {
    // Registered before the template is looked up, so a bundle without it stays registered; Load
    // empties the registry before it turns from the cache to the package.
    Register(bundle);
    const std::string path = fmt::format("{}/{}", PrefabPackage, UpdateScriptName);
    const auto prefab = bundle->Load<engine::Prefab>(path);
    if (!prefab) {
        engine::log::Error("{} has no {}", bundle->Name(), path);
        return false;
    }
    engine::Instantiate(*prefab->root, GetNode());
    return true;
}

void ScriptLoader::CannotStart(const std::string& why) {
    engine::log::Error("The game cannot start: {}", why);
    engine::app::Quit(kCannotStart);
}

void ScriptLoader::OnSceneUnloaded(const std::string& scene) {
    if (scene != kUpdateScene) return;
    if (!ScriptHost::IsLoaded()) {
        engine::log::Error("No game module ran the update");
        return;
    }
    // The list is taken from the module that ran the update while that module is still loaded, and
    // held here so that it can be handed to the next module's registry below.
    const auto bundles =
        ScriptHost::Invoke<std::vector<engine::BundlePtr>>(kNamespace, kRegistry, "Backup", nullptr, {});
    const auto scripts = std::ranges::find(bundles, ScriptPackage, &engine::Bundle::Name);
    if (scripts == bundles.end()) {
        engine::log::Error("The update left no {}", ScriptPackage);
        return;
    }
    const engine::TextAssetPtr module = ModuleOf(*scripts);
    // The module that ran the update stays rather than none.
    if (!module) return;
    // Checked ahead of LoadAssembly, so a module that fails the check never takes the place of the
    // running one.
    if (const std::string fault = engine::script::Check(module->bytes); !fault.empty()) {
        engine::log::Error("The game module of {} cannot run: {}", ScriptPackage, fault);
        return;
    }
    if (!ScriptHost::LoadAssembly(module->bytes)) return;
    engine::log::Info("Reread Assembly");
    ScriptHost::Call(kNamespace, kRegistry, "AddRangeAssetBundle", nullptr, {bundles});
    // Reached only when the new module is in. The returns above keep the listener, and OnEnable
    // then adds no second one in the same world; zeroing the id here lets a later load of the
    // scene subscribe again.
    engine::TheScenes().unloaded.Remove(std::exchange(subscription, 0));
    subscribed_world = nullptr;
}

}  // namespace ScriptAdapter
