/*
 * Plays the start of the game without a window, on a virtual clock, and checks what an update
 * leaves behind. A run opens a session on a profile, a packaged release and a server address, then
 * steps its world until the game scene opens, an awaited error is logged or a limit passes.
 * Outcomes are read from the log, the exit code, the scene tree, the stored preferences and the
 * bundle cache. Where a test reuses a profile, one session ends before the next begins. Reading
 * the log empties it, so the order of checks matters.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/assets/asset.h"
#include "engine/base/clock.h"
#include "engine/platform/app.h"
#include "engine/platform/session.h"
#include "engine/scene/world.h"
#include "engine/script/script_module.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/web/request.h"
#include "module_public_key.h"
#include "service/server.h"
#include "shell/host/script_host.h"
#include "shell/host/script_loader.h"
#include "shell/host/shell_scenes.h"
#include "shell/host/updateable.h"
#include "tests/support/engine_test.h"
#include "tests/support/release.h"

namespace ScriptAdapter {
namespace {

using testing::Contains;
using testing::Not;

namespace fs = std::filesystem;

constexpr const char* kSave = "playerGameData";

// The file holds the seed as hexadecimal text, two digits a byte: "0aff" gives 10 and 255. Text
// that ends before the last byte makes substr or stoi throw, so no partly filled seed is returned.
engine::script::Seed BuildSeed() {
    const std::string hex(engine::AsText(engine::ReadFile(SORVANE_MODULE_SEED_FILE)));
    engine::script::Seed seed{};
    for (size_t at = 0; at < seed.size(); ++at) seed[at] = std::stoi(hex.substr(2 * at, 2), nullptr, 16);
    return seed;
}

/// Serves a release as the local service does, but cuts one bundle off half way, or holds it there until told.
class FaultyServer {
public:
    // Binds the port before the thread starts, so that Address() is right from the outset, and
    // returns once the server is running. The handlers keep their own copy of the folder's path
    // and read the files on request, so they serve what the release holds at that moment.
    FaultyServer(const support::Release& release, std::string cut, bool hold) : cut_(std::move(cut)), hold_(hold) {
        const fs::path& folder = release.Folder();
        http_.Get(R"(/download/1sorvane2/Android/UpdateManifest\.txt)", [folder](const auto&, auto& response) {
            response.set_content(std::string(engine::AsText(engine::ReadFile(folder / "UpdateManifest.txt"))),
                                 "text/plain");
        });
        http_.Get(R"(/download/1sorvane2/Android/AssetBundles/(\w+))", [this, folder](const auto& request,
                                                                                      auto& response) {
            // Shared ownership keeps the bytes alive for the content provider, which runs after
            // this handler has returned.
            auto bytes =
                std::make_shared<engine::Bytes>(engine::ReadFile(folder / "AssetBundles" / request.matches[1].str()));
            if (request.matches[1] != cut_) {
                response.set_content(std::string(engine::AsText(*bytes)), "application/octet-stream");
                return;
            }
            // The full size is announced although half of it is sent, so the client can tell that
            // the body is short. For 1001 bytes, half is 500: calls with an offset below 500 send
            // no further than that, and the call at 500 holds or ends the transfer.
            response.set_content_provider(bytes->size(), "application/octet-stream",
                                          [this, bytes](size_t offset, size_t length, httplib::DataSink& sink) {
                                              const size_t half = bytes->size() / 2;
                                              if (offset < half) {
                                                  sink.write(reinterpret_cast<const char*>(bytes->data()) + offset,
                                                             std::min(length, half - offset));
                                                  return true;
                                              }
                                              // Set before the waiting starts, so that the test
                                              // can see through Holding() that the first half has
                                              // been handed over. Without hold_ it stays false and
                                              // the transfer breaks off at once.
                                              holding_ = hold_;
                                              while (hold_ && !released_) std::this_thread::sleep_for(kPause);
                                              return false;
                                          });
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(kPause);
    }
    // A held transfer has to be let go first: its handler loops until released_ is set, and the
    // join would wait for it without end.
    ~FaultyServer() {
        released_ = true;
        http_.stop();
        thread_.join();
    }

    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    void Release() { released_ = true; }
    /// Whether the cut bundle has gone half way and is held there.
    bool Holding() const { return holding_; }

private:
    static constexpr std::chrono::milliseconds kPause{5};

    httplib::Server http_;
    std::string cut_;
    bool hold_;
    std::atomic<bool> released_ = false;
    std::atomic<bool> holding_ = false;
    int port_ = 0;
    std::thread thread_;
};

constexpr double kFrameSeconds = 1.0 / 60;
/// What a test waits at most for another thread, in real time.
constexpr std::chrono::seconds kLongestRealWait{60};
/// The frames of a wait for another thread that pass time on the game's clock.
constexpr int kTimedFrames = 200;

/// One run of the game, from the first scene on, without a window.
class GameRun {
public:
    // The scenes are registered before the load, which names the first one by index. The session
    // is declared before the world, so it is open when the world is built and closes after the
    // world has gone.
    GameRun(const fs::path& profile, const fs::path& content, const std::string& server)
        : session_({.profile = profile, .content = content, .server = server, .headless = true}) {
        RegisterScenes(world_.GetScenes());
        world_.GetScenes().Load(0);
    }

    /// Without `settle` a frame does not wait for the transfers under way, as with a stalled server.
    void Step(engine::VirtualClock& clock, bool settle = true, double seconds = kFrameSeconds) {
        // Waiting here lets real transfers finish while the game's clock stands still, so a slow
        // machine does not run the game into its own time limits. A transfer that the server holds
        // would block this call, hence the parameter.
        if (settle) engine::web::WaitForTransfers();
        clock.Advance(seconds);
        world_.Step();
    }

    // Null until the game scene is active and holds a node called gameScene, so a result means
    // that the template was placed and not merely that the scene was switched.
    engine::Node* GameScene() {
        if (world_.GetScenes().ActiveName() != kGameScene) return nullptr;
        return world_.GetScenes().Root().Find("gameScene");
    }

    engine::World& World() { return world_; }

private:
    engine::Session session_;
    engine::World world_;
};

class StartUp : public testing::Test {
protected:
    // The lock lets lines arrive from threads other than the test's. The public key is set before
    // a test loads a module, since the tests count on seals made with another seed being refused.
    StartUp()
        : lines_([this](engine::log::Level, std::string_view text) {
              const std::lock_guard lock(mutex_);
              lines_seen_.emplace_back(text);
          }) {
        engine::script::TrustKey(kModulePublicKey);
    }

    /// Plays until the game scene is open or `limit` seconds have gone; the error lines that came meanwhile.
    bool ReachesTheGame(GameRun& run, double limit = 60) {
        // The limit counts seconds of the virtual clock, about 3600 frames for the default, not
        // real time. An exit code ends the loop early, so a start that gives up returns false
        // without playing out the limit.
        const double end = clock_.Seconds() + limit;
        while (!run.GameScene() && !engine::app::ExitCode()) {
            if (clock_.Seconds() > end) return false;
            run.Step(clock_);
        }
        return run.GameScene() != nullptr;
    }

    std::vector<std::string> Lines() {
        const std::lock_guard lock(mutex_);
        return std::exchange(lines_seen_, {});
    }

    // Takes the lines out through Lines(), so a second call finds just what was logged after the
    // first. To look for two texts in one stretch of log, call Lines() once and search its result.
    bool Saw(std::string_view part) {
        return std::ranges::any_of(Lines(), [&](const std::string& line) { return line.find(part) != line.npos; });
    }

    /// Runs `run` until the update reports the error, as it does before its dialog.
    void PlayUntilAnError(GameRun& run, std::string_view part) {
        // The search consumes the lines of each frame, so nothing logged before the error is left
        // for later checks. The fatal assertion at the end leaves this function only, and the
        // calling test goes on.
        bool seen = false;
        for (int frame = 0; frame < 3000 && !seen; ++frame) {
            run.Step(clock_);
            seen = Saw(part);
        }
        ASSERT_TRUE(seen) << part;
    }

    static std::string Stored(std::string_view key) { return engine::ThePreferences().Get(key).value_or(""); }

    engine::VirtualClock clock_;
    engine::TemporaryFolder folder_;
    const fs::path profile_ = folder_.Path() / "profile";
    // Both releases start at version 3; a test raises the number of the remote one to make it an
    // update.
    support::Release packaged_{folder_.Path() / "packaged", 3};
    support::Release remote_{folder_.Path() / "remote", 3};
    std::mutex mutex_;
    std::vector<std::string> lines_seen_;
    // Declared last, so it is destroyed first: its callback uses the mutex and the list, which
    // must outlive it.
    engine::log::Listener lines_;
};

TEST_F(StartUp, TheModuleRunsTheUpdateAndIsLoadedAgainForTheGame) {
    service::Server server({.data = folder_.Path() / "data", .content = remote_.Folder()});
    GameRun run(profile_, packaged_.Folder(), server.Address());
    ASSERT_TRUE(ReachesTheGame(run));
    EXPECT_TRUE(Saw("Reread Assembly"));
    EXPECT_TRUE(Updateable::mSingleton);
    // The registry of the second load holds every bundle that the update loaded.
    const auto bundles = ScriptHost::Invoke<std::vector<engine::BundlePtr>>("ScriptAdapter", "HUResources", "Backup");
    EXPECT_EQ(bundles.size(), remote_.Manifest()["Items"].size());
    EXPECT_EQ(bundles.front()->Name(), "scripts_p");
    // Once it is loaded, the module's file is held by none: it takes its room once, as the code that runs.
    const std::weak_ptr<const engine::TextAsset> module = bundles.front()->Load<engine::TextAsset>("scripts");
    // The pointer was taken from a temporary owner that ended with its statement, so it is expired
    // unless the bundle or the loader keeps the asset.
    EXPECT_TRUE(module.expired());
    EXPECT_TRUE(bundles.front()->Load<engine::TextAsset>("scripts")) << "it is read again when it is asked for";
    EXPECT_FALSE(engine::app::ExitCode());
}

#ifdef SORVANE_MODULE_DEBUG_INFORMATION
TEST(ShippedModule, CarriesNoDebugInformationAndNamesTheFileThatDoes) {
    // Section names are plain text in an object's table of sections.
    const engine::Bytes sealed = engine::ReadFile(SORVANE_SEALED_MODULE);
    const std::string_view shipped = engine::AsText(sealed);
    EXPECT_EQ(shipped.find(".debug_info"), std::string_view::npos);
    EXPECT_EQ(shipped.find(".symtab"), std::string_view::npos);
    // Finding this name also shows that the seal leaves section names readable; were they hidden,
    // the two absences above would prove nothing.
    EXPECT_NE(shipped.find(".gnu_debuglink"), std::string_view::npos);
    const fs::path debug_information = SORVANE_MODULE_DEBUG_INFORMATION;
    EXPECT_NE(shipped.find(debug_information.filename().string()), std::string_view::npos);

    const engine::Bytes kept = engine::ReadFile(debug_information);
    EXPECT_NE(engine::AsText(kept).find(".debug_info"), std::string_view::npos);
    EXPECT_NE(engine::AsText(kept).find(".symtab"), std::string_view::npos);
}
#endif

TEST_F(StartUp, EachLoadHasFreshStaticsAndTheHostReachesItByNameAlone) {
    const engine::Bytes sealed = engine::ReadFile(SORVANE_SEALED_MODULE);
    EXPECT_THROW(ScriptHost::Call("ScriptAdapter", "HUResources", "Backup"), std::logic_error);
    const engine::Session session({.profile = profile_, .headless = true});
    ASSERT_TRUE(ScriptHost::LoadAssembly(sealed));
    const auto bundle = engine::Bundle::FromBytes(packaged_.Bundle("drop_p"), "drop_p");
    ScriptHost::Call("ScriptAdapter", "HUResources", "AddAssetBundle", nullptr, {bundle});
    EXPECT_TRUE(ScriptHost::Invoke<bool>("ScriptAdapter", "HUResources", "Contains", nullptr, {std::string("drop_p")}));
    // A wrong number of arguments finds no method, a wrong kind of argument is refused.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        ScriptHost::Invoke("ScriptAdapter", "HUResources", "Backup", nullptr, {true})));
    EXPECT_THROW(ScriptHost::Call("ScriptAdapter", "HUResources", "Contains", nullptr, {true}), std::invalid_argument);
    EXPECT_THROW(ScriptHost::Invoke<bool>("ScriptAdapter", "HUResources", "Backup"), std::bad_cast);
    EXPECT_THROW(ScriptHost::GetType("ScriptAdapter.Nothing"), std::out_of_range);
    EXPECT_FALSE(ScriptHost::GetType("ScriptAdapter.HUResources"));
    EXPECT_TRUE(ScriptHost::GetType("ScriptAdapter.HotUpdate"));

    // Loading the same bytes again starts afresh: drop_p, added above, is no longer registered.
    ASSERT_TRUE(ScriptHost::LoadAssembly(sealed));
    EXPECT_FALSE(
        ScriptHost::Invoke<bool>("ScriptAdapter", "HUResources", "Contains", nullptr, {std::string("drop_p")}));
}

TEST_F(StartUp, AModuleThatIsNotSoundIsNeverRun) {
    const engine::Bytes module = engine::ReadFile(SORVANE_BUILT_MODULE);
    engine::Bytes tampered = engine::ReadFile(SORVANE_SEALED_MODULE);
    tampered[tampered.size() / 2] ^= 1;
    // Each entry has a single fault. The third is sealed for the right interface but with a fresh
    // seed, the fourth with the build's seed but for an interface stamp of 32 letters f.
    const engine::Bytes faults[] = {
        module,  // Unsealed.
        tampered,
        engine::script::Seal(module, engine::script::InterfaceStamp(), engine::script::NewSeed()),
        engine::script::Seal(module, std::string(32, 'f'), BuildSeed()),
    };
    for (const engine::Bytes& fault : faults) {
        EXPECT_FALSE(ScriptHost::LoadAssembly(fault)) << &fault - faults;
        EXPECT_TRUE(ScriptHost::IsInit());
        EXPECT_FALSE(ScriptHost::IsLoaded());
        EXPECT_TRUE(Saw("加载程序集失败"));
    }
    EXPECT_THROW(ScriptHost::LoadAssembly({}), std::invalid_argument);
    EXPECT_FALSE(ScriptHost::IsInit()) << "no bytes drop the module and load none";
}

TEST_F(StartUp, AStoredManifestThatCannotStartTheGameIsForgotten) {
    service::Server server({.data = folder_.Path() / "data", .content = remote_.Folder()});
    const std::string newer = [&] {
        auto manifest = packaged_.Manifest();
        manifest["Version"] = 9;
        return manifest.dump();
    }();
    // Undecodable; and newer than the packaged one while the cache holds none of it.
    for (const std::string& stored : {std::string("{\"Version\""), newer}) {
        {
            // The profile is prepared in a session of its own, which closes before the run opens
            // the same folder. The cache is cleared in both rounds, as the first may have filled
            // it.
            const engine::Session session({.profile = profile_, .headless = true});
            engine::ThePreferences().Set("Version", stored);
            engine::TheBundleCache().Clear();
        }
        GameRun run(profile_, packaged_.Folder(), server.Address());
        EXPECT_TRUE(ReachesTheGame(run)) << stored;
        // A stored version 9 would outrank the 3 on the server, so ending at 3 shows that it was
        // dropped and not just compared.
        EXPECT_EQ(UpdateManifest::Parse(Stored("Version"))->Version, 3);
    }
}

TEST_F(StartUp, WhereTheGameCannotStartItSaysWhyAndFails) {
    // The lambdas refer to packaged_ itself and run after the loop has put a fresh release there,
    // so the faults do not add up.
    const std::function<void()> faults[] = {
        [&] { fs::remove(packaged_.Folder() / "UpdateManifest.txt"); },
        [&] {
            const engine::Bytes module = engine::ReadFile(SORVANE_BUILT_MODULE);
            const engine::Bytes sealed =
                engine::script::Seal(module, engine::script::InterfaceStamp(), engine::script::NewSeed());
            packaged_.Put("scripts_p", support::ChangeBundle(packaged_.Bundle("scripts_p"), {{"scripts", sealed}}));
        },
        [&] { fs::remove(packaged_.Folder() / "AssetBundles" / "prefab_p"); },
    };
    for (const auto& fault : faults) {
        engine::TemporaryFolder profile;
        support::Release packaged(profile.Path() / "packaged", 3);
        packaged_ = std::move(packaged);
        fault();
        GameRun run(profile.Path() / "profile", packaged_.Folder(), "127.0.0.1:1");
        EXPECT_FALSE(ReachesTheGame(run, 5));
        EXPECT_EQ(engine::app::ExitCode(), ScriptLoader::kCannotStart) << &fault - faults;
        EXPECT_TRUE(Saw("The game cannot start"));
    }
}

/// A release with a higher version whose game code and one template differ: the same shell runs both.
TEST_F(StartUp, ANewReleaseBringsNewCodeAndTemplates) {
    // The root keeps the name gameScene because the run looks the scene up by it; the child inside
    // marks the new template.
    constexpr std::string_view kText = R"(<node name="gameScene"><node name="fromTheNewTemplate"/></node>)";
    const engine::Bytes kNewTemplate(kText.begin(), kText.end());
    remote_.Manifest()["Version"] = 4;
    // The variant module adds the node openedByTheNewRelease when it opens the scene, whether or
    // not the template loads. The two nodes checked below thus tell new code and new template
    // apart.
    remote_.Put("scripts_p", support::ChangeBundle(remote_.Bundle("scripts_p"),
                                                   {{"scripts", engine::ReadFile(SORVANE_VARIANT_MODULE)}}));
    remote_.Put("prefab_p", support::ChangeBundle(remote_.Bundle("prefab_p"), {{"prefab_p/gameScene", kNewTemplate}}));
    service::Server server({.data = folder_.Path() / "data", .content = remote_.Folder()});
    // Both starts share the profile: the first fills the cache and the second is served from it.
    // Saw empties the log, so the second round does not find the line that the first one looked
    // for.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "downloaded" : "from the cache");
        GameRun run(profile_, packaged_.Folder(), server.Address());
        ASSERT_TRUE(ReachesTheGame(run));
        EXPECT_TRUE(run.GameScene()->Find("fromTheNewTemplate"));
        EXPECT_TRUE(run.World().GetScenes().Root().Find("openedByTheNewRelease"));
        EXPECT_EQ(UpdateManifest::Parse(Stored("Version"))->Version, 4);
        EXPECT_TRUE(Saw(start == 0 ? "Load From Remote" : "Load From Cache"));
    }
}

/// After each update that goes wrong, the next start with a sound server reaches the game, and the save is as it was.
TEST_F(StartUp, AnUpdateThatGoesWrongLeavesTheNextStartSound) {
    const engine::Bytes scripts = remote_.Bundle("scripts_p");
    const engine::Bytes prefab = remote_.Bundle("prefab_p");
    const engine::Bytes module = engine::ReadFile(SORVANE_BUILT_MODULE);
    const engine::Bytes variant =
        support::ChangeBundle(scripts, {{"scripts", engine::ReadFile(SORVANE_VARIANT_MODULE)}});
    const engine::Bytes wrongly_signed = support::ChangeBundle(
        scripts,
        {{"scripts", engine::script::Seal(module, engine::script::InterfaceStamp(), engine::script::NewSeed())}});

    enum class Fault { CutOff, Killed, Tampered, WronglySigned };
    // The rounds publish versions 4 to 7. Even ones carry the variant code and odd ones the
    // original, so the code changes each time: 4 (cut off) variant, 5 (killed) original, 6
    // (tampered) variant, 7 (wrongly signed) original once the release is sound again.
    int version = 3;
    for (const Fault fault : {Fault::CutOff, Fault::Killed, Fault::Tampered, Fault::WronglySigned}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // A new release: new code first, then a template bundle that goes wrong.
        remote_.Manifest()["Version"] = ++version;
        // Templates of their own, so that none of them is in the cache yet.
        const std::string mark = std::to_string(version);
        const engine::Bytes templates =
            support::ChangeBundle(prefab, {{"prefab_p/release", engine::Bytes(mark.begin(), mark.end())}});
        engine::Bytes tampered = templates;
        tampered[tampered.size() / 3] ^= 1;
        remote_.Put("scripts_p", version % 2 ? scripts : variant);
        remote_.Put("prefab_p", templates);
        if (fault == Fault::Tampered) remote_.Put("prefab_p", tampered, false);
        if (fault == Fault::WronglySigned) remote_.Put("scripts_p", wrongly_signed);
        const std::string release = remote_.Manifest().dump();
        std::string stored_before;
        {
            // Declared before the run so that the server in use outlives it. The cut-off and the
            // kill need the faulty server; the other two faults lie in the release itself.
            std::optional<FaultyServer> faulty;
            std::optional<service::Server> server;
            std::string address;
            if (fault == Fault::CutOff || fault == Fault::Killed) {
                faulty.emplace(remote_, "prefab_p", fault == Fault::Killed);
                address = faulty->Address();
            } else {
                server.emplace(service::Server::Options{.data = folder_.Path() / "data", .content = remote_.Folder()});
                address = server->Address();
            }
            GameRun run(profile_, packaged_.Folder(), address);
            engine::ThePreferences().Set(kSave, "the save of " + std::to_string(version));
            stored_before = Stored("Version");
            if (fault == Fault::Killed) {
                // Half the templates are in when the game is killed: the run ends without any of its hooks. The
                // frames wait for the transfer to reach that point in real time, however busy the machine; past a
                // few seconds on the game's clock they let no more of it pass, so that no wait of the game's own
                // runs out while its transfers are starved.
                const auto limit = std::chrono::steady_clock::now() + kLongestRealWait;
                for (int frame = 0; !faulty->Holding() && std::chrono::steady_clock::now() < limit; ++frame) {
                    // The 200 timed frames pass about 3.3 seconds of game time. The frame does not
                    // settle, as the held transfer would not finish.
                    run.Step(clock_, false, frame < kTimedFrames ? kFrameSeconds : 0);
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                ASSERT_TRUE(faulty->Holding());
                EXPECT_TRUE(Saw("Load From Remote"));
                EXPECT_FALSE(run.GameScene());
            } else {
                PlayUntilAnError(run, fault == Fault::WronglySigned ? "scripts_p" : "prefab_p");
            }
            EXPECT_EQ(Stored("Version"), stored_before);
            // The held transfer is let go before the run is destroyed, so that it is not stuck
            // while the session closes.
            if (faulty) faulty->Release();
        }
        {
            const engine::Session session({.profile = profile_, .headless = true});
            // The cache is asked by content hash, so damaged bytes that were stored in spite of
            // the fault would show up under their own hash.
            EXPECT_THAT(engine::TheBundleCache().Versions("prefab_p"), Not(Contains(engine::BundleHash::Of(tampered))));
            EXPECT_THAT(engine::TheBundleCache().Versions("scripts_p"),
                        Not(Contains(engine::BundleHash::Of(wrongly_signed))));
            if (fault == Fault::Killed) {
                // The new code came in before the kill.
                EXPECT_THAT(engine::TheBundleCache().Versions("scripts_p"),
                            Contains(engine::BundleHash::Of(version % 2 ? scripts : variant)));
            }
        }

        remote_.Put("scripts_p", version % 2 ? scripts : variant);
        remote_.Put("prefab_p", templates);
        service::Server sound({.data = folder_.Path() / "data", .content = remote_.Folder()});
        GameRun next(profile_, packaged_.Folder(), sound.Address());
        ASSERT_TRUE(ReachesTheGame(next));
        EXPECT_EQ(Stored(kSave), "the save of " + std::to_string(version));
        EXPECT_EQ(UpdateManifest::Parse(Stored("Version"))->Version, version);
        EXPECT_EQ(next.World().GetScenes().Root().Find("openedByTheNewRelease") != nullptr, version % 2 == 0);
        // Empties the log, so that the next round does not take this one's lines for its own.
        Lines();
    }
}

}  // namespace
}  // namespace ScriptAdapter

namespace ScriptAdapter {
namespace {

TEST_F(StartUp, AnUnreachableServerAsksToRetryOrQuitWithoutAFallback) {
    GameRun run(profile_, packaged_.Folder(), "127.0.0.1:1");
    engine::Node* dialog = nullptr;
    const auto play_until_asked = [&] {
        // At most 600 frames, or 10 seconds of game time. The node is looked up again after each
        // step, and it must be active, not merely present.
        for (int frame = 0; frame < 600 && !(dialog && dialog->ActiveSelf()); ++frame) {
            run.Step(clock_);
            dialog = run.World().GetScenes().Root().Find("ScriptLoader/hotupdate/Dialog");
        }
        return dialog && dialog->ActiveSelf();
    };
    ASSERT_TRUE(play_until_asked());
    // The click has to hide the dialog, else the second wait would end at once on the old one.
    dialog->Get<engine::Button>("btnOk").on_click();
    EXPECT_FALSE(dialog->ActiveSelf());
    ASSERT_TRUE(play_until_asked());
    EXPECT_FALSE(run.GameScene());
    EXPECT_EQ(Stored("Version"), "");

    dialog->Get<engine::Button>("btnCancel").on_click();
    EXPECT_EQ(engine::app::ExitCode(), 0);
}

}  // namespace
}  // namespace ScriptAdapter
