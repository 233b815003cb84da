#include <algorithm>
#include <cstdint>

#include "core/config/config_manager.h"
#include "tools/saves/saves.h"

// The late character as the sect hub's escort, achievements and exploration record find it: four known wagons on
// offer, nine escorts behind it, and the atlases of the stages it has cleared filled the further the earlier the
// stage.
namespace {

using PlanTable::ConfigManager;

/// 初级钱庄镖 (an hour, coins) first, then three of the higher grades.
constexpr int32_t kOffers[] = {11, 3, 10, 17};
constexpr int32_t kEscortsDone = 9;
constexpr int32_t kLastStage = 49;
constexpr int32_t kTiers = 10;
/// A tier fewer for every five stages further on.
constexpr int32_t kStagesPerTier = 5;

const saves::Dresser kEscort("late", 30, [](DataBase::RoleData& role) {
    role.BiaoCheDataList.clear();
    for (const int32_t id : kOffers) {
        role.BiaoCheDataList.push_back(std::make_shared<Data::BiaoCheData>(Data::BiaoCheData{.CnfId = id}));
    }
    role.CompleteAchievement(DataBase::RoleData::AchievenmentType::Yabiao, kEscortsDone);

    for (int32_t stage = 1; stage <= kLastStage; ++stage) {
        const auto* tiers = ConfigManager::mapCnfListDic.Find(stage);
        const int32_t monster = saves::BestAtlasMonster(stage);
        if (!tiers || tiers->empty() || monster == 0) continue;
        const int32_t reached = std::max(0, kTiers - (stage - 1) / kStagesPerTier);
        // Halfway from the last tier reached to the next.
        const int32_t from = reached > 0 ? (*tiers)[static_cast<size_t>(reached - 1)]->AtlasIntegral : 0;
        const int32_t to = reached < kTiers ? (*tiers)[static_cast<size_t>(reached)]->AtlasIntegral : from;
        const int32_t target = from + (to - from) / 2;
        while (role.MapRecordDic[stage] < target) role.AddMapPoint(monster);
    }
});

}  // namespace
