#pragma once

#include <cstdint>

#include "foundation/ordered_map.h"
#include "net/records/attribute.h"

// A fighter's current values: its base attributes with what its buffs add.
namespace battle {

/// The attribute add-ons of the buffs on a fighter, by buff id.
using BuffAttributes = OrderedMap<int64_t, Data::Attribute>;

using AttributeField = int64_t Data::Attribute::*;

/// Base + Σ (entry value + base × entry rate ÷ 100). Each rate applies to the base alone, never to what other buffs
/// added, and each entry's rate term is truncated on its own.
int64_t ValueWithRate(const Data::Attribute& base, const BuffAttributes& buffs, AttributeField value,
                      AttributeField rate);

/// Base + Σ entry value.
int64_t PlainSum(const Data::Attribute& base, const BuffAttributes& buffs, AttributeField value);

/// HP regained a second: the flat sum, plus `hp_max` × the summed tenths of a per cent when those are above 0.
int64_t HpRecover(const Data::Attribute& base, const BuffAttributes& buffs, int64_t hp_max);

/// The time between two attacks, in milliseconds: the base `AtkSpeedVal` with the buffs' flat additions, under the
/// buffs' `AtkSpeedRateUp` as every speed rate acts (Extend::SpeedByRate). 0 for a fighter that never attacks.
int64_t AttackInterval(const Data::Attribute& base, const BuffAttributes& buffs);

/// The time between two move steps. A slow of `slow` per cent counts as a negative rate, lengthening the interval,
/// unless the fighter is `immune`.
int64_t MoveInterval(const Data::Attribute& base, const BuffAttributes& buffs, int32_t slow, bool immune);

}  // namespace battle
