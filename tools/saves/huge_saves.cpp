#include <cstdint>
#include <limits>
#include <memory>

#include "core/config/config_manager.h"
#include "core/player/role_data.h"
#include "pages/create_role_rules.h"
#include "pages/manor/manor_rules.h"
#include "pages/meridians/meridian_rules.h"
#include "pages/training/training_rules.h"
#include "tools/saves/saves.h"

// "huge": the late character pushed to the top of all that a screen shows, for looking at every page with its widest
// texts: a name as long as the creation page takes, the last level and stage, gold and diamonds near the most a count
// holds, every kind of item in the bag (so the longest names of the tables come along), every piece strengthened to
// the top and the best of them worn, every skill learned at its top, the training, meridians and manor at theirs.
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

int64_t Sum(int32_t from, int32_t to, auto need) {
    int64_t sum = 0;
    for (int32_t step = from; step < to; ++step) sum += need(step);
    return sum;
}

void Top(DataBase::RoleData& role) {
    saves::MakeLate(role);
    role.RoleName = kLongestName;

    const auto& levels = ConfigManager::GetConfigList<PlanTable::LevelHP>();
    role.AddExp(Sum(role.Level, levels.back()->Id,
                    [](int32_t level) { return ConfigManager::GetConfigById<PlanTable::LevelHP>(level)->upNeed; }));
    const int32_t last_stage = ConfigManager::GetConfigList<PlanTable::GameMap>().back()->Id;
    for (int32_t stage = 1; stage < last_stage; ++stage) role.NewEnterMap(stage);
    role.CurMap = last_stage;
    role.GoldCnt = kHugeCount;
    role.DiamondCnt = kHugeCount;
    role.CostGold = kHugeCount;
    role.CostDiamond = kHugeCount;

    const int64_t strengthening = Sum(1, kTopStrengthening + 1, [](int32_t step) {
        return static_cast<int64_t>(ConfigManager::GetConfigById<PlanTable::WeaponUpNeed>(step)->UpNeed);
    });
    for (const PlanTable::Item* item : ConfigManager::GetConfigList<PlanTable::Item>()) {
        if (item->ItemType > static_cast<int32_t>(Data::ItemType::Jewel)) {
            role.AddItemToPackage(item->Id, kHugeStack, false);
            continue;
        }
        for (const auto& piece : DataBase::NewGameItem(item->Id, 1)) {
            role.AddItemToPackage(ItemList{piece}, false);
            role.AddWeaponExp(piece->Uid, strengthening);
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
            if (row->Levels == 1) Pages::Manor::Raise(role, row->Type);
        }
    }
    role.LianDanLuLevel = ConfigManager::GetConfigList<PlanTable::SynthesisLevel>().back()->Id;
}

const saves::Dresser kHuge("huge", 0, Top);

}  // namespace
