/*
 * Runs the bundle update against a real local server and checks where the bundles come from, what
 * is stored afterwards and how errors wait for the player. A test edits the packaged or the remote
 * release, calls Begin to start the update routine and plays frames until it completes or reports
 * an error; Retry then lets the same routine go on. The stored "Version" text, the bundle cache
 * and the registered bundles outlast a single run, so later runs within a test build on what
 * earlier ones left. The last test covers only the text of the speed line.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/script/script_module.h"
#include "engine/storage/preferences.h"
#include "module_public_key.h"
#include "service/server.h"
#include "shell/update/asset_bundle_update.h"
#include "shell/update/hot_update.h"
#include "shell/update/hu_resources.h"
#include "tests/support/engine_test.h"
#include "tests/support/release.h"

namespace ScriptAdapter {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The packaged release, the one on the update server, and the server, made before the engine starts on them.
struct Releases {
    // Members are built in this order and destroyed in reverse: the releases and the server need
    // the folder's path, and the server needs the remote release's folder.
    engine::TemporaryFolder folder;
    support::Release packaged{folder.Path() / "packaged", 3};
    support::Release remote{folder.Path() / "remote", 3};
    service::Server server{{.data = folder.Path() / "data", .content = remote.Folder()}};
};

// Releases has to stay the first base, because the EngineTest constructor is given the server's
// address and the packaged folder.
class HotUpdateFlow : public Releases, public support::EngineTest {
protected:
    HotUpdateFlow()
        : EngineTest(server.Address(), packaged.Folder()), lines_([this](engine::log::Level, std::string_view text) {
              // The lock allows lines to be logged on a different thread from the one that reads
              // them.
              const std::lock_guard lock(mutex_);
              lines_seen_.emplace_back(text);
          }) {
        // Script modules are checked against this key; the download test relies on a module sealed
        // with another seed being refused.
        engine::script::TrustKey(kModulePublicKey);
    }

    // The routine's callbacks hold `this` and use update_, so it is stopped while the members
    // still exist.
    ~HotUpdateFlow() override { handle_.Stop(); }

    // Hands over the lines seen since the last call and empties the store, so a test can drop
    // earlier output by ignoring the result.
    std::vector<std::string> Lines() {
        const std::lock_guard lock(mutex_);
        return std::exchange(lines_seen_, {});
    }

    static std::string StoredVersion() { return engine::ThePreferences().Get("Version").value_or(""); }
    // Gives nothing when the stored text does not parse, which keeps an unreadable text apart from
    // version 0.
    static std::optional<int> StoredNumber() {
        const auto manifest = UpdateManifest::Parse(StoredVersion());
        return manifest ? std::optional(manifest->Version) : std::nullopt;
    }
    // Changes only the version; the items remain those of the packaged release.
    std::string ManifestText(int version) {
        auto manifest = packaged.Manifest();
        manifest["Version"] = version;
        return manifest.dump();
    }

    /// Starts an update and plays until it completes or reports an error.
    void Begin(const std::string& address = "") {
        // Results of an earlier run would satisfy Settle at once, so they are reset before the
        // routine starts. reports_ is not reset and grows with each run.
        errors_.clear();
        complete_ = false;
        // Replaces the previous update object, so a routine still waiting on it must be stopped
        // first.
        update_.emplace((address.empty() ? server.Address() : address) + "/download/1sorvane2",
                        packaged.Folder().string());
        handle_ = engine::StartRoutine(update_->Start(
            [this](const LoadingItem& progress) { reports_.push_back(progress); }, [this] { complete_ = true; },
            [this](const std::string& error) {
                errors_.push_back(error);
                // As the update screen does: hold the step until the player answers.
                update_->TryContinue = [this] { return retry_; };
                // An earlier answer must not count for a new error, so each error waits until
                // Retry is called again.
                retry_ = false;
            }));
        Settle();
    }

    /// Plays until the update completes or waits on an error.
    void Settle() {
        // A failed assertion here leaves only this helper, not the test, so callers still check
        // complete_ or errors_ themselves.
        ASSERT_TRUE(PlayUntil([&] { return complete_ || !errors_.empty(); }, 120));
    }

    void Retry() {
        // The old error has to go first, or Settle would return before the routine has moved.
        errors_.clear();
        retry_ = true;
        Settle();
    }

    static std::vector<std::string> Registered() {
        std::vector<std::string> names;
        for (const auto& bundle : HUResources::Backup()) names.push_back(bundle->Name());
        return names;
    }

    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (const auto& [name, item] : remote.Manifest()["Items"].items()) names.push_back(name);
        return names;
    }

    // The mutex and the vector are declared before the listener that writes to them, so they exist
    // before its first line and are destroyed after it.
    std::mutex mutex_;
    std::vector<std::string> lines_seen_;
    engine::log::Listener lines_;
    std::optional<AssetBundleUpdate> update_;
    engine::RoutineHandle handle_;
    std::vector<LoadingItem> reports_;
    std::vector<std::string> errors_;
    bool complete_ = false;
    bool retry_ = false;
};

TEST_F(HotUpdateFlow, TheVersionsDecideWhereTheBundlesComeFrom) {
    struct Case {
        std::optional<int> stored;
        int packaged, remote;
        const char* source;
        bool cleared;
        /// Empty where "Version" stays as it was.
        std::optional<int> after;
    };
    // With nothing stored, the server wins unless it is older than the package: 3 against 5 or 3
    // loads remotely, 3 against 2 locally. A stored version below the packaged one clears the
    // cache and is then treated as absent, as with 2, 3, 1, which ends at 3. A stored version
    // above the packaged one is kept if the server has the same, as with 4, 3, 4, and otherwise
    // updated to the server's 5.
    const Case cases[] = {
        {std::nullopt, 3, 5, "Load From Remote", false, 5},
        {std::nullopt, 3, 3, "Load From Remote", false, 3},
        {std::nullopt, 3, 2, "Load From Local", false, 3},
        {2, 3, 4, "Load From Remote", true, 4},
        {2, 3, 1, "Load From Local", true, 3},
        {4, 3, 4, "Load From Cache", false, std::nullopt},
        {4, 3, 5, "Load From Remote", false, 5},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << "S " << row.stored.value_or(-1) << " P " << row.packaged << " R "
                                        << row.remote);
        packaged.Manifest()["Version"] = row.packaged;
        packaged.Write();
        remote.Manifest()["Version"] = row.remote;
        remote.Write();
        engine::ThePreferences().Set("Version", row.stored ? ManifestText(*row.stored) : "");
        const std::string before = StoredVersion();
        // Drops the lines of earlier rows, which could otherwise satisfy the checks on the source
        // and on "ClearCache".
        Lines();

        Begin();
        EXPECT_TRUE(complete_);
        EXPECT_THAT(errors_, IsEmpty());
        const std::vector<std::string> lines = Lines();
        EXPECT_THAT(lines, Contains(row.source));
        EXPECT_EQ(std::ranges::count(lines, "ClearCache"), row.cleared ? 1 : 0);
        if (row.after) {
            EXPECT_EQ(StoredNumber(), row.after);
        } else {
            // The whole text is compared, not just the number, so even a rewrite with the same
            // version would show.
            EXPECT_EQ(StoredVersion(), before);
        }
        // Every bundle once; one that others need may come before them.
        EXPECT_THAT(Registered(), testing::UnorderedElementsAreArray(Listed()));
    }
    EXPECT_THAT(problems_.Take(), IsEmpty());
}

TEST_F(HotUpdateFlow, ProgressCountsTheBundlesAndTheirSizes) {
    Begin();
    ASSERT_TRUE(complete_);
    const int count = static_cast<int>(Listed().size());
    ASSERT_EQ(reports_.size(), count);
    // The total is the sum of the listed sizes and is already complete in the first report,
    // whereas Index rises by one with each bundle.
    int64_t total = 0;
    for (const auto& [name, item] : remote.Manifest()["Items"].items()) total += item["Size"].get<int64_t>();
    for (int index = 0; index < count; ++index) {
        EXPECT_EQ(reports_[index].Index, index);
        EXPECT_EQ(reports_[index].Length, count);
        EXPECT_EQ(reports_[index].TotalRate, total);
    }
    EXPECT_GT(AssetBundleUpdate::figures.downloadSpeed, 0);
}

TEST_F(HotUpdateFlow, AnUnreachableServerWaitsOnThePlayerWithoutTouchingTheBundles) {
    // Registered beforehand to show that a failed update leaves the bundles in use alone.
    const engine::BundlePtr kept = engine::Bundle::FromBytes(packaged.Bundle("drop_p"), "drop_p");
    HUResources::AddAssetBundle(kept);
    Begin("127.0.0.1:1");
    ASSERT_EQ(errors_.size(), 1);
    EXPECT_THAT(errors_[0], HasSubstr("UpdateManifest.txt"));
    // The address still does not answer, so the retry ends in one fresh error, not in completion.
    Retry();
    EXPECT_EQ(errors_.size(), 1);
    EXPECT_FALSE(complete_);
    EXPECT_THAT(Registered(), testing::ElementsAre("drop_p"));
    EXPECT_EQ(StoredVersion(), "");
    problems_.Take();
}

TEST_F(HotUpdateFlow, AManifestThatCannotBeUsedAsksForARetry) {
    // The first faults drop the whole list, drop a bundle needed at start-up and add a name that
    // leads out of the cache folder; the rest spoil a number.
    const std::function<void(nlohmann::ordered_json&)> faults[] = {
        [](auto& manifest) { manifest.erase("Items"); },
        [](auto& manifest) { manifest["Items"].erase("prefab_p"); },
        [](auto& manifest) { manifest["Items"]["../../escape"] = manifest["Items"]["drop_p"]; },
        [](auto& manifest) { manifest["Version"] = "new"; },
        // Each would otherwise be read as a number that fits: 7, 4294967295, 3.
        [](auto& manifest) { manifest["Version"] = 4294967303U; },
        [](auto& manifest) { manifest["Items"]["drop_p"]["CRC"] = -1; },
        [](auto& manifest) { manifest["Version"] = 3.5; },
    };
    const nlohmann::ordered_json sound = remote.Manifest();
    for (const auto& fault : faults) {
        remote.Manifest() = sound;
        fault(remote.Manifest());
        remote.Write();
        // From the second fault on, a complete run has already stored version 3; the server's
        // manifest must still be fetched and judged.
        Begin();
        EXPECT_EQ(errors_.size(), 1) << &fault - faults;
        remote.Manifest() = sound;
        remote.Write();
        // The same routine goes on and reads the manifest again, so the restored release has to be
        // written before this call.
        Retry();
        EXPECT_TRUE(complete_) << &fault - faults;
    }
    problems_.Take();
}

TEST_F(HotUpdateFlow, AStoredManifestThatCannotBeUsedIsForgotten) {
    // Read as 4, the last would keep the bundles of the cache for good.
    auto wrapping = packaged.Manifest();
    // This is 2^32 + 4, which would become 4 if it were cut to 32 bits.
    wrapping["Version"] = 4294967300U;
    for (const std::string& stored : {std::string("{\"Version\": 4,"), std::string(R"({"Version": 4})"),
                                      std::string(R"({"Version": 4, "Items": {}})"), wrapping.dump()}) {
        engine::ThePreferences().Set("Version", stored);
        Begin();
        EXPECT_TRUE(complete_) << stored;
        // With the stored text dropped, package and server both stand at 3, so the server's
        // release is loaded and stored.
        EXPECT_EQ(StoredNumber(), 3) << stored;
    }
    EXPECT_THAT(problems_.Take(), Contains(HasSubstr("Forgetting the stored manifest")));
}

/// A release on the server whose one bundle is faulty: each must fail, stay out of the cache and leave "Version".
TEST_F(HotUpdateFlow, AFaultyDownloadFailsAndIsNotCached) {
    const engine::Bytes scripts = remote.Bundle("scripts_p");
    const engine::Bytes prefab = remote.Bundle("prefab_p");
    engine::Bytes tampered = prefab;
    // One flipped bit keeps the length, so a comparison of sizes alone would not notice it.
    tampered[tampered.size() / 2] ^= 1;
    const engine::Bytes module = engine::ReadFile(SORVANE_BUILT_MODULE);
    // Rebuilds the scripts bundle around the real module, with the stamp and the signing seed
    // chosen by the caller.
    const auto seal = [&](std::string_view stamp, const engine::script::Seed& seed) {
        return support::ChangeBundle(scripts, {{"scripts", engine::script::Seal(module, stamp, seed)}});
    };
    const engine::script::Seed own_seed = [] {
        const std::string hex(engine::AsText(engine::ReadFile(SORVANE_MODULE_SEED_FILE)));
        engine::script::Seed seed{};
        // Two hex digits make one byte: "1f" gives 31.
        for (size_t at = 0; at < seed.size(); ++at) seed[at] = std::stoi(hex.substr(2 * at, 2), nullptr, 16);
        return seed;
    }();

    struct Fault {
        const char* what;
        std::string bundle;
        engine::Bytes served;
        /// Whether the manifest lists the served bytes, or still the sound ones.
        bool listed;
    };
    // With `listed` false the bytes differ from the manifest and must fail that check. With it
    // true the manifest matches them, so the refusal has to come from the module itself. The two
    // sealed cases each change one thing: the seed with the right stamp, or the stamp with the
    // right seed.
    const Fault faults[] = {
        {"tampered", "prefab_p", tampered, false},
        {"larger than listed", "prefab_p",
         [&] {
             engine::Bytes longer = prefab;
             longer.push_back(0);
             return longer;
         }(),
         false},
        {"wrongly signed", "scripts_p", seal(engine::script::InterfaceStamp(), engine::script::NewSeed()), true},
        {"for another engine", "scripts_p", seal(std::string(32, '0'), own_seed), true},
        {"no module", "scripts_p", support::ChangeBundle(scripts, {{"scripts", engine::Bytes{'x'}}}), true},
    };
    // Rising numbers from 11 stay above both the packaged 3 and the version stored by the previous
    // round, so each round goes to the server.
    int version = 10;
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // A sound copy in the cache would be taken without a transfer.
        engine::TheBundleCache().Clear();
        const std::string before = StoredVersion();
        remote.Manifest()["Version"] = ++version;
        remote.Put(fault.bundle, fault.served, fault.listed);
        Begin();
        ASSERT_EQ(errors_.size(), 1);
        EXPECT_THAT(errors_[0], HasSubstr(fault.bundle));
        EXPECT_EQ(StoredVersion(), before);
        // Matters most for the listed faults, whose hash agrees with the manifest and would be
        // found in the cache by the next start.
        EXPECT_THAT(engine::TheBundleCache().Versions(fault.bundle),
                    Not(Contains(engine::BundleHash::Of(fault.served))));
        // The routine is still waiting for an answer inside update_, which the next Begin
        // replaces.
        handle_.Stop();

        // The next start, with the release as it should be, gets through.
        remote.Put(fault.bundle, fault.bundle == "scripts_p" ? scripts : prefab);
        Begin();
        EXPECT_TRUE(complete_);
        EXPECT_EQ(StoredNumber(), version);
    }
    problems_.Take();
}

}  // namespace
}  // namespace ScriptAdapter

namespace ScriptAdapter {
namespace {

TEST(HotUpdateScreen, TheSpeedLineChangesItsUnitAtEachPowerOf1024) {
    // Both values are static and appear in the brackets of the line, so leftovers of an earlier
    // update would change the expected text.
    AssetBundleUpdate::figures.downloadSize = 0;
    AssetBundleUpdate::curDataSize = 0;
    const std::pair<int64_t, const char*> cases[] = {
        {-5, "-5 b/s"}, {0, "0 b/s"}, {1023, "1023 b/s"}, {1024, "1 k/s"}, {1048575, "1023 k/s"}, {1048576, "1 m/s"},
    };
    // The division drops the remainder: 1048575 / 1024 gives 1023 k/s, and one byte more gives 1
    // m/s. A negative speed stays in bytes.
    for (const auto& [speed, shown] : cases)
        EXPECT_EQ(HotUpdate::Convert(speed), std::string("下载速率: (0/0 )  ") + shown);
}

}  // namespace
}  // namespace ScriptAdapter
