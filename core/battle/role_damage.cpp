/*
 * Works out hits and applies changes of HP as separate halves. TakeDmgByRole settles dodge,
 * modifiers, critical hit, life steal and reflection, and returns the damage without taking it
 * from this fighter. roleDecHp subtracts damage, may kill, and updates text and bar; roleAddHp is
 * its healing counterpart.
 */
#include <fmt/format.h>

#include "core/battle/battle_manager.h"
#include "core/battle/role.h"
#include "foundation/random/random_values.h"
#include "foundation/saturating.h"

// A fighter's damage and healing: the damage step of a hit, and the changes of HP with their numbers.
namespace battle {
namespace {

constexpr int kPercentDraw = 100;
constexpr char kCriticalWord[] = "暴击";
constexpr char kDodgeWord[] = "闪避";
constexpr char kReflectWord[] = "反弹";
constexpr char kLifeStealWord[] = "吸血";

}  // namespace

void Role::ReflectOnto(Role& attacker, int64_t damage) {
    if (buffState.noReflect || buffState.reflectDamage < 1) return;
    // The main fighter's reflection does not use the damage taken, so a dodge can pass 0; a
    // monster's is based on it.
    const int64_t amount = kindOfRole == RoleKind::MainRole
                               ? MainFighterReflection(getDef(), getHpMax(), buffState.reflectDamage)
                               : MonsterReflection(attacker.getDef(), damage, buffState.reflectDamage);
    // Goes straight to roleDecHp, not through TakeDmgByRole, so a reflection is not reflected
    // back.
    if (amount > 0) attacker.roleDecHp(amount, false, kReflectWord);
}

std::pair<int64_t, bool> Role::TakeDmgByRole(Role& attacker, const BattleSkill& skill) {
    const int64_t dodge = getDodge();
    if (dodge >= 1 && Dodges(dodge, UtilsExtend::RandomRange(0, kPercentDraw))) {
        if (kindOfRole == RoleKind::MainRole) ReflectOnto(attacker, 0);
        return {0, false};
    }

    int64_t damage = attacker.GetSkillDmg(skill, *this);
    damage = ModifiedDamage(damage, attacker.getDmgTotalUp(), getDmgTotalDown(), getDmgSuckRate());
    bool critical = false;
    const int64_t chance = attacker.getCritical();
    if (chance >= 1 && Criticals(chance, UtilsExtend::RandomRange(0, kPercentDraw))) {
        critical = true;
        damage = CriticalDamage(damage, attacker.getCriticalDmg());
    }
    // Based on the damage after the critical step, and paid before the reflection, which may kill
    // the attacker.
    const int64_t heal = LifeSteal(damage, attacker.getSuckBloodRate(), attacker.getSuckBloodVal());
    if (heal >= 1) attacker.roleAddHp(heal, true);
    ReflectOnto(attacker, damage);
    if (damage >= 1) HurtSound();
    return {damage, critical};
}

void Role::roleDecHp(int64_t dmg, bool critical, std::string_view extra) {
    if (dead || buffState.noDamage) return;
    // SetCurHp stops at 0: 30 HP less 50 is stored as 0, and the fighter dies.
    SetCurHp(SaturatingSubtract(curHp, dmg));
    if (curHp <= 0) RoleDead(true);
    if (dmg != 0 && view_->Shown()) {
        GetHitText(TextTone::Damage, fmt::format("{}  -{}  {}", extra, dmg, critical ? kCriticalWord : ""), critical);
    } else if (dmg == 0) {
        // A dodge arrives here as damage 0, and a hit reduced to 0 shows the same word.
        GetHitText(TextTone::Miss, kDodgeWord, critical);
    }
    FlashHpBarState();
}

void Role::roleAddHp(int64_t amount, bool fromLifeSteal) {
    if (dead) return;
    SetCurHp(SaturatingAdd(curHp, amount));
    // The text shows the amount asked for: 20 on 95 of 100 HP stores 100 but shows 20.
    if (view_->Shown()) view_->HealText(fromLifeSteal ? kLifeStealWord : "", amount);
    FlashHpBarState();
}

}  // namespace battle
