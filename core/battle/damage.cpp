/*
 * Computes damage, life steal and reflection in whole numbers, with percentages multiplied first
 * and divided last, so fractions are dropped at each division. InjuryDamage gives the base damage
 * after defence, using the terms from SkillHurtTerms or a buff; the other functions adjust, derive
 * from or split a damage handed to them. Nothing is stored between calls, so the caller decides
 * the order.
 */
#include "core/battle/damage.h"

#include <algorithm>

#include "core/config/cell.h"
#include "foundation/saturating.h"

namespace battle {
namespace {

constexpr int64_t kDefenceScale = 5000;
constexpr int64_t kCriticalBase = 20;
constexpr int64_t kStealScale = 1000;
constexpr int64_t kReflectFloor = 100;
constexpr int64_t kHpShareOfReflect = 10;
constexpr int64_t kWhole = 100;

int64_t Mul(int64_t a, int64_t b) {
    return SaturatingMultiply(a, b);
}
int64_t Add(int64_t a, int64_t b) {
    return SaturatingAdd(a, b);
}

}  // namespace

int64_t DefencePassPercent(int64_t defence) {
    // The floor keeps the divisor at 2500 or more and caps the result at 200 per cent; a defence
    // of 1000 gives 100 - 16 = 84.
    const int64_t d = std::max(defence, kLowestDefence);
    return kWhole - Mul(d, kWhole) / (d + kDefenceScale);
}

int64_t InjuryDamage(std::string_view injury_type, const Offence& attacker, const Defence& target, int64_t percent,
                     int64_t flat) {
    int64_t damage = 0;
    for (const std::string_view part : PlanTable::Cell(injury_type)) {
        int64_t attack = 0;
        int64_t defence = 0;
        if (part == "1") {
            attack = attacker.atk, defence = target.def;
        } else if (part == "2") {
            attack = attacker.neiGong, defence = target.nDef;
        } else if (part == "3") {
            attack = attacker.magic, defence = target.mDef;
        } else {
            continue;
        }
        // The flat part is added before defence, so it is reduced too: attack 200 at 150 per cent
        // plus 30 is 330, and defence 5000 leaves 165.
        const int64_t raw = Add(Mul(attack, percent) / kWhole, flat);
        damage = Add(damage, Mul(raw, DefencePassPercent(defence)) / kWhole);
    }
    return std::max<int64_t>(damage, 0);
}

HurtTerms SkillHurtTerms(int32_t hurt_per, int32_t hurt_hit, int32_t per_up, int32_t hit_up, int32_t level,
                         int32_t rate) {
    // With 100 per cent, 5 per level, rate 2 and level 10, the percent term is 100 + 10 × 7 = 170.
    return {Add(hurt_per, Mul(level, Add(per_up, rate))), Add(hurt_hit, Mul(level, Add(hit_up, rate)))};
}

int64_t ModifiedDamage(int64_t damage, int64_t up, int64_t down, int64_t absorb) {
    // The two rates are netted first, and absorption works on the result: 1000 with up 30, down 10
    // and absorb 25 becomes 1200, then 900.
    if (up != down) damage = Add(damage, Mul(damage, SaturatingSubtract(up, down)) / kWhole);
    if (absorb != 0) damage = SaturatingSubtract(damage, Mul(damage, absorb) / kWhole);
    return std::max<int64_t>(damage, 0);
}

int64_t CriticalDamage(int64_t damage, int64_t critical_damage) {
    return std::max<int64_t>(Add(damage, Mul(damage, Add(critical_damage, kCriticalBase)) / kWhole), 0);
}

int64_t LifeSteal(int64_t damage, int64_t rate, int64_t flat) {
    if (rate <= 0 && flat < 1) return 0;
    // Damage 1000 at rate 25 with flat 10 steals 25 + 10 = 35.
    return std::max<int64_t>(Add(Mul(damage, rate) / kStealScale, flat), 0);
}

int64_t MainFighterReflection(int64_t defence, int64_t hp_max, int64_t reflect) {
    const int64_t amount = Mul(Add(defence, hp_max / kHpShareOfReflect), reflect);
    // Compared before dividing, which also turns a negative amount into 0.
    return amount >= kReflectFloor ? amount / kWhole : 0;
}

int64_t MonsterReflection(int64_t attacker_defence, int64_t damage, int64_t reflect) {
    const int64_t d = std::max(attacker_defence, kLowestDefence);
    const int64_t share = Mul(d, kWhole) / (d + kDefenceScale);
    const int64_t amount = Mul(Mul(share - (kWhole - 1), damage), reflect);
    return amount >= kReflectFloor ? amount / kWhole : 0;
}

std::vector<int64_t> SplitHits(const std::vector<int32_t>& shares, int64_t damage) {
    if (shares.empty()) return {damage};
    std::vector<int64_t> hits;
    hits.reserve(shares.size());
    int64_t left = kWhole;
    for (const int32_t share : shares) {
        // `left` never drops below 0, so the clamp's bounds stay in order. Shares 60 and 60 of 200
        // damage give hits of 120 and 80.
        const int64_t taken = std::clamp<int64_t>(share, 0, left);
        hits.push_back(Mul(damage, taken) / kWhole);
        left -= taken;
    }
    return hits;
}

}  // namespace battle
