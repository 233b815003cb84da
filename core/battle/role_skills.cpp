/*
 * Carries a skill from the draw to the blows that land. GetRandomSkill picks a ready skill,
 * UseSkill stamps its cast time, GetSkillDmg works out the damage, and AttackTargetAction delivers
 * finished hits through timers or a flying effect. Since delivery takes time, it compares serials
 * to notice that either fighter has begun another life meanwhile. Texts and sounds are left out
 * for a fighter whose view is not shown, while the damage still runs its course.
 */
#include "core/battle/battle_manager.h"
#include "core/battle/role.h"
#include "foundation/random/random_values.h"
#include "foundation/text/characters.h"

// A fighter's skills: the list, the draw, the release and the delivery of the hits.
namespace battle {
namespace {

constexpr float kQuietVolume = 0.2F;
constexpr float kFullVolume = 1;
constexpr float kSourceVolume = -1;
constexpr float kDashOutSeconds = 0.02F;
constexpr float kDashBackSeconds = 0.1F;
/// The clips every fighter shares: a release, a blow without a sound of its own, a death, a hit taken.
constexpr char skillSound[] = "voice_p/被打";
constexpr char skillUseSound[] = "voice_p/拳打";
constexpr char deadSound[] = "voice_p/受伤超额";
constexpr char hurtSoundClip[] = "voice_p/被打";
/// Where a skill's own sound is found, by the name in its row.
constexpr char kVoiceFolder[] = "voice_p/";

}  // namespace

// Builds new entries with no cast time, so cool-downs start over, and refills the weapon bonuses
// from the same record in one go.
void Role::FlashRoleSkill() {
    skillList = MainSkillList(manager_.Player().Record(), weapon);
}

// Null when nothing is ready, before a random number is taken, or when the number falls beyond the
// ready weights.
std::shared_ptr<BattleSkill> Role::GetRandomSkill(int64_t now) {
    bool any_ready = false;
    for (const auto& skill : skillList) any_ready = any_ready || IsReady(*skill, now);
    if (!any_ready) return nullptr;
    return DrawSkill(skillList, now, UtilsExtend::RandomRange(0, rules::kWeightTotal));
}

int32_t Role::GetSkillDmgCnt(int32_t skill_id) const {
    const int32_t* count = buffState.skillAtkCntMap.Find(skill_id);
    return count ? *count : 0;
}

void Role::UseSkill(BattleSkill& skill, int64_t now) {
    SkillReleaseSound();
    skill.lastCastTimeMills = now;
    if (kindOfRole == RoleKind::MainRole && skill.skillCnf && skill.skillCnf->SkillType != rules::kNormalAttack) {
        GetSkillText(skill.skillCnf->Name);
    }
}

// The skill must have a row. Only the main fighter's worn weapon adds a bonus for this skill id;
// the rate is 0 otherwise.
int64_t Role::GetSkillDmg(const BattleSkill& skill, const Role& target) const {
    const PlanTable::Skill& row = *skill.skillCnf;
    const int32_t* bonus = weapon.strengthSkillString.Find(row.Id);
    const int32_t rate = kindOfRole == RoleKind::MainRole && bonus ? *bonus : 0;
    const HurtTerms terms = SkillHurtTerms(row.HurtPer, row.HurtHit, row.HurtPerUp, row.HurtHitUp, skill.Level(), rate);
    return InjuryDamage(row.InjuryType, GetOffence(), target.GetDefence(), terms.percent, terms.flat);
}

// The row and both fighters are captured by reference, so they must outlast the flight and the
// timers; the serials only tell that a fighter was set up anew.
void Role::AttackTargetAction(bool played, const PlanTable::Skill& row, std::vector<int64_t> hits, Role& target,
                              bool critical) {
    // Taken before the hits move into the closure. Three hits land at 0, one gap and two gaps, so
    // the last falls within the spread.
    const int64_t gap = hits.empty() ? 0 : rules::kHitSpreadMills / static_cast<int64_t>(hits.size());
    const uint64_t attacker_serial = serial_;
    const uint64_t target_serial = target.serial_;
    // Every blow is the target's as long as the target lives; the attacker's part is only its sound.
    auto land = [this, &row, hits = std::move(hits), &target, critical, gap, attacker_serial,
                 target_serial](engine::Vec2 at) {
        if (target.serial_ != target_serial) return;
        for (size_t i = 0; i < hits.size(); ++i) {
            const int64_t hit = hits[i];
            manager_.Timers().After(static_cast<int64_t>(i) * gap, target.Life(),
                                    [this, &target, hit, critical, attacker_serial] {
                                        target.roleDecHp(hit, critical, {});
                                        if (serial_ == attacker_serial) HurtSound();
                                    });
        }
        manager_.BattleHitEffect(&row, at);
    };

    // A flying effect lands where the target stands on arrival; a dash strikes at the point the
    // target held when it began, after a fixed delay.
    if (played) {
        manager_.BattleFlyEffect(&row, init_Position, target.init_Position,
                                 [land = std::move(land), &target, target_serial](bool) {
                                     if (target.serial_ == target_serial) land(target.init_Position);
                                 });
    } else {
        const engine::Vec2 to = target.init_Position;
        view_->Dash(to, init_Position, kDashOutSeconds, kDashBackSeconds);
        manager_.Timers().After(rules::kDashMills, target.Life(), [land = std::move(land), to] { land(to); });
    }
    SkillUseSounds(row);
}

void Role::GetHitText(TextTone tone, const std::string& text, bool critical) {
    if (view_->Shown()) view_->HitText(tone, text, critical);
}

void Role::GetSkillText(const std::string& name) {
    if (view_->Shown()) view_->SkillText(TextTone::SkillName, name, kindOfRole == RoleKind::MainRole);
}

void Role::SkillReleaseSound() {
    if (view_->Shown()) view_->PlaySound(skillSound, kindOfRole == RoleKind::MainRole ? kQuietVolume : kSourceVolume);
}

// A row without a sound gets the shared clip at the low volume; a named one plays at full volume,
// with spaces around the name trimmed.
void Role::SkillUseSounds(const PlanTable::Skill& row) {
    if (!view_->Shown()) return;
    if (row.sound.empty()) return view_->PlaySound(skillUseSound, kQuietVolume);
    view_->PlaySound(kVoiceFolder + std::string(UtilsExtend::TrimSpace(row.sound)), kFullVolume);
}

void Role::HurtSound() {
    if (view_->Shown()) view_->PlaySound(hurtSoundClip, kQuietVolume);
}

void Role::PlayDeadSound() {
    if (view_->Shown()) view_->PlaySound(deadSound, kSourceVolume);
}

}  // namespace battle
