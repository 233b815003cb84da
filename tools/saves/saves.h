#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/player/role_data.h"

/// Prepared saves for the journeys: each is a character made as the creation page makes one, then dressed by the
/// dressers registered under its name, in the order of their ranks.
namespace saves {

using Dress = std::function<void(DataBase::RoleData&)>;

/// Registers itself: define one at namespace scope, in the source of the pages whose state it prepares.
///
///     const saves::Dresser kManor("late", 50, [](DataBase::RoleData& role) { role.BuildingLevel[1] = 20; });
struct Dresser {
    Dresser(std::string save, int rank, Dress dress);
};

/// Runs the dressers of `save` on `role`; false when none is registered under that name.
bool DressUp(const std::string& save, DataBase::RoleData& role);

/// The late character alone, as no other dresser has made it: level 60 on stage 50, every stage before it cleared,
/// with much gold and diamonds. For a save whose journey must not move with what the late save is given.
void MakeLate(DataBase::RoleData& role);

/// The monster of the stage's atlas that gives the most points; 0 when the stage has none.
int32_t BestAtlasMonster(int32_t stage);

/// The names of the saves, in order.
std::vector<std::string> Names();

}  // namespace saves
