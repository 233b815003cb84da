#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "core/config/config_manager.h"
#include "core/player/role_data.h"
#include "pages/alchemy/drug_rules.h"
#include "pages/create_role_rules.h"
#include "pages/escort/escort_rules.h"
#include "pages/manor/manor_rules.h"
#include "pages/meridians/meridian_rules.h"
#include "pages/training/training_rules.h"
#include "tools/saves/saves.h"

// "huge": the late character pushed to the top of all that a screen shows, for looking at every page with its widest
// texts: a name as long as the creation page takes, the last level and stage, gold and diamonds near the most a count
// holds, every stage's atlas full, every kind of item in the bag (so the longest names of the tables come along),
// every piece strengthened to the top and the best of them worn, every skill learned at its top, the training,
// meridians and manor at theirs.
//
// "huge_due": the same character a step short of the top where a window only comes on the way there, and with work
// long done that it has not yet been paid for: the piece that its bag shows first a point short of the last
// strengthening, the farm and the furnace a level short of theirs, the dearest wagon of coins back from its road and a
// brew of the furnace's best pill long cooled, so that the pick, raise and upgrade windows and the rewards show the
// widest texts too.
namespace {

using PlanTable::ConfigManager;

/// Four of the widest characters: as long as a name may be.
constexpr const char* kLongestName = "龙骧鹰扬";
static_assert(Pages::CreateRole::kNameMax == 4, "the longest name follows the creation page's limit");
/// Near the most an int64 holds, with room left for what the game adds while it is looked at; all nines, so that
/// every digit is as wide as it can be.
constexpr int64_t kHugeCount = 8'999'999'999'999'999'999;
/// Of every stack in the bag.
constexpr int64_t kHugeStack = 8'999'999'999'999'999;
constexpr int32_t kTopStrengthening = 99;
constexpr int32_t kTopSkillLevel = 99;
/// The best of each place, as the late battle's swordsman wears them.
constexpr int32_t kWorn[] = {814, 916, 915, 1013, 1009};
constexpr int32_t kSlotted[] = {417, 419, 415, 416, 412};
/// Rounds of raising every building one level, more than any needs.
constexpr int kRaiseRounds = 40;

/// The building that the due save leaves a level short of its top.
constexpr int32_t kShortBuilding = 4;  // 农田
/// The wagons on offer in the due save; the first, 顶级钱庄镖, pays the most coins and has been on its road.
constexpr int32_t kDueOffers[] = {15, 20, 5, 25};
/// When the due save's wagon set out and its brew started: long enough ago that both are over at any present.
constexpr int64_t kLongAgoSec = 1'700'000'000;
constexpr int32_t kDueBatches = 5;

int64_t Sum(int32_t from, int32_t to, auto need) {
    int64_t sum = 0;
    for (int32_t step = from; step < to; ++step) sum += need(step);
    return sum;
}

int32_t TopLevel(int32_t building) {
    int32_t top = 0;
    for (const PlanTable::Build* row : ConfigManager::GetConfigList<PlanTable::Build>()) {
        if (row->Type == building) top = std::max(top, row->Levels);
    }
    return top;
}

/// The top of everything, or with `due` the save that stops short of it as told above.
void Top(DataBase::RoleData& role, bool due) {
    saves::MakeLate(role);
    role.RoleName = kLongestName;

    const auto& levels = ConfigManager::GetConfigList<PlanTable::LevelHP>();
    role.AddExp(Sum(role.Level, levels.back()->Id,
                    [](int32_t level) { return ConfigManager::GetConfigById<PlanTable::LevelHP>(level)->upNeed; }));
    const int32_t last_stage = ConfigManager::GetConfigList<PlanTable::GameMap>().back()->Id;
    for (int32_t stage = 1; stage < last_stage; ++stage) role.NewEnterMap(stage);
    role.CurMap = last_stage;
    // Every stage's atlas filled to its last tier by its boss, the monster worth the most points.
    for (int32_t stage = 1; stage <= last_stage; ++stage) {
        const auto* tiers = ConfigManager::mapCnfListDic.Find(stage);
        const int32_t boss = saves::BestAtlasMonster(stage);
        if (!tiers || tiers->empty() || boss == 0) continue;
        while (role.MapRecordDic[stage] < tiers->back()->AtlasIntegral) role.AddMapPoint(boss);
    }
    role.GoldCnt = kHugeCount;
    role.DiamondCnt = kHugeCount;
    role.CostGold = kHugeCount;
    role.CostDiamond = kHugeCount;

    const auto strengthen_need = [](int32_t step) {
        return static_cast<int64_t>(ConfigManager::GetConfigById<PlanTable::WeaponUpNeed>(step)->UpNeed);
    };
    const int64_t strengthening = Sum(1, kTopStrengthening + 1, strengthen_need);
    const auto is_piece = [](const PlanTable::Item* item) {
        return item->ItemType <= static_cast<int32_t>(Data::ItemType::Jewel);
    };
    const auto& items = ConfigManager::GetConfigList<PlanTable::Item>();
    // The bag shows the newest first: the last piece given is the first that the player sees.
    const int32_t short_piece = (*std::find_if(items.rbegin(), items.rend(), is_piece))->Id;
    for (const PlanTable::Item* item : items) {
        if (!is_piece(item)) {
            role.AddItemToPackage(item->Id, kHugeStack, false);
            continue;
        }
        for (const auto& piece : DataBase::NewGameItem(item->Id, 1)) {
            role.AddItemToPackage(ItemList{piece}, false);
            if (due && item->Id == short_piece) {
                // A point short of the top: the level below it, with all but one point of the last step. A piece
                // holds less than the whole way in one go, so it is given a step at a time.
                for (int32_t step = 1; step < kTopStrengthening; ++step)
                    role.AddWeaponExp(piece->Uid, strengthen_need(step));
                role.AddWeaponExp(piece->Uid, strengthen_need(kTopStrengthening) - 1);
            } else {
                role.AddWeaponExp(piece->Uid, strengthening);
            }
        }
    }
    int32_t slot = 1;
    for (const int32_t worn : kWorn) {
        if (const auto pieces = role.GetItemByItemId(worn); !pieces.empty()) role.SetEquipOnPos(slot++, pieces[0]->Uid);
    }

    const int64_t insight = Sum(1, kTopSkillLevel, [](int32_t step) {
        return static_cast<int64_t>(ConfigManager::GetConfigById<PlanTable::SkillUpNeed>(step)->UpNeed);
    });
    for (const PlanTable::Skill* skill : ConfigManager::GetConfigList<PlanTable::Skill>()) {
        role.AddSkill(skill->Id);
        role.AddSkillProgress(skill->Id, insight);
    }
    slot = 1;
    for (const int32_t skill : kSlotted) role.SetSkillOnPos(slot++, skill);

    for (const Pages::Training::Group& group : Pages::Training::Groups()) {
        for (const PlanTable::LianGong* kind : group.rows) Pages::Training::Unlock(role, *kind, group.rows);
    }
    for (const PlanTable::LianGong* kind : ConfigManager::GetConfigList<PlanTable::LianGong>()) {
        if (Data::KongFuInfo* info = Pages::Training::Info(role, kind->Id)) info->Level = Pages::Training::TopLevel();
    }
    // The journeys start their clock at their own present: a save that never ticked makes up nothing.
    role.LastLianGongTimeSec = 0;
    for (const PlanTable::Pulse* point : ConfigManager::GetConfigList<PlanTable::Pulse>()) {
        while (Pages::Meridians::AddPoint(role, *point)) {
        }
    }
    for (int round = 0; round < kRaiseRounds; ++round) {
        for (const PlanTable::Build* row : ConfigManager::GetConfigList<PlanTable::Build>()) {
            if (row->Levels != 1) continue;
            if (due && row->Type == kShortBuilding &&
                Pages::Manor::Level(role, row->Type) + 1 >= TopLevel(kShortBuilding)) {
                continue;
            }
            Pages::Manor::Raise(role, row->Type);
        }
    }
    const int32_t furnace = ConfigManager::GetConfigList<PlanTable::SynthesisLevel>().back()->Id;
    role.LianDanLuLevel = due ? furnace - 1 : furnace;
    if (!due) return;

    // Back on the first stage, whose few drops leave the windows and the brew's flight to the bag in plain sight.
    role.CurMap = 1;

    role.BiaoCheDataList.clear();
    for (const int32_t id : kDueOffers) {
        role.BiaoCheDataList.push_back(std::make_shared<Data::BiaoCheData>(Data::BiaoCheData{.CnfId = id}));
    }
    Pages::Escort::Start(role, role.BiaoCheDataList.front(), kLongAgoSec);
    Pages::Drug::StartBrew(role, *Pages::Drug::Listed(role.LianDanLuLevel).back(), kDueBatches, kLongAgoSec);
}

const saves::Dresser kHuge("huge", 0, [](DataBase::RoleData& role) { Top(role, false); });
const saves::Dresser kHugeDue("huge_due", 0, [](DataBase::RoleData& role) { Top(role, true); });

}  // namespace
