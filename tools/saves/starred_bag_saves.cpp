#include <cstdint>

#include "core/player/data_base.h"
#include "tools/saves/saves.h"

// "starred_bag": the fighter of "first_stage" with the bag of a seasoned player, whose first screen is all starred
// pieces, every one of them glowing. The pieces are the unique ones, whose ids come last in the catalogue and which no
// battle drops, so the bag's order (highest id first, then highest star) keeps them ahead of whatever the battle
// under the page brings in: the bag shows the same on every run.
namespace {

/// 同心锁 to 飞天袜; the catalogue's last unique piece is a test piece, which no player holds.
constexpr int32_t kFirstPiece = 3018;
constexpr int32_t kLastPiece = 3030;
constexpr int32_t kTopStar = 5;

const saves::Dresser kStarredBag("starred_bag", 1, [](DataBase::RoleData& role) {
    for (int32_t id = kFirstPiece; id <= kLastPiece; ++id) {
        for (int32_t star = 1; star <= kTopStar; ++star) {
            for (const auto& item : DataBase::NewGameItem(id, 1)) {
                item->Star = star;
                role.Package.try_emplace(item->Uid, item);
            }
        }
    }
});

}  // namespace
