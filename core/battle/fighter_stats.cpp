/*
 * Folds buff entries over a fighter's base values through two sums, one with a rate and one plain;
 * recovery and both intervals are built on the plain one.
 */
#include "core/battle/fighter_stats.h"

#include <algorithm>

#include "core/player/attribute_extend.h"
#include "foundation/saturating.h"

namespace battle {
namespace {

constexpr int64_t kWhole = 100;
constexpr int64_t kPerMille = 1000;

}  // namespace

int64_t ValueWithRate(const Data::Attribute& base, const BuffAttributes& buffs, AttributeField value,
                      AttributeField rate) {
    const int64_t own = base.*value;
    int64_t total = own;
    for (const auto& [id, entry] : buffs) {
        // A base of 200 with one entry of value 10 and rate 15 gives 200 + 10 + 30 = 240.
        total = SaturatingAdd(total, SaturatingAdd(entry.*value, SaturatingMultiply(own, entry.*rate) / kWhole));
    }
    return total;
}

int64_t PlainSum(const Data::Attribute& base, const BuffAttributes& buffs, AttributeField value) {
    int64_t total = base.*value;
    for (const auto& [id, entry] : buffs) total = SaturatingAdd(total, entry.*value);
    return total;
}

int64_t HpRecover(const Data::Attribute& base, const BuffAttributes& buffs, int64_t hp_max) {
    const int64_t flat = PlainSum(base, buffs, &Data::Attribute::HpRecover);
    const int64_t per_mille = PlainSum(base, buffs, &Data::Attribute::HpPercentSec);
    if (per_mille <= 0) return flat;
    return SaturatingAdd(flat, SaturatingMultiply(hp_max, per_mille) / kPerMille);
}

int64_t AttackInterval(const Data::Attribute& base, const BuffAttributes& buffs) {
    // Tested on the base before the buffs, so a flat addition cannot give attacks to a fighter
    // that has none.
    if (base.AtkSpeedVal <= 0) return base.AtkSpeedVal;
    const int64_t flat = PlainSum(base, buffs, &Data::Attribute::AtkSpeedVal);
    // The empty base leaves the fighter's own rate out; only the buffs' rates count.
    const int64_t rate = PlainSum({}, buffs, &Data::Attribute::AtkSpeedRateUp);
    // Negative additions can pull the flat sum to 0 or below, so it is raised to at least 1.
    return Extend::SpeedByRate(std::max<int64_t>(flat, 1), rate);
}

int64_t MoveInterval(const Data::Attribute& base, const BuffAttributes& buffs, int32_t slow, bool immune) {
    if (base.MoveSpeedVal <= 0) return base.MoveSpeedVal;
    const int64_t flat = PlainSum(base, buffs, &Data::Attribute::MoveSpeedVal);
    int64_t rate = PlainSum({}, buffs, &Data::Attribute::MoveSpeedRateUp);
    // Buff rates of 10 with a slow of 30 leave -20.
    if (!immune && slow > 0) rate -= slow;
    return Extend::SpeedByRate(std::max<int64_t>(flat, 1), rate);
}

}  // namespace battle
