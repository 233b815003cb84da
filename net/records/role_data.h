#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/ordered_map.h"
#include "net/records/activities.h"
#include "net/records/buff.h"
#include "net/records/game_item.h"
#include "net/records/training.h"
#include "net/serializer/text.h"

namespace Data {

/// All that is kept of one player: the save on the device, the upload, and the character of a login reply.
/// Nested records are shared: whoever holds a bag entry changes the bag through it, and may keep it after its removal.
/// Any of them may be null in a record that was read from bytes, also within a map or list. A copy shares them too.
struct RoleData {
    int64_t RoleUid = 0;                ///< The account's id; 0 before any login.
    int32_t CurMap = 0;                 ///< The current stage.
    OrderedMap<int32_t, bool> PassMap;  ///< Stages whose boss is beaten.
    int32_t Level = 0;
    int64_t LastLianGongTimeSec = 0;                         ///< The last training tick, by the device's clock.
    Serializer::Text RoleName;                               ///< Empty while there is no character.
    int64_t CurExp = 0;                                      ///< Towards the next level.
    OrderedMap<int32_t, int32_t> MapRecordDic;               ///< Stage to atlas points.
    OrderedMap<int64_t, std::shared_ptr<GameItem>> Package;  ///< The bag, by Uid.
    int64_t GoldCnt = 0;
    int64_t DiamondCnt = 0;
    int32_t MenPaiId = 0;                                               ///< The sect; 0 for none.
    OrderedMap<int32_t, int32_t> PulseLevelMap;                         ///< Meridian point to level.
    OrderedMap<int32_t, int32_t> MapBossKill;                           ///< Monster, of any kind, to kills.
    OrderedMap<int32_t, int32_t> BuildingLevel;                         ///< Manor building type to level.
    OrderedMap<int32_t, int32_t> BuildingPeople;                        ///< Manor product to servants.
    std::shared_ptr<Data::AdFlashTimeData> AdFlashTimeData;             ///< Made on first use.
    OrderedMap<int32_t, std::shared_ptr<KongFuInfo>> KongFuLevel;       ///< By training exercise.
    std::shared_ptr<Data::KongFuData> KongFuData;                       ///< Made on first use.
    OrderedMap<int32_t, std::shared_ptr<GameSkill>> RoleSkills;         ///< By skill id.
    OrderedMap<int32_t, int32_t> PosSkillList;                          ///< Slot to skill id.
    OrderedMap<int32_t, int64_t> OnPosWeapon;                           ///< Slot to bag Uid; slot 1 is the main weapon.
    std::vector<std::string> LianDanGive;                               ///< Pills to collect, each "item id#count".
    int64_t LianDanTimeMillsEnds = 0;                                   ///< The end of the alchemy batch.
    int32_t LianDanLuLevel = 0;                                         ///< The furnace's level.
    std::vector<std::string> UsedActiveCode;                            ///< Only carried.
    std::shared_ptr<SignData> SignDayData;                              ///< Made on first use.
    OrderedMap<int32_t, int64_t> BuildProductTimeSec;                   ///< Manor product to its last production.
    OrderedMap<int32_t, std::shared_ptr<GameItem>> BoxEquipCollection;  ///< By PlanTable::EquipShow row.
    OrderedMap<std::string, int32_t> AchievementData;                   ///< Progress by key.
    OrderedMap<int32_t, bool> AchievementTake;                          ///< Achievements whose reward is taken.
    OrderedMap<int32_t, int32_t> MapMonKillCnt;                         ///< Stage to kills since its last elite.
    int64_t CostDiamond = 0;                                            ///< All ever gained, despite the name.
    int64_t CostGold = 0;                                               ///< All ever gained, despite the name.
    OrderedMap<std::string, std::shared_ptr<LotteryData>> RoleLotteryMap;  ///< By dig site.
    std::shared_ptr<Buff> DrugBuff;                                        ///< Null while no pill is active.
    int64_t OfflineTimeSec = 0;                                 ///< The last offline check, by the service's clock.
    int64_t BattleCnt = 0;                                      ///< Combat power, as last computed.
    std::vector<std::shared_ptr<BiaoCheData>> BiaoCheDataList;  ///< Escort offers.
    int64_t YaBiaoFlashTimeSec = 0;                             ///< Only carried.
    int32_t YaBiaoFlashTimes = 0;                               ///< Only carried.
    int32_t OnlineGapTime = 0;                                  ///< Seconds ever spent online.
    int32_t OfflineGapTime = 0;                                 ///< Seconds ever spent offline.
    std::vector<int64_t> UsedCode;                              ///< Gift codes redeemed.

    /// Wire order. Append only: every save depends on it.
    auto Fields() {
        return std::tie(RoleUid, CurMap, PassMap, Level, LastLianGongTimeSec, RoleName, CurExp, MapRecordDic, Package,
                        GoldCnt, DiamondCnt, MenPaiId, PulseLevelMap, MapBossKill, BuildingLevel, BuildingPeople,
                        AdFlashTimeData, KongFuLevel, KongFuData, RoleSkills, PosSkillList, OnPosWeapon, LianDanGive,
                        LianDanTimeMillsEnds, LianDanLuLevel, UsedActiveCode, SignDayData, BuildProductTimeSec,
                        BoxEquipCollection, AchievementData, AchievementTake, MapMonKillCnt, CostDiamond, CostGold,
                        RoleLotteryMap, DrugBuff, OfflineTimeSec, BattleCnt, BiaoCheDataList, YaBiaoFlashTimeSec,
                        YaBiaoFlashTimes, OnlineGapTime, OfflineGapTime, UsedCode);
    }
};

}  // namespace Data
