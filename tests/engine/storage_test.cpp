/*
 * Puts the preference store, its safe copy, the profile lock and the headless key ring through
 * kills, damaged files, lost permissions and a file size limit, and checks what can still be read.
 * The store is an SQLite file with "-wal" and "-shm" files beside it. Where a process must die or
 * give up root, the work runs in a child through EXPECT_EXIT, and the parent then opens the same
 * files again. Expected problems are taken from the log after they occur, so that the next check
 * sees only its own.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "engine/storage/key_ring.h"
#include "engine/storage/preferences.h"
#include "engine/storage/safe_copy.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

struct StorageTest : testing::Test {
    support::ProblemLog problems;
    TemporaryFolder folder;
    // Built from `folder`, so it has to be declared after it.
    const fs::path file = folder.Path() / "preferences.db";
};

TEST_F(StorageTest, PreferencesLastAndArePrivate) {
    // Multi-byte text, a quote with SQL behind it and a zero byte: it survives only if it is bound
    // as data and stored with its length. The length is given here because the literal alone would
    // end at the zero.
    const std::string value("少林'); --\0end", 15);
    // The temporary closes the store at the end of the statement, so each line opens it afresh
    // from disk.
    EXPECT_TRUE(Preferences(file).Set("key", value));
    EXPECT_TRUE(Preferences(file).Set("empty", ""));

    const Preferences reopened(file);
    EXPECT_EQ(reopened.Get("key"), value);
    // An empty value is not a missing one: Has() finds it, while Get() of an unknown key gives
    // nullopt.
    EXPECT_TRUE(reopened.Has("empty"));
    EXPECT_EQ(reopened.Get("other"), std::nullopt);
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry;
    }
}

TEST_F(StorageTest, AKillLeavesAValueWhole) {
    constexpr size_t kSize = 300'000;
    // Gives the first kill something to find even if it strikes before the child's first write
    // ends; otherwise value() would throw.
    Preferences(file).Set("save", std::string(kSize, 'a'));
    const auto write_until_killed = [&](int microseconds) {
        Preferences preferences(file);
        // Set after the store is open, so that the time runs against the writes. SIGALRM is not
        // handled, so it ends the process wherever it happens to be.
        ualarm(microseconds, 0);
        for (int round = 0;; ++round) preferences.Set("save", std::string(kSize, static_cast<char>('a' + round % 26)));
    };
    // Twelve kills, from 500 to 19,200 microseconds, fall at different points of a write.
    for (int microseconds = 500; microseconds < 20'000; microseconds += 1'700) {
        EXPECT_EXIT(write_until_killed(microseconds), testing::KilledBySignal(SIGALRM), "");
        const std::string save = Preferences(file).Get("save").value();
        // A value is one letter repeated, so a mix of two writes would show. Compared inside
        // EXPECT_TRUE so that a failure does not print 300,000 characters.
        EXPECT_TRUE(save == std::string(kSize, save.at(0)));
    }
}

/// Flips one byte in the middle of the file.
void Damage(const fs::path& file) {
    Bytes bytes = ReadFile(file);
    // XOR with a number other than zero changes the byte whatever it was. An empty file has no
    // middle, and at() throws.
    bytes.at(bytes.size() / 2) ^= 0x5a;
    WriteFileAtomically(file, bytes);
}

TEST_F(StorageTest, AKilledGameLeavesItsLastSaveBehindWhateverBecomesOfTheSideFiles) {
    const auto suffixed = [&](const char* suffix) { return fs::path(file.string() + suffix); };
    const std::pair<const char*, std::function<void()>> faults[] = {
        {"none", [] {}},
        {"log removed", [&] { fs::remove(suffixed("-wal")); }},
        {"log damaged", [&] { Damage(suffixed("-wal")); }},
        {"side files removed", [&] { fs::remove(suffixed("-wal")), fs::remove(suffixed("-shm")); }},
        {"store emptied", [&] { fs::resize_file(file, 0), fs::remove(suffixed("-wal")); }},
        {"store emptied beside its log", [&] { fs::resize_file(file, 0); }},
    };
    for (const auto& [name, fault] : faults) {
        for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove(entry);
        const auto save_and_die = [&] {
            Preferences preferences(file);
            // The callback uses `preferences`, so the copy is declared after it and destroyed
            // first.
            SafeCopy copy(folder.Path() / "copy", [&] { preferences.MakeDurable(); });
            for (int round = 1; round <= 3; ++round) {
                const std::string save = std::string(20'000, 'a') + std::to_string(round);
                preferences.Set("save", save);
                copy.Write(save);
            }
            // A change that is only in the log when the game dies.
            if (copy.Wait() && preferences.Set("volume", "0.5")) raise(SIGKILL);
        };
        EXPECT_EXIT(save_and_die(), testing::KilledBySignal(SIGKILL), "") << name;
        // A clean close would fold the log into the store and delete it; SIGKILL leaves no time
        // for that, so the faults have a log to act on.
        ASSERT_GT(fs::file_size(suffixed("-wal")), 0U) << "the kill left no log to lose";
        fault();

        const Preferences reopened(file);
        const SafeCopy copy(folder.Path() / "copy");
        // The copy is asked only when the store has no save, as when it was emptied. Either way it
        // must be the third round's save, since the child waited for the copy before it died.
        const std::optional<std::string> kept = reopened.Has("save") ? reopened.Get("save") : copy.Read();
        EXPECT_EQ(kept, std::string(20'000, 'a') + "3") << name;
        // Some faults are reported and some are not, so the log is emptied without a check.
        problems.Take();
    }
}

TEST_F(StorageTest, AReadOnlyStoreAndItsSideFilesAreMadeWritableAgain) {
    const auto suffixed = [&](const char* suffix) { return fs::path(file.string() + suffix); };
    // Killed, so that the side files stay as SQLite left them.
    EXPECT_EXIT(
        {
            Preferences(file).Set("save", "old");
            Preferences preferences(file);
            preferences.Set("save", "older");
            raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    // The store and both side files, since a write needs all three.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::permissions(suffixed(suffix), fs::perms::owner_read);

    // As the profile's owner, who is not root: root may write whatever the permissions say.
    const auto write_as_owner = [&] {
        if (getuid() == 0) {
            constexpr uid_t kNobody = 65534;
            for (const auto& entry : fs::directory_iterator(folder.Path())) chown(entry.path().c_str(), kNobody, -1);
            chown(folder.Path().c_str(), kNobody, -1);
            // The group goes first: once the user is no longer root, the process may not change
            // its group. Exit code 2 tells a failure here from a failed check, which gives 1.
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
        }
        Preferences preferences(file);
        // _exit() runs no destructors, so the store is not closed and the side files can still be
        // there for the parent to look at.
        _exit(preferences.Set("save", "new") && preferences.Get("save") == "new" ? 0 : 1);
    };
    EXPECT_EXIT(write_as_owner(), testing::ExitedWithCode(0), "");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (fs::exists(suffixed(suffix))) {
            EXPECT_EQ(fs::status(suffixed(suffix)).permissions(), fs::perms::owner_read | fs::perms::owner_write)
                << suffix;
        }
    }
}

/// Runs `check` in a child process as someone who is not root, whom file modes do not bind. Under root the folder and
/// its files go to that someone first, but for the files of `theirs`, which stay root's and become read-only.
void AsOrdinaryUser(const fs::path& folder, const std::vector<fs::path>& theirs, const std::function<bool()>& check) {
    // Runs in the child only, so the parent stays root. Without root nothing changes hands and
    // `theirs` has no effect, so callers must skip cases that depend on it.
    const auto run = [&] {
        if (getuid() == 0) {
            constexpr uid_t kNobody = 65534;
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (std::ranges::find(theirs, entry.path()) == theirs.end()) {
                    chown(entry.path().c_str(), kNobody, kNobody);
                } else {
                    // The file stays root's, so reading it takes the permission for others.
                    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::others_read);
                }
            }
            // Moving a file aside takes write permission on its folder, not on the file, so owning
            // the folder is enough to rename even root's files.
            chown(folder.c_str(), kNobody, kNobody);
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
        }
        // The verdict travels as the exit code, because an expectation that fails inside the child
        // would not reach the parent.
        _exit(check() ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

/// Gives the file's header a write version of a later SQLite, which then opens it read-only.
void DamageWriteVersion(const fs::path& file) {
    Bytes bytes = ReadFile(file);
    // Only the write version at offset 18 changes. The read version in the next byte stays, so
    // SQLite still reads the file. A file shorter than 19 bytes makes at() throw.
    bytes.at(18) = 0x7f;
    WriteFileAtomically(file, bytes);
}

TEST_F(StorageTest, AStoreThatCanBeReadButNotWrittenGoesAsideWithWhatItHeld) {
    const fs::path log = file.string() + "-wal";
    const struct {
        const char* name;
        bool damaged;
        std::vector<fs::path> theirs;
    } cases[] = {
        {"write version damaged", true, {}},
        {"someone else's and read-only", false, {file}},
        {"its log someone else's and read-only", false, {log}},
    };
    for (const auto& c : cases) {
        if (getuid() != 0 && !c.theirs.empty()) continue;  // only root can give files to someone else
        // Also clears what the last case moved aside, so the numbering starts again at 1.
        for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove_all(entry);
        // Killed, so that the side files stay as SQLite left them, the log holding the last change.
        EXPECT_EXIT(
            {
                Preferences preferences(file);
                preferences.Set("save", "old");
                preferences.MakeDurable();
                preferences.Set("volume", "0.5");
                raise(SIGKILL);
            },
            testing::KilledBySignal(SIGKILL), "")
            << c.name;
        if (c.damaged) DamageWriteVersion(file);

        AsOrdinaryUser(folder.Path(), c.theirs, [&] {
            Preferences preferences(file);
            // "save" was made durable and "volume" came after it, so finding both shows that the
            // log was carried over along with the store.
            const bool carried = preferences.Get("save") == "old" && preferences.Get("volume") == "0.5";
            const bool aside = !preferences.MovedAside().empty() && fs::exists(preferences.MovedAside());
            return carried && aside && preferences.Set("save", "new") && Preferences(file).Get("save") == "new";
        });
        EXPECT_TRUE(fs::exists(file.string() + ".unreadable-1")) << c.name;
        const Preferences again(file);
        // Opening again must not move the replacement too: an empty path means that nothing went
        // aside.
        EXPECT_EQ(again.MovedAside(), fs::path()) << c.name << ": the new store is kept";
        EXPECT_EQ(again.Get("volume"), "0.5") << c.name;
        problems.Take();
    }
}

TEST_F(StorageTest, AStoreThatCanBeNeitherWrittenNorMovedIsReadAsItStands) {
    // Killed, so that its side files stay: without them SQLite cannot open a store in a folder it cannot write.
    EXPECT_EXIT(
        {
            Preferences preferences(file);
            preferences.Set("save", "old");
            raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    // Done while the folder can still be written, as the file is replaced here.
    DamageWriteVersion(file);
    // Files can be listed and opened but not created or renamed, so the store cannot go aside.
    // Reading still works, and Set() returns false.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    AsOrdinaryUser(folder.Path(), {}, [&] {
        Preferences preferences(file);
        return preferences.Get("save") == "old" && preferences.MovedAside().empty() && !preferences.Set("save", "new");
    });
    // Given back so that the temporary folder can be emptied and removed.
    fs::permissions(folder.Path(), fs::perms::owner_all);
    problems.Take();
}

TEST_F(StorageTest, TheCopyIsWrittenWhateverBecomesOfMakingTheOriginalDurable) {
    {
        // The step that makes the original durable fails, but that is only logged: the copy is
        // written all the same and does not count as failed.
        SafeCopy copy(folder.Path() / "copy", [] { throw std::runtime_error("attempt to write a readonly database"); });
        copy.Write("save");
        EXPECT_TRUE(copy.Wait());
        EXPECT_FALSE(copy.Failed());
        EXPECT_EQ(copy.Read(), "save");
    }
    EXPECT_THAT(problems.Take(), ElementsAre(HasSubstr("readonly database")));

    // The folder "gone" does not exist, so the write must fail. Failed() stays false until a write
    // has been tried.
    SafeCopy lost(folder.Path() / "gone" / "copy");
    EXPECT_FALSE(lost.Failed());
    lost.Write("save");
    EXPECT_FALSE(lost.Wait());
    EXPECT_TRUE(lost.Failed()) << "known without waiting, once the write has ended";
    EXPECT_THAT(problems.Take(), ElementsAre(HasSubstr("could not be written")));
}

TEST_F(StorageTest, AFailedWriteIsReportedAndMadeUpFor) {
    const std::string save(100'000, 'x');
    const fs::path plain = folder.Path() / "plain";
    WriteFileAtomically(plain, AsBytes("old"));
    {
        Preferences preferences(file);
        rlimit roomy{};
        getrlimit(RLIMIT_FSIZE, &roomy);
        // Only the soft limit drops, to half the size of the save. The hard limit stays, so the
        // process may raise the soft one again without being root.
        const rlimit full{50'000, roomy.rlim_max};
        // Going over the limit raises SIGXFSZ, which would end the process. Ignored, it leaves the
        // write to fail with an error the code can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &full);
        EXPECT_FALSE(preferences.Set("save", save));
        EXPECT_THROW(WriteFileAtomically(plain, AsBytes(save)), std::system_error);
        // Has to come before the block ends: the refused value is still expected in the file once
        // `preferences` has closed, and it would not fit under the limit.
        setrlimit(RLIMIT_FSIZE, &roomy);
    }
    EXPECT_THAT(problems.Take(), ElementsAre(HasSubstr("preferences.db")));
    EXPECT_TRUE(Preferences(file).Get("save") == save);
    // The failed replacement left the old contents whole, not cut off at 50,000 bytes.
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
        // What was moved aside keeps its bytes, while a new store in its place already takes
        // values.
        EXPECT_EQ(AsText(ReadFile(preferences.MovedAside())), garbage);
    }
    // The numbers count up, so a later file does not overwrite one moved aside earlier.
    EXPECT_EQ(AsText(ReadFile(file.string() + ".unreadable-1")), "first garbage");
    EXPECT_EQ(AsText(ReadFile(file.string() + ".unreadable-2")), "second garbage");
    EXPECT_EQ(AsText(ReadFile(file.string() + ".unreadable-3")), "!");
}

TEST_F(StorageTest, AProfileServesOneGameAtATime) {
    const auto open = [&] { return Session({.profile = folder.Path(), .headless = true}); };
    {
        const Session first = open();
        // Both sessions are in one process, so a lock held per process, such as that of fcntl,
        // would not keep the second out.
        EXPECT_THAT(open, testing::ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    }
    // The first session ended with its block and let go of the profile.
    EXPECT_NO_THROW(open());
}

TEST_F(StorageTest, AHeadlessKeyRingOutlivesItsSessionOnTheSameProfileOnly) {
    const TemporaryFolder other;
    {
        // TheKeyRing() takes no profile and serves the session that is open, so each session ends
        // with its block before the next begins.
        const Session first({.profile = folder.Path(), .headless = true});
        EXPECT_TRUE(TheKeyRing().Set("token", "bamboo"));
    }
    {
        // A game started again on its profile finds the login, as with the desktop's key ring.
        const Session again({.profile = folder.Path(), .headless = true});
        EXPECT_EQ(TheKeyRing().Get("token"), "bamboo");
    }
    const Session elsewhere({.profile = other.Path(), .headless = true});
    // Another profile must not see the token, even within the same process.
    EXPECT_EQ(TheKeyRing().Get("token"), std::nullopt);
}

}  // namespace
}  // namespace engine
