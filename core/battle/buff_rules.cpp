/*
 * Turns buff rows and skill entry text into values the battle can use. ParseBuffEntry reads an
 * entry, while BuffAttribute and BuffDamage compute what one buff gives or inflicts.
 * RebuildBuffState folds a fighter's buffs, weapon bonus and pill into one fresh state, sharing
 * AddFlags for the row-based part.
 */
#include "core/battle/buff_rules.h"

#include "core/config/cell.h"
#include "core/config/config_manager.h"
#include "core/player/attribute_extend.h"
#include "foundation/saturating.h"

namespace battle {
namespace {

constexpr size_t kEntryParts = 4;
constexpr int32_t kStackingFrom = 2;

// Slow and reflection add up across rows, while the yes-or-no effects hold as soon as one row sets
// them.
void AddFlags(BuffState& state, const PlanTable::Buff& row) {
    state.speedSlow = SaturatingAdd(state.speedSlow, row.Slow);
    state.reflectDamage = SaturatingAdd(state.reflectDamage, row.Rebound);
    state.dontMove |= row.Fixed;
    state.noSpeedSlow |= row.ImmuneSlow;
    state.noDamage |= row.Invincible;
    // What the rows marked so call immunity is a guard against reflection; nothing frees a fighter from `Fixed`.
    state.noReflect |= row.ImmuneFixed;
    for (const std::string& text : row.DmgCnt) {
        const PlanTable::Cell cell(text);
        // Assigned, not added: for one skill id, the last row applied decides the extra targets.
        if (cell.size() == 2) state.skillAtkCntMap[cell.Int(0)] = cell.Int(1);
    }
}

}  // namespace

std::optional<BuffEntry> ParseBuffEntry(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const PlanTable::Cell cell(text);
    if (cell.size() != kEntryParts) return std::nullopt;
    return BuffEntry{cell.Int(0), cell.Int(1), cell.Int(2), cell.Int(3)};
}

bool Stacks(const PlanTable::Buff& row) {
    return row.Superposition >= kStackingFrom;
}

// `AttributeUp` alone gives nothing: without `Attribute` cells the function returns before reading
// it.
std::optional<Data::Attribute> BuffAttribute(const PlanTable::Buff& row, int32_t level) {
    if (row.Attribute.empty()) return std::nullopt;
    Data::Attribute attribute;
    Extend::Add(attribute, &row.Attribute, 1);
    Extend::Add(attribute, &row.AttributeUp, static_cast<float>(level));
    return attribute;
}

// Both terms grow with the stacks before defence applies: HurtPer 50 and HurtPerUp 10 at 3 stacks
// give 80 per cent.
int64_t BuffDamage(const PlanTable::Buff& row, int32_t times, const Offence& attacker, const Defence& target) {
    const int64_t percent = SaturatingAdd<int64_t>(row.HurtPer, SaturatingMultiply<int64_t>(times, row.HurtPerUp));
    const int64_t flat = SaturatingAdd<int64_t>(row.HurtHit, SaturatingMultiply<int64_t>(times, row.HurtHitUp));
    return InjuryDamage(row.InjuryType, attacker, target, percent, flat);
}

BuffState RebuildBuffState(const BuffMap& buffs, const OrderedMap<int32_t, int32_t>* weapon_targets,
                           const Data::Buff* pill) {
    // Starting from an empty state lets a removed buff vanish without its effects having to be
    // subtracted.
    BuffState state;
    for (const auto& [id, buff] : buffs) {
        if (buff.buffCnf) AddFlags(state, *buff.buffCnf);
        if (buff.attribute) state.buffAttributeMap[id] = *buff.attribute;
        state.roundDmg = SaturatingAdd(state.roundDmg, buff.buffRoundSecDmg);
    }
    if (weapon_targets) {
        // Applied after the buffs, so the weapon's count replaces a buff's for the same skill; the
        // pill's row, applied later still, can replace both.
        for (const auto& [skill, count] : *weapon_targets) state.skillAtkCntMap[skill] = count;
    }
    if (pill) {
        // A pill whose id has no row adds nothing, not even its attribute or damage.
        if (const auto* row = PlanTable::ConfigManager::GetConfigById<PlanTable::Buff>(pill->Id)) {
            AddFlags(state, *row);
            if (pill->Attribute) state.buffAttributeMap[pill->Id] = *pill->Attribute;
            state.roundDmg = SaturatingAdd<int64_t>(state.roundDmg, pill->BuffSecDmg);
        }
    }
    return state;
}

}  // namespace battle
