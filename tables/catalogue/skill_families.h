#pragma once

#include <cstdint>

namespace PlanTable {

/// The seven families of skills that are learned from books. A skill and its book share their id.
enum SkillFamily { kFists, kFingers, kKicks, kLightness, kArms, kInnerArts, kManuals, kSkillFamilyCount };

constexpr int kSkillsPerFamily = 16;

/// The id of the skill at `position` (from 0) of a family, weakest first. Outside the fists, the id that ends in 20
/// stands at position 5.
constexpr int32_t FamilyMember(int family, int position) {
    const int32_t first = 100 * family + 5;
    if (family == kFists || position < 5) return first + position;
    return position == 5 ? first + 15 : first + position - 1;
}

}  // namespace PlanTable
