/*
 * Checks how script components obtain their objects from a loaded module and how engine events
 * reach those objects, then how coroutines outlast a scene and how cached bundles are looked up.
 * The script tests load a real module, put one of its types on a node, advance the world by frames
 * and read back counters kept inside the module. Reports of failure gather in `problems_`, which a
 * test takes and compares. The last two fixtures work without the module.
 */
#include <gmock/gmock.h>

#include "engine/assets/bundle_cache.h"
#include "engine/platform/app.h"
#include "engine/script/script_module.h"
#include "engine/storage/files.h"
#include "module_public_key.h"
#include "shell/host/script_behaviour.h"
#include "shell/host/script_host.h"
#include "shell/host/script_loader.h"
#include "shell/host/updateable.h"
#include "tests/support/engine_test.h"

namespace ScriptAdapter {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ScriptBehaviourTest : public support::EngineTest {
protected:
    // Runs before each test of the fixture. The key is registered before the module is loaded.
    // EXPECT_TRUE is used because the ASSERT macros return from the function, which a constructor
    // does not allow.
    ScriptBehaviourTest() {
        engine::script::TrustKey(kModulePublicKey);
        EXPECT_TRUE(ScriptHost::LoadAssembly(engine::ReadFile(SORVANE_VARIANT_MODULE)));
    }

    // Keeps the node inactive while the component is added and named, so that the component
    // already knows its type when activation wakes it. A type that cannot be made still yields a
    // component, only one without an object.
    ScriptBehaviour& Carry(const std::string& type) {
        engine::Node& node = world_.Root().AddChild("carrier");
        node.SetActive(false);
        ScriptBehaviour& behaviour = node.AddComponent<ScriptBehaviour>();
        behaviour.SetName(type);
        node.SetActive(true);
        return behaviour;
    }

