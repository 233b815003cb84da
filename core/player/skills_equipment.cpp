/*
 * Keeps the role's skills, worn equipment and strengthening, with level costs read from the
 * configuration tables. Positions hold references only: PosSkillList maps a position to a skill
 * id, OnPosWeapon a slot to the uid of a piece in Package. The four methods that fill or empty a
 * position change their map first and then refresh the fighter. Experience is banked on the skill
 * or piece and spent level by level, and dismantling pays part of a piece's level costs back as an
 * item.
 */
#include "core/config/config_manager.h"
#include "core/player/player_links.h"
#include "core/player/role_data.h"
#include "foundation/saturating.h"

using PlanTable::ConfigManager;
using Player::PlayerLinks;

namespace {

/// The family of which only one piece can be worn.
constexpr int32_t kUniqueTypeTeam = 6;
/// The refund is this fraction of the strengthening experience.
constexpr int64_t kRefundDivisor = 10;

void RefreshMainFighter(DataBase::RoleData& role) {
    if (PlayerLinks::mainFighter) return PlayerLinks::mainFighter->FlashMainRoleAttribute(false);
    // With no fighter on the field, as while it lies dead, the totals and the combat power shown follow all the same.
    role.GetRoleAttribute();
}

/// Removes the first slot that holds `value`.
template <typename Map, typename Value>
void EraseFirstHolding(Map& slots, const Value& value) {
    // Leaves right after the erase, so the erased iterator is not advanced. Without a match the
    // map stays as it was.
    for (auto slot = slots.begin(); slot != slots.end(); ++slot) {
        if (slot->second == value) {
            slots.erase(slot);
            return;
        }
    }
}

}  // namespace

// An id without a configuration row is ignored, and a skill already learned keeps its level and
// experience.
void DataBase::RoleData::AddSkill(int32_t skillId) {
    if (!ConfigManager::GetConfigById<PlanTable::Skill>(skillId)) return;
    // A reference into the map: the lookup creates an empty entry for a new id, and the assignment
    // below fills it in place.
    auto& skill = RoleSkills[skillId];
    if (skill) return;
    skill = std::make_shared<Data::GameSkill>();
    skill->SkillId = skillId;
    skill->Level = 1;
}

bool DataBase::RoleData::CheckHaveSkill(int32_t skill) const {
    const auto* found = RoleSkills.Find(skill);
    // An entry with a null pointer counts as not learned.
    return found && *found;
}

// The row of the present level holds the cost of leaving it. With costs of 100 at level 1 and 150
// at level 2, a fresh skill given 270 reaches level 3 with 20 left, if level 3 has a row that
// costs more than that. A skill not learned gains nothing.
void DataBase::RoleData::AddSkillProgress(int32_t skillId, int64_t progress) {
    const auto* found = RoleSkills.Find(skillId);
    if (!found || !*found) return;
    Data::GameSkill& skill = **found;
    skill.Exp = SaturatingAdd(skill.Exp, progress);
    const auto* need = ConfigManager::GetConfigById<PlanTable::SkillUpNeed>(skill.Level);
    // A step that costs nothing would never end.
    while (need && need->UpNeed > 0 && skill.Exp >= need->UpNeed) {
        skill.Exp -= need->UpNeed;
        need = ConfigManager::GetConfigById<PlanTable::SkillUpNeed>(skill.Level + 1);
        if (!need) break;
        ++skill.Level;
    }
}

void DataBase::RoleData::SetSkillOnPos(int32_t posIndex, int32_t skillId) {
    // Frees the skill's former position first, so that moving it does not leave it in two.
    // Whatever held the target position is replaced.
    EraseFirstHolding(PosSkillList, skillId);
    PosSkillList[posIndex] = skillId;
    RefreshMainFighter(*this);
}

void DataBase::RoleData::RemoveSkillOnPos(int32_t index) {
    PosSkillList.erase(index);
    RefreshMainFighter(*this);
}

