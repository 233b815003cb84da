#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/config/economy_rows.h"
#include "core/player/role_data.h"

// The rules of the equipment page, apart from the page: which entries it lists, what a tap on a wear position does,
// and strengthening with metals. Like the bag's, every action finds its entries in the bag afresh, so a button or a
// window left over from an entry that has gone changes nothing.
namespace Pages::Equipment {

/// Position 1 takes weapons only, and the battle's weapon skill comes from what it holds.
inline constexpr int32_t kMainPos = 1;
/// The side positions, in the order the page lists them.
inline constexpr int32_t kSidePositions[] = {2, 3, 4, 5};
/// The TypeTeam of the strengthening metals.
inline constexpr int32_t kMetalTypeTeam = 2;

inline constexpr const char* kNoSelectionText = "当前未选择装备";
inline constexpr const char* kWeaponOnlyText = "该部位只可以上阵武器";
inline constexpr const char* kSameKindText = "同类装备无法上阵两个";
inline constexpr const char* kTopLevelText = "已强化至顶级";
inline constexpr const char* kNotOpenText = "暂未开放";
inline constexpr const char* kPickMetalTitle = "请选择需要投入的强化材料\n注意：选择后将全部投入";
inline constexpr const char* kEmptySideText = "<color=#7E7D79>点击\n上阵</color>";
inline constexpr const char* kTopLevelProgress = "Max";

/// The equipment of the bag, in the bag's order: the highest item ids first.
ItemList SortedEquipment(const DataBase::RoleData& role);

/// The entry worn on `pos`; null when the position is empty or its entry has left the bag.
std::shared_ptr<Data::GameItem> WornOn(const DataBase::RoleData& role, int32_t pos);

/// What a tap on a position did.
struct Placement {
    /// Shown in red; nothing changed.
    std::optional<std::string> refusal;
    /// True when the selection is now worn there, false when it was taken off.
    bool worn = false;
    /// The Uid of the entry whose place the selection took; 0 when the position was empty.
    int64_t replaced = 0;
};

/// A tap on position `pos` with the entry `uid` of item `itemId` selected (uid 0: nothing selected). The selection
/// worn there is taken off; otherwise it is worn there when the wearing rule allows. A selection that has left the
/// bag counts as none.
Placement TapPosition(DataBase::RoleData& role, int32_t pos, int64_t uid, int32_t itemId);

/// The row of the level the piece works towards; null at the top level.
const PlanTable::WeaponUpNeed* NextLevel(const Data::GameItem& piece);

/// The progress bar of a piece: its fill from 0 to 1 and its text, "gathered/needed", or "Max" at the top.
struct Progress {
    double fill = 0;
    std::string text;
};
Progress ProgressOf(const Data::GameItem& piece);

/// The bag's strengthening metals, in the bag's own order.
ItemList Metals(const DataBase::RoleData& role);
/// What a whole stack gives: its count times its item's Price, in 64 bits, stopping at the ends.
int64_t MetalGain(const Data::GameItem& metal);

/// Why the piece cannot be strengthened: kTopLevelText, or an empty text when it has left the bag (nothing is shown).
/// None when it can.
std::optional<std::string> CheckStrengthen(int64_t uid, int32_t itemId);

/// Spends the whole stack of metal on the piece and raises its level while the experience lasts; a worn piece
/// refreshes the battle's fighter, keeping its health. False, changing nothing, when the piece or the metal has left
/// the bag in the meantime, the metal is no metal, or the piece is at the top level.
bool Strengthen(DataBase::RoleData& role, int64_t pieceUid, int32_t pieceItemId, int64_t metalUid, int32_t metalItemId);

}  // namespace Pages::Equipment
