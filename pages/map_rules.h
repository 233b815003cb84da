#pragma once

#include <optional>
#include <string>

#include "core/config/catalogue_rows.h"
#include "core/player/role_data.h"

// The rules of moving between stages, apart from the map that offers them.
namespace Pages::Map {

inline constexpr const char* kPreviousNotCleared = "前一关地图未通关";
inline constexpr const char* kLevelTooLow = "等级不足{}无法进入";
inline constexpr const char* kConfirmMove = "确定更换地图";

/// How a stage stands for the character, in the order the map tests them.
enum class StageState { Current, Cleared, Open, Locked };

StageState StateOf(const DataBase::RoleData& role, const PlanTable::GameMap& stage);

/// The stage's name without the blanks and ideographic spaces around it.
std::string ShownName(const std::string& name);

/// Why the character may not move to the stage; empty when it may. The current stage is no refusal: the map
/// simply ignores a tap on it.
std::optional<std::string> CheckTravel(const DataBase::RoleData& role, const PlanTable::GameMap& stage);

/// Makes the stage the current one and hands it to the battle, when there is one.
void Travel(DataBase::RoleData& role, const PlanTable::GameMap& stage);

}  // namespace Pages::Map
