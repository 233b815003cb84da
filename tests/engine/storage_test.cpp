#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "engine/storage/key_ring.h"
#include "engine/storage/preferences.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

struct StorageTest : testing::Test {
    support::ProblemLog problems;
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "preferences.db";
};

TEST_F(StorageTest, PreferencesLastAndArePrivate) {
    const std::string value("少林'); --\0end", 15);
    EXPECT_TRUE(Preferences(file).Set("key", value));
    EXPECT_TRUE(Preferences(file).Set("empty", ""));

    const Preferences reopened(file);
    EXPECT_EQ(reopened.Get("key"), value);
    EXPECT_TRUE(reopened.Has("empty"));
    EXPECT_EQ(reopened.Get("other"), std::nullopt);
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry;
    }
}

TEST_F(StorageTest, AKillLeavesAValueWhole) {
    constexpr size_t kSize = 300'000;
    Preferences(file).Set("save", std::string(kSize, 'a'));
    const auto write_until_killed = [&](int microseconds) {
        Preferences preferences(file);
        ualarm(microseconds, 0);
        for (int round = 0;; ++round) preferences.Set("save", std::string(kSize, static_cast<char>('a' + round % 26)));
    };
    for (int microseconds = 500; microseconds < 20'000; microseconds += 1'700) {
        EXPECT_EXIT(write_until_killed(microseconds), testing::KilledBySignal(SIGALRM), "");
        const std::string save = Preferences(file).Get("save").value();
        EXPECT_TRUE(save == std::string(kSize, save.at(0)));
    }
}

TEST_F(StorageTest, AFailedWriteIsReportedAndMadeUpFor) {
    const std::string save(100'000, 'x');
    const fs::path plain = folder.Path() / "plain";
    WriteFileAtomically(plain, AsBytes("old"));
    {
        Preferences preferences(file);
        rlimit roomy{};
        getrlimit(RLIMIT_FSIZE, &roomy);
        const rlimit full{50'000, roomy.rlim_max};
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &full);
        EXPECT_FALSE(preferences.Set("save", save));
        EXPECT_THROW(WriteFileAtomically(plain, AsBytes(save)), std::system_error);
        setrlimit(RLIMIT_FSIZE, &roomy);
    }
    EXPECT_THAT(problems.Take(), ElementsAre(HasSubstr("preferences.db")));
    EXPECT_TRUE(Preferences(file).Get("save") == save);
    EXPECT_EQ(AsText(ReadFile(plain)), "old");
}

TEST_F(StorageTest, UnreadablePreferencesAreMovedAside) {
    EXPECT_EQ(Preferences(file).MovedAside(), fs::path());
    // SQLite itself would take the one byte for an empty store.
    for (const char* garbage : {"first garbage", "second garbage", "!"}) {
        WriteFileAtomically(file, AsBytes(garbage));
        Preferences preferences(file);
        EXPECT_TRUE(preferences.Set("key", "value"));
        EXPECT_THAT(problems.Take(), ElementsAre(HasSubstr("unreadable")));
        EXPECT_EQ(AsText(ReadFile(preferences.MovedAside())), garbage);
    }
    EXPECT_EQ(AsText(ReadFile(file.string() + ".unreadable-1")), "first garbage");
    EXPECT_EQ(AsText(ReadFile(file.string() + ".unreadable-2")), "second garbage");
    EXPECT_EQ(AsText(ReadFile(file.string() + ".unreadable-3")), "!");
}

TEST_F(StorageTest, AProfileServesOneGameAtATime) {
    const auto open = [&] { return Session({.profile = folder.Path(), .headless = true}); };
    {
        const Session first = open();
        EXPECT_THAT(open, testing::ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    }
    EXPECT_NO_THROW(open());
}

TEST_F(StorageTest, AHeadlessKeyRingOutlivesItsSessionOnTheSameProfileOnly) {
    const TemporaryFolder other;
    {
        const Session first({.profile = folder.Path(), .headless = true});
        EXPECT_TRUE(TheKeyRing().Set("token", "bamboo"));
    }
    {
        // A game started again on its profile finds the login, as with the desktop's key ring.
        const Session again({.profile = folder.Path(), .headless = true});
        EXPECT_EQ(TheKeyRing().Get("token"), "bamboo");
    }
    const Session elsewhere({.profile = other.Path(), .headless = true});
    EXPECT_EQ(TheKeyRing().Get("token"), std::nullopt);
}

}  // namespace
}  // namespace engine