// Compares the candidate with the pieces in all slots, not just the target one. SetEquipOnPos does
// not run this check itself.
bool DataBase::RoleData::CheckCanSetEquipPos(int32_t itemId, Data::ItemType /*tp*/) const {
    const auto* candidate = ConfigManager::GetConfigById<PlanTable::Item>(itemId);
    for (const auto& [slot, uid] : OnPosWeapon) {
        const auto* worn = Package.Find(uid);
        // A slot whose uid has no piece in the package blocks nothing.
        if (!worn || !*worn) continue;
        if ((*worn)->ItemId == itemId) return false;
        const auto* row = ConfigManager::GetConfigById<PlanTable::Item>((*worn)->ItemId);
        if (row && candidate && row->TypeTeam == kUniqueTypeTeam && candidate->TypeTeam == kUniqueTypeTeam) {
            return false;
        }
    }
    return true;
}

void DataBase::RoleData::SetEquipOnPos(int32_t pos, int64_t uid) {
    // Moves the piece if another slot holds it. The piece itself stays in Package; only its uid is
    // recorded here.
    EraseFirstHolding(OnPosWeapon, uid);
    OnPosWeapon[pos] = uid;
    RefreshMainFighter(*this);
}

void DataBase::RoleData::RemoveEquipOnPos(int32_t index) {
    OnPosWeapon.erase(index);
    RefreshMainFighter(*this);
}

void DataBase::RoleData::AddWeaponExp(int64_t uid, int64_t exp) {
    const auto* found = Package.Find(uid);
    if (!found || !*found) return;
    Data::GameItem& piece = **found;
    // Unlike the skill table, the row of the level to be reached holds the cost. With no such row
    // the piece is at its top level, and the experience is dropped rather than banked.
    const auto* next = ConfigManager::GetConfigById<PlanTable::WeaponUpNeed>(piece.StrengthLevel + 1);
    if (!next) return;
    // Added in 64 bits and then clamped to 32, so a huge gain cannot wrap to a negative value.
    piece.CurExp = SaturatingCast<int32_t>(SaturatingAdd<int64_t>(piece.CurExp, exp));
    while (next && next->UpNeed > 0 && piece.CurExp >= next->UpNeed) {
        piece.CurExp -= next->UpNeed;
        ++piece.StrengthLevel;
        next = ConfigManager::GetConfigById<PlanTable::WeaponUpNeed>(piece.StrengthLevel + 1);
    }
}

// Adds up the costs of levels 1 to StrengthLevel; unspent CurExp does not count. Levels that cost
// 100 and 200 give 300 spent and a refund of 30, while 9 spent gives none.
ItemList DataBase::RoleData::TakePartItem(const Data::GameItem& item) {
    int64_t spent = 0;
    for (int32_t level = 1; level <= item.StrengthLevel; ++level) {
        if (const auto* row = ConfigManager::GetConfigById<PlanTable::WeaponUpNeed>(level)) {
            spent = SaturatingAdd<int64_t>(spent, row->UpNeed);
        }
    }
    // A piece never strengthened, one at a level below 1, which only a damaged save holds, or experience short of a
    // whole piece refunds no record at all.
    const int64_t refund = spent / kRefundDivisor;
    if (refund < 1) return {};
    return NewGameItem(takePartTen, refund);
}

// Levels beyond the table use its last row, which must therefore have the highest Id. If that is
// 100, level 130 gets row 100; a level below it without a row gets null.
const PlanTable::Practice* DataBase::RoleData::LianGongLevelRow(int32_t level) {
    if (const auto* row = ConfigManager::GetConfigById<PlanTable::Practice>(level)) return row;
    const auto rows = ConfigManager::GetConfigList<PlanTable::Practice>();
    return !rows.empty() && level > rows.back()->Id ? rows.back() : nullptr;
}

const std::vector<std::string>* DataBase::RoleData::GetLianGongLevelAttribute(int32_t cnfId,
                                                                              const PlanTable::Practice& cnf) {
    // The order matters: cnfId 1 picks Attribute1 and 15 picks Attribute15, while 0 and 16 give
    // null. The result points into `cnf` and lives no longer than it.
    const std::vector<std::string>* lists[] = {
        &cnf.Attribute1,  &cnf.Attribute2,  &cnf.Attribute3,  &cnf.Attribute4,  &cnf.Attribute5,
        &cnf.Attribute6,  &cnf.Attribute7,  &cnf.Attribute8,  &cnf.Attribute9,  &cnf.Attribute10,
        &cnf.Attribute11, &cnf.Attribute12, &cnf.Attribute13, &cnf.Attribute14, &cnf.Attribute15,
    };
    if (cnfId < 1 || cnfId > static_cast<int32_t>(std::size(lists))) return nullptr;
    return lists[cnfId - 1];
}
