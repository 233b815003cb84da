/*
 * Holds the rules behind the skill panel, with no scene nodes: which skills are listed, how their
 * numbers and texts are made, what a tap on a place does and how items become skill progress. The
 * texts and checks read the record and the config tables and change nothing. TapPosition and
 * Strengthen do change the record, and they test their input again before doing so. Sums and
 * products of table values that could grow large saturate instead of wrapping.
 */
#include "pages/skills/skill_rules.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/config/cell.h"
#include "core/config/config_manager.h"
#include "core/player/attribute_extend.h"
#include "foundation/saturating.h"
#include "pages/items/attribute_text.h"
#include "pages/package_rules.h"

namespace Pages::Skills {

namespace {

using PlanTable::ConfigManager;

/// The skill type of the normal attacks, which are never listed.
constexpr int32_t kNormalAttack = 0;
/// The skill type of the secret manuals, whose worth lies in their passive attributes.
constexpr int32_t kSecretManual = 7;
/// Weights are out of 10,000; the details show them as a percentage.
constexpr double kWeightPerPercent = 100;
/// The damage rates are percentages.
constexpr int64_t kPercent = 100;

/// Each damage kind of a skill, with the attribute it scales with and the line that shows it. The colours are light
/// enough to read on the lacquer.
struct DamageKind {
    // Compared as text with the parts of the skill's InjuryType cell.
    std::string_view kind;
    int64_t Data::Attribute::*attribute;
    const char* line;
};
// In each line {0} is the flat hit and {1} the part that scales with the attribute. A new kind
// needs just a new entry here.
constexpr DamageKind kDamageKinds[] = {
    {"1", &Data::Attribute::Atk, "<color=#ff6b5e>物理伤害:{0}({1})</color>\n"},
    {"2", &Data::Attribute::NeiGong, "<color=#ffd75e>内功伤害:{0}({1})</color>\n"},
    {"3", &Data::Attribute::Magic, "<color=#7fb4ff>心法伤害:{0}({1})</color>\n"},
};

const PlanTable::SkillUpNeed* NeedRow(int32_t level) {
    return ConfigManager::GetConfigById<PlanTable::SkillUpNeed>(level);
}

// An absent entry and a stored null both come back as null, so callers need one test.
std::shared_ptr<Data::GameSkill> Learned(const DataBase::RoleData& role, int32_t skillId) {
    const auto* found = role.RoleSkills.Find(skillId);
    return found ? *found : nullptr;
}

std::string Trimmed(std::string text, char ends) {
    const size_t first = text.find_first_not_of(ends);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(ends) - first + 1);
}

}  // namespace

// Leaves out normal attacks, null entries and skills without a table row; the rest run from the
// highest id to the lowest.
SkillList ListedSkills(const DataBase::RoleData& role) {
    SkillList skills;
    for (const auto& [id, skill] : role.RoleSkills) {
        const auto* cnf = ConfigManager::GetConfigById<PlanTable::Skill>(id);
        if (skill && cnf && cnf->SkillType != kNormalAttack) skills.push_back(skill);
    }
    std::ranges::stable_sort(skills, [](const auto& a, const auto& b) { return a->SkillId > b->SkillId; });
    return skills;
}

std::string LevelText(int32_t level) {
    return fmt::format("Lv.{}", level);
}

std::string NameText(const PlanTable::Skill& cnf, const Data::GameSkill& skill) {
    return fmt::format("{}  Lv.{}", cnf.Name, skill.Level);
}

// The need is read from the row of the current level, and 0 stands for a missing row, which
// ProgressFill must not divide by.
int64_t UpNeed(const Data::GameSkill& skill) {
    const auto* need = NeedRow(skill.Level);
    return need ? need->UpNeed : 0;
}

float ProgressFill(const Data::GameSkill& skill) {
    const int64_t need = UpNeed(skill);
    if (need <= 0) return 0;
    // Progress of 30 out of 120 gives 0.25, and 150 out of 120 is held at 1.
    return static_cast<float>(std::clamp(static_cast<double>(skill.Exp) / static_cast<double>(need), 0.0, 1.0));
}

std::string ProgressText(const Data::GameSkill& skill) {
    return fmt::format("{}/{}", skill.Exp, UpNeed(skill));
}

bool IsTopLevel(const Data::GameSkill& skill) {
    // The top is where the table ends: if its last row is level 10, a skill at level 10 is at the
    // top although its own row exists.
    return NeedRow(skill.Level + 1) == nullptr;
}

