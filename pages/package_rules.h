#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/config/catalogue_rows.h"
#include "core/player/role_data.h"

// The rules of the bag, apart from the bag page: the order of the grid, what an entry's button does, and the
// dismantling, learning and pills that change the record. Every action finds its entry in the bag afresh, so a button
// left over from an entry that has gone does nothing.
namespace Pages::Package {

inline constexpr int32_t kSlotsPerRow = 9;
inline constexpr float kRowGap = 30;
inline constexpr const char* kLockedText = "锁定装备请先解锁";
inline constexpr const char* kWornText = "装备处于穿戴中，无法分解";
inline constexpr const char* kNothingText = "什么也没得到";
inline constexpr const char* kTakePartTitle = "分解获得";
inline constexpr const char* kAskTakePart = "确定分解该道具吗？";
inline constexpr const char* kAskLearn = "确定学习该技能吗？";
inline constexpr const char* kAskPill = "服下该丹药？";
inline constexpr const char* kTakePartCaption = "分解";
inline constexpr const char* kLearnCaption = "学习";
inline constexpr const char* kUseCaption = "使用";
inline constexpr const char* kLockCaption = "上锁";
inline constexpr const char* kUnlockCaption = "解锁";
inline constexpr const char* kSkillPrefix = "附带技能:";

/// What the details' button does for an entry.
enum class Action { None, TakePart, Learn, Pill };

/// The bag by the key item id × 1,000,000 + star × 1,000, highest first; equal keys keep the bag's order.
ItemList SortedBag(const DataBase::RoleData& role);

/// Equipment and known books are dismantled, unknown books learned, pills taken; anything else does nothing.
Action ActionOf(const DataBase::RoleData& role, const Data::GameItem& item, const PlanTable::Item& cnf);
/// The skill that a book teaches; none for an item that is no book.
std::optional<int32_t> BookSkill(const PlanTable::Item& cnf, const Data::GameItem& item);
bool IsWorn(const DataBase::RoleData& role, int64_t uid);

/// The entry under `uid` while it is still the same item, else null: an action confirmed late finds nothing.
std::shared_ptr<Data::GameItem> StillHeld(int64_t uid, int32_t itemId);

/// Why the entry may not be dismantled: a text to show, or an empty text when it has left the bag (nothing is shown).
/// None when it may.
std::optional<std::string> CheckTakePart(const DataBase::RoleData& role, int64_t uid, int32_t itemId);
/// The cells of the row's TakePart in order, then the refund of a strengthened piece.
ItemList TakePartYield(const Data::GameItem& item, const PlanTable::Item& cnf);
/// Takes one of the entry and adds copies of the yield to the bag, with the icons flying, and returns the yield as it
/// was gained, apart from the bag's records. None when the rules refuse; an empty list when the item yields nothing,
/// which is spent all the same.
std::optional<ItemList> TakePart(DataBase::RoleData& role, int64_t uid, int32_t itemId);

/// Spends one book and learns its skill. False, changing nothing, once the book has gone.
bool Learn(DataBase::RoleData& role, int64_t uid, int32_t itemId);
/// Spends one pill and makes its buff the one running, from `nowMills` on the device's clock. A pill whose buff the
/// tables lack is spent without effect. The battle's main fighter, when there is one, takes the buff at once. False,
/// changing nothing, once the pill has gone.
bool TakePill(DataBase::RoleData& role, int64_t uid, int32_t itemId, int64_t nowMills);

/// Turns the lock over; true when the entry is now locked.
bool ToggleLock(Data::GameItem& item);

}  // namespace Pages::Package
