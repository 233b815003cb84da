#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/config/config_manager.h"
#include "tools/saves/saves.h"

// Characters for battles in the middle and late in the game, armed as a player who has come that far would be, so
// that their fights are real fights: `mid` on stage 25, `late_armed` on stage 55, and `stage_N` on stages spread over
// the game, whose fields each look like their own place. All are swordsmen of the sword sect, as every prepared save
// is.
namespace {

using PlanTable::ConfigManager;

struct Piece {
    int32_t item = 0;
    /// Strengthening levels to reach.
    int32_t level = 0;
};

struct Loadout {
    int32_t level = 0;
    int32_t stage = 0;
    /// Slots 1 to 5; the first is the weapon.
    std::vector<Piece> worn;
    /// Slots 1 to 5, in order.
    std::vector<int32_t> skills;
    int32_t skill_level = 0;
    /// Of every training exercise.
    int32_t training = 0;
};

int64_t ExpToLevel(int32_t from, int32_t to) {
    int64_t need = 0;
    for (int32_t level = from; level < to; ++level) {
        need += ConfigManager::GetConfigById<PlanTable::LevelHP>(level)->upNeed;
    }
    return need;
}

int64_t StrengtheningTo(int32_t level) {
    int64_t need = 0;
    for (int32_t step = 1; step <= level; ++step)
        need += ConfigManager::GetConfigById<PlanTable::WeaponUpNeed>(step)->UpNeed;
    return need;
}

int64_t SkillExpTo(int32_t level) {
    int64_t need = 0;
    for (int32_t step = 1; step < level; ++step)
        need += ConfigManager::GetConfigById<PlanTable::SkillUpNeed>(step)->UpNeed;
    return need;
}

void Arm(DataBase::RoleData& role, const Loadout& loadout) {
    role.AddExp(ExpToLevel(role.Level, loadout.level));
    for (int32_t stage = 1; stage < loadout.stage; ++stage) role.NewEnterMap(stage);
    role.CurMap = loadout.stage;

    int32_t slot = 1;
    for (const Piece& piece : loadout.worn) {
        role.AddItemToPackage(piece.item, 1, false);
        const auto pieces = role.GetItemByItemId(piece.item);
        if (pieces.empty()) continue;
        role.AddWeaponExp(pieces.front()->Uid, StrengtheningTo(piece.level));
        role.SetEquipOnPos(slot++, pieces.front()->Uid);
    }
    // The training page keeps no rule for a level reached at once, so the levels are set as its exercises leave them.
    for (const PlanTable::LianGong* exercise : ConfigManager::GetConfigList<PlanTable::LianGong>()) {
        role.KongFuLevel[exercise->Id] =
            std::make_shared<Data::KongFuInfo>(Data::KongFuInfo{.CnfId = exercise->Id, .Level = loadout.training});
    }
    // The sect's first skills give way to those of a seasoned swordsman.
    for (slot = 1; slot <= static_cast<int32_t>(loadout.skills.size()); ++slot) {
        const int32_t skill = loadout.skills[static_cast<size_t>(slot) - 1];
        role.AddSkill(skill);
        role.AddSkillProgress(skill, SkillExpTo(loadout.skill_level));
        role.SetSkillOnPos(slot, skill);
    }
}

// 玄真剑 with 全真剑法 as its weapon skill, a helmet and a coat, a cauldron that heals and a ring of health.
Loadout Middle(int32_t stage) {
    return {.level = 55,
            .stage = stage,
            .worn = {{810, 40}, {912, 40}, {910, 40}, {1013, 40}, {1012, 40}},
            .skills = {406, 415, 416, 420, 405},
            .skill_level = 60,
            .training = 20};
}

// 紫青双剑 with 万剑归宗, the best armour, the healing cauldron and the bell, and both twelve-target sword skills.
Loadout Late(int32_t stage) {
    return {.level = 85,
            .stage = stage,
            .worn = {{814, 99}, {916, 99}, {915, 99}, {1013, 99}, {1009, 99}},
            .skills = {417, 419, 415, 416, 412},
            .skill_level = 99,
            .training = 60};
}

const saves::Dresser kMid("mid", 0, [](DataBase::RoleData& role) { Arm(role, Middle(25)); });
const saves::Dresser kLateArmed("late_armed", 0, [](DataBase::RoleData& role) { Arm(role, Late(55)); });

/// From the middle of the game on, the late swordsman.
constexpr int32_t kLateFrom = 30;
constexpr std::array kSpreadStages{1, 4, 7, 10, 15, 19, 23, 27, 30, 36, 41, 46, 50, 54, 58, 60};

const std::vector<saves::Dresser> kOnStages = [] {
    std::vector<saves::Dresser> made;
    made.reserve(kSpreadStages.size());
    for (const int32_t stage : kSpreadStages) {
        made.emplace_back("stage_" + std::to_string(stage), 0, [stage](DataBase::RoleData& role) {
            Arm(role, stage < kLateFrom ? Middle(stage) : Late(stage));
        });
    }
    return made;
}();

// Level 30 and still on the first stage, in what the sect gave it: the battle that a player leaves open early on.
// "starred_bag" is the same fighter, whose bag another dresser fills.
void FirstStage(DataBase::RoleData& role) {
    Arm(role, {.level = 30, .stage = 1});
}
const saves::Dresser kFirstStage("first_stage", 0, FirstStage);
const saves::Dresser kStarredBagFighter("starred_bag", 0, FirstStage);

}  // namespace
