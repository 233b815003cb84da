#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The arithmetic of a hit, apart from any fighter: numbers in, numbers out.
// Each step is floored at 0: a hit of negative damage would heal the fighter it was meant to hurt.
namespace battle {

/// Attack values of a fighter, by injury type: outer, inner, spell.
struct Offence {
    int64_t atk = 0;
    int64_t neiGong = 0;
    int64_t magic = 0;
};

/// Defence values of a fighter, by injury type.
struct Defence {
    int64_t def = 0;
    int64_t nDef = 0;
    int64_t mDef = 0;
};

/// A defence below this counts as this: at -5000 the defence factor would divide by zero.
constexpr int64_t kLowestDefence = -2500;

/// The per cent of damage that a defence lets through: 100 - D × 100 ÷ (D + 5000), truncated. 0 lets all through,
/// 5000 half; a negative defence lets more than all through.
int64_t DefencePassPercent(int64_t defence);

/// The damage of an injury-type cell such as "1#3": each listed type ("1" outer, "2" inner, "3" spell) adds
/// (A × percent ÷ 100 + flat) × the defence factor ÷ 100; a type listed twice counts twice, other parts add nothing.
/// Never below 0.
int64_t InjuryDamage(std::string_view injury_type, const Offence& attacker, const Defence& target, int64_t percent,
                     int64_t flat);

/// A skill's per cent and flat terms at skill level `level`, with the worn weapon's bonus `rate` for it, which
/// raises both per-level terms.
struct HurtTerms {
    int64_t percent = 0;
    int64_t flat = 0;
};
HurtTerms SkillHurtTerms(int32_t hurt_per, int32_t hurt_hit, int32_t per_up, int32_t hit_up, int32_t level,
                         int32_t rate);

/// Damage dealt more (`up`, the attacker's) and taken less (`down`, the target's), then the share the target
/// absorbs. Never below 0.
int64_t ModifiedDamage(int64_t damage, int64_t up, int64_t down, int64_t absorb);

/// `draw` is from 0 to 99. A dodge lands below the rate, a critical hit at or below it.
constexpr bool Dodges(int64_t dodge, int32_t draw) {
    return dodge >= 1 && draw < dodge;
}
constexpr bool Criticals(int64_t critical, int32_t draw) {
    return critical >= 1 && draw <= critical;
}
/// A critical hit adds `critical_damage` + 20 per cent.
int64_t CriticalDamage(int64_t damage, int64_t critical_damage);

/// Health that the attacker steals: `rate` counts tenths of a per cent, `flat` is added. 0 when nothing is stolen.
int64_t LifeSteal(int64_t damage, int64_t rate, int64_t flat);

/// What the main fighter reflects onto its attacker, whatever the attack's damage: (defence + maximum HP ÷ 10) ×
/// reflect ÷ 100, or 0 below 1.
int64_t MainFighterReflection(int64_t defence, int64_t hp_max, int64_t reflect);

/// What a monster that is hit reflects onto its attacker, by the attacker's defence: in practice nothing, as no
/// defence of 0 or more reaches it.
int64_t MonsterReflection(int64_t attacker_defence, int64_t damage, int64_t reflect);

/// Splits a damage into hits by per-cent shares: each share takes what is left of 100 at most, so shares beyond 100
/// give hits of 0 and shares that sum below 100 deliver less. No shares give the damage as one hit.
std::vector<int64_t> SplitHits(const std::vector<int32_t>& shares, int64_t damage);

}  // namespace battle
