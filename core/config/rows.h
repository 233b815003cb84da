#pragma once

#include "core/config/catalogue_rows.h"
#include "core/config/economy_rows.h"
#include "core/config/training_rows.h"

namespace PlanTable {

template <typename... Rows>
struct RowClasses {};

/// Every row class, in the order in which the tables are built.
using AllRowClasses =
    RowClasses<MenPai, Sign, Sevenday, Global, Shop, GameMap, LianGong, SkillUpNeed, Escort, Lottery, WeaponUpNeed,
               Synthesis, Skill, EquipSuper, SynthesisLevel, Build, EquipShow, Buff, Success, LevelHP, Practice,
               Monster, ServantLv, Item, Create, Servant, Practicevalue, Pulse, TujianShow>;

}  // namespace PlanTable
