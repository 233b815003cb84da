#include <cstdint>

#include "core/config/config_manager.h"
#include "tools/saves/saves.h"

// "kungfu": a character some way into the game with books learned and insight points to spend on them, and a bag
// heavy with equipment to dismantle, some of it locked or worn.
namespace {

using PlanTable::ConfigManager;

constexpr int32_t kLevel = 30;
constexpr int32_t kStage = 5;
/// Learned beside the sect's own: fists, palms, a finger art, kicks, a staff and two secret manuals.
constexpr int32_t kBooks[] = {6, 8, 20, 105, 220, 418, 608, 616};
/// One skill a level short of the top, for the last strengthening.
constexpr int32_t kNearTopSkill = 20;
constexpr int32_t kNearTopLevel = 98;
/// The insight points, from the lowest grade to the highest, and how many of each.
constexpr struct {
    int32_t item;
    int32_t count;
} kInsight[] = {{1200, 120}, {1201, 40}, {1202, 12}, {1203, 3}, {1204, 6}};
/// Weapons, clothes and jewels, a few of each kind, enough for five rows of the dismantle grid.
constexpr int32_t kFirstWeapon = 796, kFirstCloth = 901, kFirstJewel = 1001;
constexpr int32_t kKinds = 11;
constexpr int32_t kEachKind = 2;
/// Every this many pieces one is locked, which keeps it out of the dismantle grid.
constexpr int32_t kLockEvery = 9;

const saves::Dresser kKungfu("kungfu", 0, [](DataBase::RoleData& role) {
    int64_t need = 0;
    for (int32_t level = 1; level < kLevel; ++level)
        need += ConfigManager::GetConfigById<PlanTable::LevelHP>(level)->upNeed;
    role.AddExp(need);
    for (int32_t stage = 1; stage < kStage; ++stage) role.NewEnterMap(stage);
    role.CurMap = kStage;

    for (const int32_t book : kBooks) role.AddSkill(book);
    int64_t toTop = 0;
    for (int32_t level = 1; level < kNearTopLevel; ++level) {
        toTop += ConfigManager::GetConfigById<PlanTable::SkillUpNeed>(level)->UpNeed;
    }
    role.AddSkillProgress(kNearTopSkill, toTop);

    for (const auto& [item, count] : kInsight) role.AddItemToPackage(item, count, false);
    int32_t made = 0;
    for (const int32_t first : {kFirstWeapon, kFirstCloth, kFirstJewel}) {
        for (int32_t kind = 0; kind < kKinds; ++kind) {
            for (int32_t copy = 0; copy < kEachKind; ++copy) {
                for (const auto& piece : DataBase::NewGameItem(first + kind, 1)) {
                    piece->Locked = ++made % kLockEvery == 0;
                    role.AddItemToPackage(ItemList{piece}, false);
                }
            }
        }
    }
});

}  // namespace

namespace {

// "blank": a character with nothing learned and nothing in the bag, for the panels' empty states.
const saves::Dresser kBlank("blank", 0, [](DataBase::RoleData& role) {
    role.PosSkillList.clear();
    role.RoleSkills.clear();
    role.Package.clear();
});

}  // namespace
