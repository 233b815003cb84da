/*
 * Decides what can be worn or strengthened and carries it out on the player's record. Pieces and
 * metals are named by Uid and item id and looked up again in each action, so an id kept by an open
 * window is harmless once its item has gone. A strengthening turns a whole metal stack into
 * experience, and the level table gives both the next goal and the top.
 */
#include "pages/equipment/equipment_rules.h"

#include <fmt/core.h>
#include <algorithm>

#include "core/config/config_manager.h"
#include "core/player/player_links.h"
#include "foundation/saturating.h"
#include "pages/items/item_row.h"
#include "pages/package_rules.h"

namespace Pages::Equipment {

namespace {

using PlanTable::ConfigManager;

bool IsMetal(const Data::GameItem& item) {
    const auto* row = ItemRow(item.ItemId);
    return item.ItemType == Data::ItemType::Goods && row && row->TypeTeam == kMetalTypeTeam;
}

}  // namespace

ItemList SortedEquipment(const DataBase::RoleData& role) {
    ItemList pieces = Package::SortedBag(role);
    std::erase_if(pieces, [](const auto& item) { return !Extend::IsEquip(item->ItemType); });
    return pieces;
}

// A position whose Uid is no longer in the bag counts as empty.
std::shared_ptr<Data::GameItem> WornOn(const DataBase::RoleData& role, int32_t pos) {
    const auto* uid = role.OnPosWeapon.Find(pos);
    if (!uid) return nullptr;
    const auto* item = role.Package.Find(*uid);
    return item ? *item : nullptr;
}

Placement TapPosition(DataBase::RoleData& role, int32_t pos, int64_t uid, int32_t itemId) {
    const auto selected = uid != 0 ? Package::StillHeld(uid, itemId) : nullptr;
    if (!selected) return {.refusal = kNoSelectionText};
    if (pos == kMainPos && selected->ItemType != Data::ItemType::Weapon) return {.refusal = kWeaponOnlyText};
    const auto worn = WornOn(role, pos);
    // Tapping the position where the selected piece already sits takes it off. This is tested
    // before the same-kind check, which is only for putting a piece on.
    if (worn && worn->Uid == uid) {
        role.RemoveEquipOnPos(pos);
        return {.worn = false};
    }
    if (!role.CheckCanSetEquipPos(selected->ItemId, selected->ItemType)) return {.refusal = kSameKindText};
    role.SetEquipOnPos(pos, uid);
    return {.worn = true, .replaced = worn ? worn->Uid : 0};
}

// The row of the level above holds the need: a piece at level 4 looks up row 5. No row means the
// top level.
const PlanTable::WeaponUpNeed* NextLevel(const Data::GameItem& piece) {
    return ConfigManager::GetConfigById<PlanTable::WeaponUpNeed>(piece.StrengthLevel + 1);
}

Progress ProgressOf(const Data::GameItem& piece) {
    const auto* next = NextLevel(piece);
    if (!next) return {.fill = 1, .text = kTopLevelProgress};
    // 30 of 120 fills 0.25 and reads "30/120". A need of 0 counts as full, which avoids dividing
    // by it.
    const double fill = next->UpNeed > 0 ? static_cast<double>(piece.CurExp) / next->UpNeed : 1;
    return {.fill = std::clamp(fill, 0.0, 1.0), .text = fmt::format("{}/{}", piece.CurExp, next->UpNeed)};
}

ItemList Metals(const DataBase::RoleData& role) {
    ItemList metals;
    for (const auto& [uid, item] : role.Package) {
        if (item && item->Count > 0 && IsMetal(*item)) metals.push_back(item);
    }
    return metals;
}

// Five pieces at a price of 20 give 100 experience; a product too large for the type stops at its
// limit.
int64_t MetalGain(const Data::GameItem& metal) {
    const auto* row = ItemRow(metal.ItemId);
    return row ? SaturatingMultiply<int64_t>(metal.Count, row->Price) : 0;
}

std::optional<std::string> CheckStrengthen(int64_t uid, int32_t itemId) {
    const auto piece = Package::StillHeld(uid, itemId);
    // Empty text still refuses, but gives the caller nothing to show.
    if (!piece) return std::string();
    if (!NextLevel(*piece)) return std::string(kTopLevelText);
    return std::nullopt;
}

bool Strengthen(DataBase::RoleData& role, int64_t pieceUid, int32_t pieceItemId, int64_t metalUid,
                int32_t metalItemId) {
    if (CheckStrengthen(pieceUid, pieceItemId)) return false;
    const auto metal = Package::StillHeld(metalUid, metalItemId);
    if (!metal || !IsMetal(*metal)) return false;
    // The stack as it is now: the battle may have added to it while the window stood open.
    const int64_t count = metal->Count;
    // The gain is worked out from the full stack, so this comes before the stack is taken away.
    role.AddWeaponExp(pieceUid, MetalGain(*metal));
    DataBase::TakeItemFromPackage(metalUid, count);
    if (Package::IsWorn(role, pieceUid)) {
        if (auto* fighter = Player::PlayerLinks::mainFighter) {
            fighter->FlashMainRoleAttribute(false);
        } else {
            // No fighter on the field: the totals and the combat power shown follow all the same.
            role.GetRoleAttribute();
        }
    }
    return true;
}

}  // namespace Pages::Equipment