    // Reads a counter from the script side. The tests compare exact totals, so they depend on the
    // counters starting at zero for each test. The keys are the probe's own labels, such as
    // "unfocused", and need not be names of hooks.
    static int64_t Calls(const std::string& hook) {
        return ScriptHost::Invoke<int64_t>("ScriptAdapter", "HookCount", "Calls", nullptr, {hook});
    }
};

TEST_F(ScriptBehaviourTest, HooksReachTheMethodsOfTheirNameAndNumberOfArguments) {
    ScriptBehaviour& probe = Carry("ScriptAdapter.HookProbe");
    Step(3);
    EXPECT_EQ(Calls("Update"), 3);
    // One trip to the background and back must count once in each direction and leave the pause
    // counter at zero.
    world_.SetForeground(false);
    world_.SetForeground(true);
    EXPECT_EQ(Calls("unfocused"), 1);
    EXPECT_EQ(Calls("focused"), 1);
    EXPECT_EQ(Calls("OnApplicationPause"), 0);
    EXPECT_EQ(probe.ToString(), "probe on carrier");

    // This probe answers with its full type name instead of a text about its node, and a frame
    // with it must pass without a report.
    ScriptBehaviour& quiet = Carry("ScriptAdapter.QuietProbe");
    Step();
    EXPECT_TRUE(quiet.Instance());
    EXPECT_EQ(quiet.ToString(), "ScriptAdapter.QuietProbe");
    EXPECT_THAT(problems_.Take(), testing::IsEmpty());
}

TEST_F(ScriptBehaviourTest, ATypeThatCannotBeMadeLeavesTheComponentWithoutAnObject) {
    for (const char* name : {"ScriptAdapter.Missing", "ScriptAdapter.HUResources"}) {
        // The failure is reported, not thrown. The step afterwards shows that a component without
        // an object gets through a frame without adding a report.
        EXPECT_FALSE(Carry(name).Instance()) << name;
        Step();
    }
    // ElementsAre also fixes the number and the order: exactly one report for each name.
    EXPECT_THAT(problems_.Take(), ElementsAre(HasSubstr("ScriptAdapter.Missing"), HasSubstr("HUResources")));
}

TEST_F(ScriptBehaviourTest, AComponentAddedFromScriptCodeWakesOnceWithItsObject) {
    engine::Node& node = world_.Root().AddChild("added");
    // The node is active from the start here, unlike in Carry, yet the object must be present and
    // the awake counter must stop at one.
    ScriptBehaviour& added = ScriptBehaviour::AddTo(node, "ScriptAdapter.AwakeProbe");
    Step(2);
    EXPECT_TRUE(node.ActiveSelf());
    EXPECT_TRUE(added.Instance());
    EXPECT_EQ(added.Name(), "ScriptAdapter.AwakeProbe");
    EXPECT_EQ(added.Interpreter(), &ScriptHost::CurrentTable());
    EXPECT_EQ(Calls("added awake"), 1);
    // AddTo refuses an unsuitable type with an exception, where a component named by hand only
    // reports it.
    EXPECT_THROW(ScriptBehaviour::AddTo(node, "ScriptAdapter.HookCount"), std::invalid_argument);
}

TEST_F(ScriptBehaviourTest, AComponentMadeFromAnObjectTakesItsTypesName) {
    const engine::script::Table& table = ScriptHost::CurrentTable();
    const engine::script::Instance tally = ScriptHost::Instantiate("ScriptAdapter", "Tally", {int64_t{1}});
    const engine::script::Type* type = table.FindType("ScriptAdapter.Tally");
    // Both are dereferenced below, so the test has to stop here if either is missing.
    ASSERT_TRUE(tally && type);
    engine::Node& node = world_.Root().AddChild("made");
    // The object comes in through the constructor on an active node, so waking must keep it; the
    // pointer comparison below would expose a replacement.
    ScriptBehaviour& carried = node.AddComponent<ScriptBehaviour>(table, tally, *type);
    Step(2);
    EXPECT_EQ(carried.Name(), "ScriptAdapter.Tally");
    EXPECT_EQ(carried.Instance(), tally.get()) << "no second object is made as it wakes";
    EXPECT_EQ(carried.Interpreter(), &table);
    EXPECT_EQ(carried.ToString(), "ScriptAdapter.Tally");
    EXPECT_THAT(problems_.Take(), testing::IsEmpty());
}

TEST_F(ScriptBehaviourTest, AnObjectHandedInBeforeWakingIsCalledThroughItsModule) {
    const engine::script::Table& table = ScriptHost::CurrentTable();
    const engine::script::Type* type = table.FindType("ScriptAdapter.HookProbe");
    ASSERT_TRUE(type);
    engine::Node& node = world_.Root().AddChild("handed");
    // The object is made for a particular component, so the component has to exist first. The
    // inactive node holds back its waking until SetInstance has supplied the object, the type and
    // the table.
    node.SetActive(false);
    ScriptBehaviour& handed = node.AddComponent<ScriptBehaviour>();
    handed.SetInstance(table, type->make(handed), *type);
    node.SetActive(true);
    Step(2);
    EXPECT_EQ(handed.Interpreter(), &table);
    EXPECT_EQ(Calls("Update"), 2);
    EXPECT_EQ(handed.ToString(), "probe on handed");
}

TEST_F(ScriptBehaviourTest, AModuleLoadsFromAFileOnlyWithItsSymbols) {
    const engine::TemporaryFolder folder;
    const std::filesystem::path module = folder.Path() / "variant.dll";
    // Reports whether the completion callback ran within four frames. A failed load does not call
    // it, so the cause has to be read from `problems_`.
    const auto load = [&] {
        bool finished = false;
        engine::StartRoutine(ScriptHost::LoadAssembly(module.string(), [&] { finished = true; }));
        Step(4);
        return finished;
    };
    // The three loads go from no file, to a module alone, to a module with symbols; each failure
    // names the file that was lacking.
    EXPECT_FALSE(load());
    EXPECT_THAT(problems_.Take(), testing::Contains(HasSubstr("Load Assembly Error")));
    engine::WriteFileAtomically(module, engine::ReadFile(SORVANE_VARIANT_MODULE));
    EXPECT_FALSE(load());
    EXPECT_THAT(problems_.Take(), testing::Contains(HasSubstr("Load PDB Error")));

    // Any bytes will do: the test asks only that the file beside the module, with the same stem,
    // comes back unchanged from Symbols.
    const engine::Bytes symbols{1, 2, 3};
    engine::WriteFileAtomically(folder.Path() / "variant.pdb", symbols);
    EXPECT_TRUE(load());
    EXPECT_EQ(ScriptHost::Symbols(), symbols);
    EXPECT_TRUE(ScriptHost::GetType("ScriptAdapter.HookProbe"));
    EXPECT_THAT(problems_.Take(), testing::IsEmpty());
}

TEST_F(ScriptBehaviourTest, PlainObjectsAreMadeAndCalledThroughMethodHandles) {
    // The tally starts at 40, so adding 2 through the method handle must return 42.
    const engine::script::Instance tally = ScriptHost::Instantiate("ScriptAdapter", "Tally", {int64_t{40}});
    ASSERT_TRUE(tally);
    const engine::script::Type* type = ScriptHost::CurrentTable().FindType("ScriptAdapter.Tally");
    const engine::script::Method* add = ScriptHost::CurrentTable().FindMethod(*type, "Add", 1);
    EXPECT_EQ(ScriptHost::Invoke<int64_t>(add, tally.get(), {int64_t{2}}), 42);
    // A null method yields the empty value, while an argument of the wrong type throws.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ScriptHost::Invoke(nullptr, tally.get(), {})));
    EXPECT_THROW(ScriptHost::Invoke(add, tally.get(), {std::string("two")}), std::invalid_argument);

    // An unknown type and one that needs a component both give an empty instance. A type that can
    // be made but gets the wrong arguments throws instead.
    EXPECT_FALSE(ScriptHost::Instantiate("ScriptAdapter.Missing")) << "no such type";
    EXPECT_FALSE(ScriptHost::Instantiate("ScriptAdapter.HookProbe")) << "made only on a component";
    EXPECT_THROW(ScriptHost::Instantiate("ScriptAdapter.Tally", {}), std::invalid_argument);

    // Without a type, the lookup finds the method common to all types, and asking through Tally
    // must return the very same handle. The number of arguments is part of the lookup, so one
    // argument finds nothing.
    const engine::script::Method* text = ScriptHost::GetMethod("ToString", 0);
    ASSERT_TRUE(text);
    EXPECT_EQ(ScriptHost::CurrentTable().FindMethod(*type, "ToString", 0), text) << "every type has the root's";
    EXPECT_FALSE(ScriptHost::GetMethod("ToString", 1));
}

TEST_F(ScriptBehaviourTest, TypesAreNamedByNamespaceAndClassOrAsGlobal) {
    // Two names mean class and method in the global namespace; the call below puts a namespace
    // first. There the same class is not found and the result is the empty value, so the lookup
    // does not fall back to the global one.
    EXPECT_EQ(ScriptHost::Invoke<std::string>("GlobalProbe", "Greeting", nullptr, ScriptHost::Arguments()),
              "from the global namespace");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ScriptHost::Invoke("ScriptAdapter", "GlobalProbe", "Greeting")));
    EXPECT_TRUE(ScriptHost::GetType("ScriptAdapter", "HookProbe"));
    // HookCount exists, since Calls invokes it, yet GetType returns nothing for it. Only a name
    // that the module does not know throws.
    EXPECT_FALSE(ScriptHost::GetType("ScriptAdapter", "HookCount"));
    EXPECT_THROW(ScriptHost::GetType("ScriptAdapter", "Missing"), std::out_of_range);
}

}  // namespace
}  // namespace ScriptAdapter

