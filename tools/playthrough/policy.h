#pragma once

#include <cstdint>

#include "core/player/role_data.h"

// What a sensible player does between blows, each through the rules of the page that offers it. Nothing here writes
// the record itself: every change goes through a rule that the game's own pages call.
namespace playthrough::policy {

/// Reads the bag: learns unknown books and takes a pill when none is working.
void UseItems(DataBase::RoleData& role, int64_t nowMills);
/// Wears, on each position, whatever raises the combat power most, and dismantles the pieces that are worth less
/// than what is worn, keeping those the furnace asks for.
void WearBest(DataBase::RoleData& role);
/// Spends every strengthening metal that no manor building's next level asks for on the worn piece of the lowest
/// level.
void StrengthenEquipment(DataBase::RoleData& role);
/// Slots the learned skills of the most stars, and of those the ones that strike the most at once, and spends every
/// insight point on the slotted skill of the lowest level.
void TendSkills(DataBase::RoleData& role);
/// Unlocks what training it can afford, and trains the unlocked exercise of the lowest level, so that stars come
/// evenly.
void TendTraining(DataBase::RoleData& role, int64_t nowSec);
/// Spends every meridian point, a point at a time, on the first point of each group that takes one.
void TendMeridians(DataBase::RoleData& role);
/// Collects the manor's production, raises the lowest buildings it can afford, and spreads the free servants over
/// the products.
void TendManor(DataBase::RoleData& role, int64_t nowSec);
/// Collects a brew that is done, raises the furnace when it can, and starts the best recipe it can cover.
void TendAlchemy(DataBase::RoleData& role, int64_t nowSec);
/// Moves to the furthest stage the rules open; true when it moved.
bool ChooseStage(DataBase::RoleData& role);

/// All of the above, in that order.
void Tend(DataBase::RoleData& role, int64_t nowSec);

}  // namespace playthrough::policy
