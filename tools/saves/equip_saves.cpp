#include <cstdint>
#include <vector>

#include "core/player/data_base.h"
#include "tools/saves/saves.h"

// "equip": a new character with a bag to try the bag and the equipment on: three pieces to wear, two kinds of
// strengthening metal, a book it has not learned and two pills. Nothing is worn. It is dressed by nothing else, so
// that what the journey reads on the attribute page comes from these pieces alone.
namespace {

struct Piece {
    int32_t id;
    int32_t star;
    std::vector<int32_t> entries;
};

/// 倚天剑 with "外功增强10%" and "暴击概率增加3%", 金丝甲, 乌琉瓶.
const Piece kPieces[] = {{808, 2, {6, 22}}, {905, 1, {1}}, {1005, 0, {}}};
/// 初级 metal at 1 each, then metal at 4 each: nine of them take a new piece to level 2.
constexpr int32_t kMetals[][2] = {{1331, 30}, {1333, 9}};
/// 基本拳术's book; the fifth sect does not start with its skill.
constexpr int32_t kBook = 5;
/// 辟谷丹.
constexpr int32_t kPill = 1401;
constexpr int32_t kPills = 2;

const saves::Dresser kBag("equip", 1, [](DataBase::RoleData& role) {
    role.Package.clear();
    role.OnPosWeapon.clear();
    for (const Piece& piece : kPieces) {
        for (const auto& item : DataBase::NewGameItem(piece.id, 1)) {
            item->Star = piece.star;
            item->AttributeId = piece.entries;
            role.Package.try_emplace(item->Uid, item);
        }
    }
    for (const auto& [id, count] : kMetals) role.AddItemToPackage(id, count, false);
    role.AddItemToPackage(kBook, 1, false);
    role.AddItemToPackage(kPill, kPills, false);
});

}  // namespace