// Lines follow the order of the InjuryType cell, and an unknown kind adds none. With HurtHit 50,
// HurtHitUp 5, HurtPer 120, HurtPerUp 10 and level 3, the hit is 65 and the rate 150; an attribute
// of 200 then shows as 65(300).
std::string DamageLines(const PlanTable::Skill& cnf, const Data::GameSkill& skill, const Data::Attribute& total) {
    const int32_t hit = SaturatingAdd(cnf.HurtHit, SaturatingMultiply(cnf.HurtHitUp, skill.Level));
    // The cast widens the growth before the multiplication, so the product is formed in 64 bits.
    const int64_t rate = SaturatingAdd<int64_t>(cnf.HurtPer, static_cast<int64_t>(cnf.HurtPerUp) * skill.Level);
    std::string lines;
    for (const std::string_view kind : PlanTable::Cell(cnf.InjuryType)) {
        for (const DamageKind& damage : kDamageKinds) {
            if (kind != damage.kind) continue;
            // Multiplying before dividing keeps the precision: 33 at a rate of 150 gives 49, where
            // dividing 150 by 100 first would give 33.
            const int64_t value = SaturatingMultiply(total.*damage.attribute, rate) / kPercent;
            // The format is picked from the table at run time, so it cannot be checked at compile
            // time and needs fmt::runtime.
            lines += fmt::format(fmt::runtime(damage.line), hit, value);
        }
    }
    return Trimmed(std::move(lines), '\n');
}

std::string AttributeText(const PlanTable::Skill& cnf, const Data::GameSkill& skill, const Data::Attribute& total) {
    std::string text = "技能冷却:";
    text += cnf.SkillCd <= 0 ? std::string("无冷却") : fmt::format("{}毫秒", cnf.SkillCd);
    // A weight of 2550 shows as 25.5%.
    text += fmt::format("  释放权重{:.1f}%触发以下属性\n", cnf.Weight / kWeightPerPercent);
    text += cnf.Explain;
    if (cnf.SkillType == kSecretManual) {
        Data::Attribute passive;
        Extend::Add(passive, &cnf.Attribute, 1);
        // Growth counts from level 1; at level 0 the base attributes stand alone.
        if (skill.Level > 0) Extend::Add(passive, &cnf.AttributeUp, static_cast<float>(skill.Level));
        text += "\n技能被动属性:" + extendItemShowCell::GetAttributeText(passive, "\t");
    } else {
        text += "\n" + DamageLines(cnf, skill, total);
    }
    return text;
}

// Gives none and changes nothing for a place outside 1 to kPositions or a skill not learned. A
// place that holds this skill is emptied; one that is empty or holds another skill receives it.
std::optional<Slotting> TapPosition(DataBase::RoleData& role, int32_t pos, int32_t skillId) {
    if (pos < 1 || pos > kPositions || !Learned(role, skillId)) return std::nullopt;
    const int32_t* held = role.PosSkillList.Find(pos);
    if (held && *held == skillId) {
        role.RemoveSkillOnPos(pos);
        return Slotting::TakenOff;
    }
    role.SetSkillOnPos(pos, skillId);
    return Slotting::PutOn;
}

ItemList Materials(const DataBase::RoleData& role) {
    ItemList materials;
    for (const auto& [uid, item] : role.Package) {
        if (!item || item->ItemType != Data::ItemType::CostItem || item->Count <= 0) continue;
        const auto* cnf = ConfigManager::GetConfigById<PlanTable::Item>(item->ItemId);
        if (cnf && cnf->TypeTeam == kInsightTypeTeam) materials.push_back(item);
    }
    return materials;
}

// A stack is worth its count times the item's price, so 12 items at 50 give 600.
int64_t MaterialProgress(const Data::GameItem& stack) {
    const auto* cnf = ConfigManager::GetConfigById<PlanTable::Item>(stack.ItemId);
    if (!cnf || stack.Count <= 0) return 0;
    return SaturatingMultiply<int64_t>(stack.Count, cnf->Price);
}

// Three outcomes: none lets the strengthening go on, an empty text refuses silently because the
// skill is not learned, and a filled text is the message to show at the top level.
std::optional<std::string> CheckStrengthen(const DataBase::RoleData& role, int32_t skillId) {
    const auto skill = Learned(role, skillId);
    if (!skill) return std::string();
    if (IsTopLevel(*skill)) return std::string(kTopLevelText);
    return std::nullopt;
}

std::optional<int64_t> Strengthen(DataBase::RoleData& role, int32_t skillId, int64_t uid, int32_t itemId) {
    // The window may have stood open while the skill rose or the stack was spent.
    if (CheckStrengthen(role, skillId)) return std::nullopt;
    // The stack is looked up again by uid and item id, and the tests of Materials on type and team
    // are repeated on what is held now.
    const auto stack = Package::StillHeld(uid, itemId);
    if (!stack || stack->ItemType != Data::ItemType::CostItem) return std::nullopt;
    const auto* cnf = ConfigManager::GetConfigById<PlanTable::Item>(itemId);
    if (!cnf || cnf->TypeTeam != kInsightTypeTeam) return std::nullopt;
    // The worth is taken from the stack's count before the items leave the package. The whole
    // stack is spent, not just what the next level needs.
    const int64_t progress = MaterialProgress(*stack);
    role.AddSkillProgress(skillId, progress);
    DataBase::TakeItemFromPackage(uid, stack->Count);
    return progress;
}

}  // namespace Pages::Skills
