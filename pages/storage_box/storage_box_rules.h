#pragma once

#include <cstdint>
#include <vector>

#include "core/config/catalogue_rows.h"
#include "core/config/economy_rows.h"
#include "core/player/role_data.h"

// The rules of the storage box, apart from its page: which item each row of the collection takes, what a slot offers,
// and the hand-in that keeps one copy of an item for good. The collection's bonus is part of the attribute total.
namespace Pages::StorageBox {

inline constexpr int32_t kSlotsPerRow = 8;
inline constexpr float kRowGap = 30;
inline constexpr const char* kPickTitle = "请选择放入上交的道具，上缴的装备星级越高属性越多，道具只有一级属性";

/// One row of the collection with the catalogue item that it takes: the item of the row's own id.
struct Entry {
    const PlanTable::EquipShow* row = nullptr;
    const PlanTable::Item* item = nullptr;
};
/// Every row in table order; a row whose item the catalogue lacks has a null item and gets no slot.
std::vector<Entry> Entries();
/// The number of grid rows for `entries` slots.
int32_t GridRows(size_t entries);

/// What the slot of a row shows and whether a tap opens the pick.
struct SlotState {
    bool collected = false;
    bool owned = false;
    bool ShowsIcon() const { return collected || owned; }
    bool Tappable() const { return owned; }
};
SlotState StateOf(const DataBase::RoleData& role, const Entry& entry);
/// The bag's copies of the row's item, worn and locked ones among them, in bag order.
ItemList Candidates(const DataBase::RoleData& role, const Entry& entry);

/// Hands one copy of the bag entry `uid` in for row `rowId`: the row keeps a copy of count 1, which replaces any
/// earlier one whatever its star, and the bag loses one. A worn piece is taken off first. The attributes are computed
/// again and the fighter refreshed. False, changing nothing, when the entry has gone or is not the row's item.
bool HandIn(DataBase::RoleData& role, int32_t rowId, int64_t uid);

/// How many rows are collected.
int32_t CollectedCount(const DataBase::RoleData& role);

}  // namespace Pages::StorageBox
