#include "pages/map_rules.h"

#include <fmt/format.h>
#include <string_view>

#include "core/battle/battle_manager.h"

namespace Pages::Map {

StageState StateOf(const DataBase::RoleData& role, const PlanTable::GameMap& stage) {
    if (stage.Id == role.CurMap) return StageState::Current;
    if (role.CheckMapPass(stage.Id)) return StageState::Cleared;
    if (stage.Id != 1 && role.CheckMapPass(stage.Id - 1)) return StageState::Open;
    return StageState::Locked;
}

std::string ShownName(const std::string& name) {
    constexpr std::string_view kIdeographicSpace = "\u3000";
    constexpr std::string_view kBlanks = " \t\r\n";
    std::string_view view = name;
    for (size_t before = 0; before != view.size();) {
        before = view.size();
        while (!view.empty() && kBlanks.find(view.front()) != std::string_view::npos) view.remove_prefix(1);
        while (!view.empty() && kBlanks.find(view.back()) != std::string_view::npos) view.remove_suffix(1);
        if (view.starts_with(kIdeographicSpace)) view.remove_prefix(kIdeographicSpace.size());
        if (view.ends_with(kIdeographicSpace)) view.remove_suffix(kIdeographicSpace.size());
    }
    return std::string(view);
}

std::optional<std::string> CheckTravel(const DataBase::RoleData& role, const PlanTable::GameMap& stage) {
    if (stage.Id != 1 && !role.CheckMapPass(stage.Id - 1)) return kPreviousNotCleared;
    if (role.Level < stage.levelneed) return fmt::format(fmt::runtime(kLevelTooLow), stage.levelneed);
    return std::nullopt;
}

void Travel(DataBase::RoleData& role, const PlanTable::GameMap& stage) {
    role.CurMap = stage.Id;
    if (auto* battle = battle::BattleManager::GetInstance()) battle->ChangeMap(stage);
}

}  // namespace Pages::Map
