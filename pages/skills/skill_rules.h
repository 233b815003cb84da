#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/catalogue_rows.h"
#include "core/player/role_data.h"
#include "net/records/attribute.h"

// The rules of the kung-fu panel, apart from the panel: which skills it lists, what their details say, the five places
// of the skills that fight, and strengthening with insight points. Every action finds the skill and the material
// afresh, so a choice left over from an earlier state does nothing.
namespace Pages::Skills {

/// Places 1 to this hold the skills that fight.
inline constexpr int32_t kPositions = 5;
/// The strengthening materials: the insight points.
inline constexpr int32_t kInsightTypeTeam = 3;

inline constexpr const char* kNoSkillChosen = "当前还未选择技能";
inline constexpr const char* kNoSkillToStrengthen = "未选择强化技能";
inline constexpr const char* kTopLevelText = "已强化至顶级";
inline constexpr const char* kPickTitle = "请选择投入材料\n投入将全部投入";
inline constexpr const char* kEmptyPosition = "点击\n上阵";
inline constexpr const char* kEmptyPositionColor = "#A1A1A1";

using SkillList = std::vector<std::shared_ptr<Data::GameSkill>>;

/// The learned skills that the panel lists: highest id first, leaving out the normal attacks and skills the tables
/// lack.
SkillList ListedSkills(const DataBase::RoleData& role);

/// "Lv.{level}".
std::string LevelText(int32_t level);
/// The name and level of the details: "{name}  Lv.{level}".
std::string NameText(const PlanTable::Skill& cnf, const Data::GameSkill& skill);
/// The experience that the skill's level needs to reach the next; 0 when the tables lack the level.
int64_t UpNeed(const Data::GameSkill& skill);
/// The share of the level done, 0 to 1.
float ProgressFill(const Data::GameSkill& skill);
/// "{exp}/{need}".
std::string ProgressText(const Data::GameSkill& skill);
/// True at the last level the tables have, where strengthening stops.
bool IsTopLevel(const Data::GameSkill& skill);

/// The damage of each kind the skill deals, one coloured line each, against the player's attribute total.
std::string DamageLines(const PlanTable::Skill& cnf, const Data::GameSkill& skill, const Data::Attribute& total);
/// The details' body: cool-down, release weight, description, then the passive attributes of a secret manual or the
/// damage lines of any other skill.
std::string AttributeText(const PlanTable::Skill& cnf, const Data::GameSkill& skill, const Data::Attribute& total);

/// What a tap on a place did.
enum class Slotting { TakenOff, PutOn };
/// Takes `skillId` off place `pos` when it holds it there, else puts it there, out of any other place and in place of
/// what the place held. None, changing nothing, for a skill not learned or a place out of 1 to kPositions.
std::optional<Slotting> TapPosition(DataBase::RoleData& role, int32_t pos, int32_t skillId);

/// The bag's stacks of insight points, in the bag's order.
ItemList Materials(const DataBase::RoleData& role);
/// The experience a whole stack gives: its count times its item's price, in 64 bits and stopping at their end.
int64_t MaterialProgress(const Data::GameItem& stack);
/// Why the skill takes no material now: a text to show, or an empty text when it is not learned (nothing is shown).
/// None when it may be strengthened.
std::optional<std::string> CheckStrengthen(const DataBase::RoleData& role, int32_t skillId);
/// Spends the whole stack `uid` of insight points `itemId` on the skill and returns the experience it gave. None,
/// changing nothing, when the rules refuse or the stack has gone.
std::optional<int64_t> Strengthen(DataBase::RoleData& role, int32_t skillId, int64_t uid, int32_t itemId);

}  // namespace Pages::Skills
