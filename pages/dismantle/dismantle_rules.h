#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/player/role_data.h"

// The rules of the bulk dismantle, apart from its panel: which pieces it offers and the dismantling of all the ticked
// ones in one go. Each piece is found in the bag afresh, so a tick left over from a piece that has gone does nothing.
namespace Pages::Dismantle {

inline constexpr int32_t kSlotsPerRow = 13;
inline constexpr const char* kNothingTicked = "请先选择您需要分解的装备";
inline constexpr const char* kAskTakeParts = "确定将选中的道具全部分解么?";

/// A ticked piece: its Uid and its item.
using Ticked = std::pair<int64_t, int32_t>;

/// The pieces that may go: equipment, neither locked nor worn, by the bag's order of the grid.
ItemList Candidates(const DataBase::RoleData& role);

/// What one dismantle gave.
struct Outcome {
    /// Every record gained, in the order of the pieces, as it was before it reached the bag.
    ItemList gained;
    /// The pieces taken.
    int32_t taken = 0;
    /// The pieces taken that yielded nothing.
    int32_t empty = 0;
};

/// Takes each ticked piece that may still go, in order, and adds all that they yield to the bag at once, with the
/// icons flying. A piece that has left the bag, or has since been locked or worn, is passed over.
Outcome TakeParts(DataBase::RoleData& role, const std::vector<Ticked>& ticked);

/// The records to show for a gain: copies, with the stacks of one item added into one.
ItemList Merged(const ItemList& gained);

}  // namespace Pages::Dismantle
