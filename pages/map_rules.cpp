/*
 * Decides how a stage stands for the character and whether a move there is allowed, and carries
 * the move out. Clearing the stage numbered one lower is what opens a stage.
 */
#include "pages/map_rules.h"

#include <fmt/format.h>
#include <string_view>

#include "core/battle/battle_manager.h"
#include "foundation/text/characters.h"

namespace Pages::Map {

StageState StateOf(const DataBase::RoleData& role, const PlanTable::GameMap& stage) {
    // Tested first, so the current stage shows as current even when it is already cleared.
    if (stage.Id == role.CurMap) return StageState::Current;
    if (role.CheckMapPass(stage.Id)) return StageState::Cleared;
    if (stage.Id != 1 && role.CheckMapPass(stage.Id - 1)) return StageState::Open;
    return StageState::Locked;
}

std::string ShownName(const std::string& name) {
    return std::string(UtilsExtend::TrimSpace(name));
}

std::optional<std::string> CheckTravel(const DataBase::RoleData& role, const PlanTable::GameMap& stage) {
    // The previous stage is tested before the level, so a character short of both is told of the
    // stage.
    if (stage.Id != 1 && !role.CheckMapPass(stage.Id - 1)) return kPreviousNotCleared;
    if (role.Level < stage.levelneed) return fmt::format(fmt::runtime(kLevelTooLow), stage.levelneed);
    return std::nullopt;
}

void Travel(DataBase::RoleData& role, const PlanTable::GameMap& stage) {
    // Nothing is checked here; callers ask CheckTravel first.
    role.CurMap = stage.Id;
    if (auto* battle = battle::BattleManager::GetInstance()) battle->ChangeMap(stage);
}

}  // namespace Pages::Map
