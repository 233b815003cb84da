#pragma once

#include <cstdint>
#include <tuple>

namespace Data {

/// A learned skill.
struct GameSkill {
    int32_t SkillId = 0;  ///< A PlanTable::Skill row.
    int32_t Level = 0;    ///< From 1.
    int64_t Exp = 0;      ///< Towards the next level.

    auto Fields() { return std::tie(SkillId, Level, Exp); }
};

/// What the player is training.
struct KongFuData {
    int32_t CurSelectLianGong = 0;  ///< A PlanTable::LianGong row; 0 for none.
    int64_t LastLianGongSec = 0;    ///< Only carried.

    auto Fields() { return std::tie(CurSelectLianGong, LastLianGongSec); }
};

/// How far one training exercise has come.
struct KongFuInfo {
    int32_t CnfId = 0;  ///< A PlanTable::LianGong row.
    int32_t Level = 0;  ///< A PlanTable::Practice row.
    int32_t Exp = 0;

    auto Fields() { return std::tie(CnfId, Level, Exp); }
};

}  // namespace Data