namespace ScriptAdapter {
namespace {

class UpdateableTest : public support::EngineTest {};

// Counts once before each wait and does not end by itself, so it runs until it is closed. The
// counter must outlive the routine.
engine::Routine Count(int* frames) {
    while (true) {
        ++*frames;
        co_await engine::NextFrame();
    }
}

TEST_F(UpdateableTest, OneRunnerLastsAcrossScenesAndReplacesAnEarlierOne) {
    // No runner is attached yet, so the call must throw before the body starts: its first step
    // would write through the null pointer.
    EXPECT_THROW(Updateable::RunCoroutine(engine::Routine(Count(nullptr))), std::logic_error);
    world_.GetScenes().Register("first", [](engine::Node&) {});
    world_.GetScenes().Register("second", [](engine::Node&) {});
    world_.GetScenes().Load(0);
    Step();
    // Attaching twice must leave a single node of this name among the persistent ones.
    Updateable::Attach();
    Updateable::Attach();
    const auto& persistent = world_.GetScenes().Persistent().Children();
    EXPECT_EQ(std::ranges::count(persistent, "Updateable", [](const auto& node) { return node->Name(); }), 1);

    int frames = 0;
    const engine::RoutineHandle counting = Updateable::RunCoroutine(Count(&frames));
    // The runner has to survive the change of scene with its routine still going.
    world_.GetScenes().Load(1);
    Step(3);
    // Three steps give four counts, because the body also counts once before its first wait.
    EXPECT_EQ(frames, 4);
    // After closing, further frames must leave the count where it was.
    Updateable::CloseCoroutine(counting);
    Step(3);
    EXPECT_EQ(frames, 4);
}

}  // namespace
}  // namespace ScriptAdapter

namespace ScriptAdapter {
namespace {

class LoaderFolders : public support::EngineTest {};

TEST_F(LoaderFolders, TheLoaderNamesItsFoldersAndTheNewestCachedHashOfABundle) {
    EXPECT_EQ(ScriptLoader::AssetBundleFolder(), engine::app::ContentFolder() / "AssetBundles");
    EXPECT_EQ(ScriptLoader::GetCache(), engine::TheBundleCache().Folder().string());
    // A bundle that is not in the cache has no hash, which is an empty result and not an error.
    EXPECT_FALSE(ScriptLoader::GetPackageHash("scripts_p")) << "nothing cached";
    // The hash is taken from the same bytes that are stored, and the loader must return it as
    // text. Storing one bundle must not give the other a hash.
    const engine::BundleHash hash = engine::BundleHash::Of(engine::AsBytes("module"));
    engine::TheBundleCache().Store("scripts_p", hash, engine::AsBytes("module"));
    EXPECT_EQ(ScriptLoader::GetPackageHash("scripts_p"), hash.Text());
    EXPECT_FALSE(ScriptLoader::GetPackageHash("prefab_p"));
}

}  // namespace
}  // namespace ScriptAdapter
