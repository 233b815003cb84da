/*
 * Builds the weighted skill lists from which a fighter draws its next attack. The main fighter's
 * list comes from the slots, learnt skills and worn weapon of the record, a monster's from the id
 * cell of its row. Both give the normal attack the weight left over and sort the list lightest
 * first, the order in which DrawSkill adds up the weights.
 */
#include "core/battle/skill_list.h"

#include <algorithm>

#include "core/battle/battle_kinds.h"
#include "core/config/cell.h"
#include "core/config/config_manager.h"

namespace battle {
namespace {

constexpr int32_t kWeaponSlot = 1;
constexpr int32_t kFirstBonusSlot = 1;
constexpr int32_t kLastBonusSlot = 4;
constexpr int32_t kBonusBase = 600;
constexpr int32_t kBonusStep = 100;

std::shared_ptr<BattleSkill> MakeSkill(std::shared_ptr<Data::GameSkill> record, const PlanTable::Skill* row,
                                       int32_t weight) {
    auto skill = std::make_shared<BattleSkill>();
    skill->skill = std::move(record);
    skill->skillCnf = row;
    skill->weight = weight;
    return skill;
}

std::shared_ptr<Data::GameSkill> FreshRecord(int32_t id, int32_t level) {
    auto record = std::make_shared<Data::GameSkill>();
    record->SkillId = id;
    record->Level = level;
    return record;
}

bool IsNormalAttack(const PlanTable::Skill& row) {
    return row.SkillType == rules::kNormalAttack;
}

/// Reads "skill id#value" cells; later cells win.
void ReadSkillCells(const PlanTable::TextList& cells, OrderedMap<int32_t, int32_t>& into) {
    for (const std::string& text : cells) {
        const PlanTable::Cell cell(text);
        // A cell such as "118#20" maps 118 to 20; one with fewer than two parts is skipped.
        if (cell.size() >= 2) into[cell.Int(0)] = cell.Int(1);
    }
}

}  // namespace

int32_t SlotBonus(int32_t slot) {
    return slot >= kFirstBonusSlot && slot <= kLastBonusSlot ? kBonusBase - kBonusStep * slot : 0;
}

SkillList MainSkillList(const Data::RoleData& record, WeaponBonus& weapon) {
    SkillList list;
    int32_t others = 0;
    std::shared_ptr<BattleSkill> normal;
    for (const auto& [slot, id] : record.PosSkillList) {
        const auto* learnt = record.RoleSkills.Find(id);
        const auto* row = PlanTable::ConfigManager::GetConfigById<PlanTable::Skill>(id);
        if (!learnt || !*learnt || !row) continue;
        auto skill = MakeSkill(*learnt, row, row->Weight + SlotBonus(slot));
        list.push_back(skill);
        if (IsNormalAttack(*row)) {
            normal = skill;
        } else {
            // The slot bonus is left out here. Weights of 1500 in slot 1 and 1000 in slot 2 leave
            // 7500 for the normal attack, while the sorted list holds 1400, 2000 and 7500.
            others += row->Weight;
        }
    }

    // Cleared even when no weapon is worn, or the bonuses of one taken off would stay.
    weapon = {};
    // The slot gives the key of a piece in the package, and the piece gives the id of its item
    // row; a break in this chain means no weapon bonus.
    const int64_t* worn = record.OnPosWeapon.Find(kWeaponSlot);
    const auto* piece = worn ? record.Package.Find(*worn) : nullptr;
    if (piece && *piece) {
        const int32_t item_id = (*piece)->ItemId;
        if (const auto* item = PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(item_id)) {
            ReadSkillCells(item->Strengskill, weapon.strengthSkillString);
            ReadSkillCells(item->DmgCnt, weapon.weaponDmgString);
            if (const auto* row = PlanTable::ConfigManager::GetConfigById<PlanTable::Skill>(item->SkillEffect)) {
                if (IsNormalAttack(*row)) {
                    // The weapon's own strike replaces the normal attack.
                    if (normal) std::erase(list, normal);
                    list.push_back(MakeSkill(FreshRecord(item_id, 0), row, rules::kWeightTotal - others));
                    SortSkill(list);
                    return list;
                }
                list.push_back(MakeSkill(FreshRecord(item_id, 0), row, row->Weight));
            }
        }
    }

    if (normal) {
        normal->weight = rules::kWeightTotal - others;
    } else {
        // With no normal attack in a slot, the first learnt one is taken.
        for (const auto& [id, learnt] : record.RoleSkills) {
            const auto* row = learnt ? PlanTable::ConfigManager::GetConfigById<PlanTable::Skill>(id) : nullptr;
            if (row && IsNormalAttack(*row)) {
                list.push_back(MakeSkill(learnt, row, rules::kWeightTotal - others));
                break;
            }
        }
    }
    SortSkill(list);
    return list;
}

// Ids of 0 or without a row are skipped. Without a normal attack nothing fills up the total, so a
// draw past the sum passes the turn.
SkillList MonsterSkillList(std::string_view skill_list) {
    SkillList list;
    if (skill_list.empty()) return list;
    int32_t others = 0;
    std::shared_ptr<BattleSkill> normal;
    const PlanTable::Cell cell(skill_list);
    for (size_t i = 0; i < cell.size(); ++i) {
        const int32_t id = cell.Int(i);
        const auto* row = id != 0 ? PlanTable::ConfigManager::GetConfigById<PlanTable::Skill>(id) : nullptr;
        if (!row) continue;
        auto skill = MakeSkill(FreshRecord(id, 1), row, row->Weight);
        list.push_back(skill);
        if (IsNormalAttack(*row)) {
            normal = skill;
        } else {
            others += row->Weight;
        }
    }
    if (normal) normal->weight = rules::kWeightTotal - others;
    SortSkill(list);
    return list;
}

// DrawSkill relies on this order, so it must run after the last weight is set.
void SortSkill(SkillList& list) {
    std::ranges::stable_sort(list, {}, [](const std::shared_ptr<BattleSkill>& skill) { return skill->weight; });
}

// A skill without a row is always ready. A cool-down of 3000 after a cast at 10000 ends at 13000.
bool IsReady(const BattleSkill& skill, int64_t now) {
    if (!skill.skillCnf) return true;
    if (skill.skillCnf->SkillType == rules::kSecretBook) return false;
    return skill.lastCastTimeMills == 0 || now - skill.lastCastTimeMills >= skill.skillCnf->SkillCd;
}

// With weights 1400, 2000 and 7500, draws 0 to 1399 take the first, 1400 to 3399 the second and
// the rest the third. A skill cooling down is left out of the sum: without the first, 2000 to 9499
// take the third and 9500 upward nothing.
std::shared_ptr<BattleSkill> DrawSkill(const SkillList& list, int64_t now, int32_t draw) {
    int64_t sum = 0;
    for (const auto& skill : list) {
        if (!IsReady(*skill, now)) continue;
        sum += skill->weight;
        if (draw < sum) return skill;
    }
    return nullptr;
}

}  // namespace battle
