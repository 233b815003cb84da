
#include <string>

#include "engine/base/random.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "engine/storage/safe_copy.h"
#include "foundation/bytes/encoding.h"
#include "tools/bench/bench.h"

// What a save costs the frame that makes it, every minute and when the game goes to the background or quits: the
// change of the preferences and the hand-over to the save's second place, against the change alone, as a save was
// before it had a second place. Beside it, what the writing thread then does for the disk, which would otherwise
// fall on the frame: the log synced into the store, and the copy written whole and synced.
namespace {

/// A late save: Base64 of a compressed record, which compression leaves about as random as this.
std::string LateSave() {
    constexpr size_t kBytes = 48 * 1024;
    engine::random::Seed(3);
    engine::Bytes bytes(kBytes);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(engine::random::Below(256));
    return UtilsExtend::ToBase64(bytes);
}

const bench::Topic kSave("save", [](bench::Report& report) {
    const engine::TemporaryFolder profile;
    engine::Preferences preferences(profile.Path() / "preferences.db");
    engine::SafeCopy copy(profile.Path() / "save-copy", [&] { preferences.MakeDurable(); });
    const std::string late = LateSave();
    std::string save;
    int saves = 0;
    // Each save differs from every one before, as a minute of play makes it.
    const auto next = [&] {
        save = late + std::to_string(++saves);
        return save;
    };
    constexpr int kRounds = 15;
    const bench::Share frame = bench::Alternate(
        [&] {
            const double ms = bench::WallMilliseconds([&] {
                preferences.Set("playerGameData", next());
                copy.Write(save);
            });
            copy.Wait();
            return ms;
        },
        [&] { return bench::WallMilliseconds([&] { preferences.Set("playerGameData", next()); }); }, kRounds);
    report.AddShare("frame", "store_alone", frame, 1.5);

    const bench::Share durable = bench::Alternate(
        [&] {
            preferences.Set("playerGameData", next());
            return bench::WallMilliseconds([&] {
                copy.Write(save);
                copy.Wait();
            });
        },
        [&] { return bench::WallMilliseconds([&] { preferences.Set("playerGameData", next()); }); }, kRounds);
    report.Print("writer_ms", durable.work_ms);
});

}  // namespace
