#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/config/rows.h"
#include "core/player/role_data.h"

// The rules of the achievements, apart from their page: which rung of each ladder is shown, how far its counter has
// come, and the claim. The counters belong to the game core; the page only reads them and marks rungs as taken.
namespace Pages::Achievements {

inline constexpr int32_t kCellsPerRow = 2;
inline constexpr const char* kAllDoneText = "已完成全部成就";
inline constexpr const char* kClaimedWord = "完成";

using Group = std::vector<const PlanTable::Success*>;

/// The ladders, in the order of their first rung.
std::vector<const Group*> Groups();
/// The rows of the list: one for each two ladders.
int32_t RowCount(size_t groups);

/// The key under which the record counts a rung's ladder.
std::string KeyOf(const PlanTable::Success& row);
/// The ladder's counter; 0 when the record has none.
int64_t Progress(const DataBase::RoleData& role, const PlanTable::Success& row);

/// The rung that a ladder shows: its first one not taken, or its first one when all are.
struct Rung {
    const PlanTable::Success* notComplete = nullptr;
    /// Whether the ladder still has a rung that is not taken.
    bool haveNot = false;
};
/// None for an empty ladder.
Rung ShownRung(const DataBase::RoleData& role, const Group& group);
/// The counter against the target, as a share for the bar: 1 and above once it is reached, near it but not always
/// below it when it is short of a large target by little. Whether the target is reached is `Reached`.
float Ratio(int64_t progress, int64_t target);
/// Whether the counter has reached the target, counted in whole numbers.
bool Reached(int64_t progress, int64_t target);

/// Marks the rung as taken and recomputes the attributes, the fighter's with them. The message to show; none, changing
/// nothing, when the counter has not reached the target, as on a record that took the place of the one shown.
std::optional<std::string> Claim(DataBase::RoleData& role, const PlanTable::Success& row);

}  // namespace Pages::Achievements
