/*
 * Decides which rung a ladder shows, how far its counter has come and whether it can be claimed.
 * The counter is looked up by a key made of group and type, so rungs that agree in both share one;
 * taken rungs are marked by their own id. Claim tests the counter itself and does not rely on what
 * a page showed earlier.
 */
#include "pages/achievements/achievement_rules.h"

#include "core/config/config_manager.h"
#include "core/player/player_links.h"
#include "pages/grid_rows.h"

namespace Pages::Achievements {

namespace {

using PlanTable::ConfigManager;

}  // namespace

std::vector<const Group*> Groups() {
    std::vector<const Group*> groups;
    // Bound by reference, because the pointers have to lead to the table's own groups and not to
    // copies that end with the loop.
    for (const auto& [key, group] : ConfigManager::achievenmentGroup) groups.push_back(&group);
    return groups;
}

int32_t RowCount(size_t groups) {
    return Pages::GridRows(groups, kCellsPerRow);
}

std::string KeyOf(const PlanTable::Success& row) {
    return ConfigManager::AchievementKey(row.Group, row.Type);
}

int64_t Progress(const DataBase::RoleData& role, const PlanTable::Success& row) {
    const auto* progress = role.AchievementData.Find(KeyOf(row));
    return progress ? *progress : 0;
}

Rung ShownRung(const DataBase::RoleData& role, const Group& group) {
    // The order of the group decides. With the first and third of three rungs taken, the second is
    // shown; with all taken, the first is shown and haveNot is false.
    for (const auto* row : group) {
        if (!role.AchievementTake.contains(row->Id)) return {.notComplete = row, .haveNot = true};
    }
    return {.notComplete = group.empty() ? nullptr : group.front(), .haveNot = false};
}

float Ratio(int64_t progress, int64_t target) {
    // Avoids a division by zero and agrees with Reached for a counter of 0 or more.
    if (target <= 0) return 1;
    // A float cannot hold every large whole number: 99999999 of 100000000 rounds to exactly 1,
    // though the target is not reached.
    return static_cast<float>(progress) / static_cast<float>(target);
}

bool Reached(int64_t progress, int64_t target) {
    return progress >= target;
}

std::optional<std::string> Claim(DataBase::RoleData& role, const PlanTable::Success& row) {
    if (!Reached(Progress(role, row), row.Count)) return std::nullopt;
    // Marked before the attributes are recomputed, so that the recomputation finds the rung taken.
    role.AchievementTake[row.Id] = true;
    // Without a main fighter there is only the record to recompute.
    if (auto* fighter = Player::PlayerLinks::mainFighter) {
        fighter->FlashMainRoleAttribute(false);
    } else {
        role.GetRoleAttribute();
    }
    return kClaimedWord + row.AchieveName;
}

}  // namespace Pages::Achievements
