#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/config/rows.h"
#include "foundation/ordered_map.h"
#include "net/records/role_data.h"

namespace battle {

/// A skill as a fighter uses it. A running cast keeps its own reference, so a rebuilt list does not pull the skill
/// from under it.
struct BattleSkill {
    /// The main fighter's are the records of the player's learnt skills; others are made for the fight, a weapon's
    /// at level 0 and a monster's at level 1.
    std::shared_ptr<Data::GameSkill> skill;
    const PlanTable::Skill* skillCnf = nullptr;
    /// 0 for never, so every skill is ready at first.
    int64_t lastCastTimeMills = 0;
    int32_t weight = 0;

    int32_t Level() const { return skill ? skill->Level : 0; }
};

using SkillList = std::vector<std::shared_ptr<BattleSkill>>;

/// What the worn weapon gives to skills, by skill id: a per-level damage bonus, and extra targets.
struct WeaponBonus {
    OrderedMap<int32_t, int32_t> strengthSkillString;
    OrderedMap<int32_t, int32_t> weaponDmgString;
};

/// The weight a skill gains in slots 1 to 4: 500, 400, 300, 200; nothing elsewhere.
int32_t SlotBonus(int32_t slot);

/// The main fighter's skills from the player's slots and worn weapon, lightest first. The normal attack takes the
/// weight that the other skills leave of 10000, without their slot bonuses.
SkillList MainSkillList(const Data::RoleData& record, WeaponBonus& weapon);

/// A monster's skills from its row's "108#118#412" cell, each at level 1.
SkillList MonsterSkillList(std::string_view skill_list);

/// Lightest first; equal weights keep their order.
void SortSkill(SkillList& list);

/// Whether the skill may be drawn at `now`: its cool-down has passed and it is no secret book.
bool IsReady(const BattleSkill& skill, int64_t now);

/// Walks the ready skills, lightest first, and draws the first whose running sum of weights exceeds `draw` (from 0 to
/// 9999). Null when no skill is ready or the draw falls beyond their weights: the turn passes.
std::shared_ptr<BattleSkill> DrawSkill(const SkillList& list, int64_t now, int32_t draw);

}  // namespace battle
