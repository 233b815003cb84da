#include <cstdint>

#include "core/config/config_manager.h"
#include "tools/saves/saves.h"

// The two characters that every prepared save starts from: one straight from the creation page, and one late in
// the game with everything that the later pages build on.
namespace {

using PlanTable::ConfigManager;

constexpr int32_t kLateLevel = 60;
constexpr int32_t kLateStage = 50;
constexpr int64_t kLateGold = 500'000'000;
constexpr int64_t kLateDiamond = 2'000'000;

const saves::Dresser kNew("new", 0, [](DataBase::RoleData& /*role*/) {});

}  // namespace

void saves::MakeLate(DataBase::RoleData& role) {
    int64_t need = 0;
    for (int32_t level = 1; level < kLateLevel; ++level) {
        need += ConfigManager::GetConfigById<PlanTable::LevelHP>(level)->upNeed;
    }
    role.AddExp(need);
    // Every stage before it cleared, and the battle on it.
    for (int32_t stage = 1; stage < kLateStage; ++stage) role.NewEnterMap(stage);
    role.CurMap = kLateStage;
    role.GoldCnt = kLateGold;
    role.DiamondCnt = kLateDiamond;
}

namespace {

const saves::Dresser kLate("late", 0, saves::MakeLate);

}  // namespace
