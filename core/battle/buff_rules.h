#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/battle/damage.h"
#include "core/battle/fighter_stats.h"
#include "core/config/rows.h"
#include "net/records/buff.h"

// Buffs: the entry text of a skill, one buff on a fighter, and the state that all of them together make.
namespace battle {

class Role;

/// A skill's "buff id#side#chance#duration".
struct BuffEntry {
    int32_t id = 0;
    /// 1 puts the buff on the skill's target, anything else on the caster.
    int32_t side = 0;
    /// Per cent; 100 or more always succeeds.
    int32_t chance = 0;
    /// Milliseconds; 0 or less never ends.
    int32_t duration = 0;

    bool OnTarget() const { return side == 1; }
    bool Certain() const { return chance >= 100; }
};

/// None unless the text has exactly four parts. A part that is no number reads 0.
std::optional<BuffEntry> ParseBuffEntry(std::string_view text);

/// One buff on a fighter.
struct BattleBuff {
    int32_t id = 0;
    /// Damage a second to its holder, fixed when the entry is made.
    int64_t buffDmg = 0;
    /// Damage a second to the holder's opponents nearby. Nothing sets it yet.
    int64_t buffRoundSecDmg = 0;
    const PlanTable::Buff* buffCnf = nullptr;
    /// The caster's skill level.
    int32_t level = 0;
    /// Stacks, for a row that stacks.
    int32_t times = 0;
    /// 0 for never.
    int64_t endMills = 0;
    std::optional<Data::Attribute> attribute;

    /// The damage a second that the entry does, with its row and stacks, from `attacker`'s attack values through
    /// `target`'s defence as they are now; 0 without a row.
    int64_t GetBuffDmg(const Role& attacker, const Role& target) const;
};

using BuffMap = OrderedMap<int32_t, BattleBuff>;

/// A buff row stacks on re-application instead of being replaced.
bool Stacks(const PlanTable::Buff& row);

/// A buff's attribute add-on at a skill level: `Attribute` once and `AttributeUp` level times. None for a row
/// without `Attribute` cells.
std::optional<Data::Attribute> BuffAttribute(const PlanTable::Buff& row, int32_t level);

/// The damage a second of a buff with `times` stacks.
int64_t BuffDamage(const PlanTable::Buff& row, int32_t times, const Offence& attacker, const Defence& target);

/// What all of a fighter's buffs together do to it.
struct BuffState {
    bool dontMove = false;     ///< Cannot act.
    bool noDamage = false;     ///< Takes no damage.
    bool noSpeedSlow = false;  ///< Immune to slows.
    bool noReflect = false;    ///< Reflects nothing.
    int32_t reflectDamage = 0;
    int32_t speedSlow = 0;
    int64_t roundDmg = 0;
    BuffAttributes buffAttributeMap;
    /// Extra targets by skill id.
    OrderedMap<int32_t, int32_t> skillAtkCntMap;
};

/// The state from the buffs, then the worn weapon's extra targets and the player's pill, both of which may be null.
BuffState RebuildBuffState(const BuffMap& buffs, const OrderedMap<int32_t, int32_t>* weapon_targets,
                           const Data::Buff* pill);

}  // namespace battle
