/*
 * Turns the state of the battle into calls on BattleView. Bars and skill effects are not drawn
 * while the page is hidden, but the fighter that holds the monster bar is tracked all the same, so
 * that RedrawBars can bring the bar back later. That choice lives in tmpKind, barRole_ and
 * barSerial_ and ends through a timer that bossBarLife_ owns. A looping buff effect runs on its
 * own: FollowTarget plans its next step again and again until the buff or its target ends.
 */
#include <fmt/format.h>

#include "core/battle/battle_manager.h"

// What the battle page shows beside the fighters: the two HP bars, the buff lists and the skill effects.
namespace battle {
namespace {

constexpr float kPercent = 100;
constexpr int64_t kEffectFrameMills = BattleManager::animationSpeed;

// The rate is a share of 1 and one decimal is kept: 0.4567 reads as 45.7%.
std::string BarText(const std::string& name, float rate) {
    return fmt::format("{}  {:.1f}%", name, rate * kPercent);
}

std::vector<std::string> BuffNames(const Role& role) {
    std::vector<std::string> names;
    // A buff without a table row still gives an entry, an empty one, so the list has as many
    // places as the fighter has buffs.
    for (const auto& [id, buff] : role.roleBuffList) names.push_back(buff.buffCnf ? buff.buffCnf->Name : "");
    return names;
}

}  // namespace

void BattleManager::ShowMainRoleHpBar(float hpRateOld, float hpRate, const std::string& name) {
    if (view_.Shown()) view_.ShowHpBar(BattleView::Bar::MainRole, hpRateOld, hpRate, BarText(name, hpRate));
}

void BattleManager::ShowMonsterHpBar(const Role& role, float hpRateOld, float hpRate) {
    // A monster does not take the bar from an elite or a boss that is showing.
    if (hpRate == hpRateOld || role.kindOfRole < tmpKind) return;
    // From here tmpKind turns weaker kinds away: with an Elite (2) showing, a hit on a Monster (1)
    // has returned above, while a Boss (3) takes the bar over.
    tmpKind = role.kindOfRole;
    barRole_ = &role;
    // Fighter objects are used again, so the pointer alone cannot tell whether this is still the
    // same fighter.
    barSerial_ = role.Serial();
    view_.SetBarShown(BattleView::Bar::Monster, true);
    // Hits at 0 and 2000 ms hide the bar at 5000 ms, not at 3000, since the second one drops the
    // hiding that the first had planned.
    bossBarLife_.Renew();
    timers_.After(rules::kBossBarMills, bossBarLife_, [this] {
        view_.SetBarShown(BattleView::Bar::Monster, false);
        tmpKind = RoleKind::MainRole;
        barRole_ = nullptr;
    });
    if (view_.Shown()) {
        view_.ShowHpBar(BattleView::Bar::Monster, hpRateOld, hpRate, BarText(role.monName, hpRate));
        FlashMonsterBuffList(role);
    }
    // The emptied bar stays until the timer hides it, but a fighter of any kind may take it over
    // at once.
    if (hpRate <= 0) tmpKind = RoleKind::MainRole;
}

void BattleManager::FlashMainRoleBuffList(const Role& role) {
    if (view_.Shown()) view_.ShowBuffList(BattleView::Bar::MainRole, BuffNames(role));
}

void BattleManager::FlashMonsterBuffList(const Role& role) {
    view_.ShowBuffList(BattleView::Bar::Monster, BuffNames(role));
}

// Giving the same rate as old and new sets a bar at once, with no fill running from an outdated
// share.
void BattleManager::RedrawBars() {
    if (!started_ || !view_.Shown()) return;
    using Bar = BattleView::Bar;
    if (const Role* main = mainRoleInstance) {
        const float rate = main->HpRate();
        view_.ShowHpBar(Bar::MainRole, rate, rate, BarText(main->nameLabel, rate));
        view_.ShowBuffList(Bar::MainRole, BuffNames(*main));
    } else {
        // Between the main fighter's death and its revival its bar stands empty, and it holds no buffs.
        view_.ShowHpBar(Bar::MainRole, 0, 0, BarText(player_.Record().RoleName, 0));
        view_.ShowBuffList(Bar::MainRole, {});
    }
    // A fighter whose object was taken again since it took the bar is no longer the one the bar shows.
    if (barRole_ && barRole_->Serial() == barSerial_) {
        const float rate = barRole_->HpRate();
        view_.ShowHpBar(Bar::Monster, rate, rate, BarText(barRole_->monName, rate));
        FlashMonsterBuffList(*barRole_);
    }
}

bool BattleManager::EffectsOn(const PlanTable::Skill* skill) const {
    return BattleSettings::skillEffectSwitch && view_.Shown() && skill && !skill->ReleaseEffect.empty();
}

void BattleManager::BattleReleaseSkillEffect(const PlanTable::Skill* skill, engine::Vec2 at,
                                             std::function<void(bool)> done) {
    // `done` runs before this call returns, so a caller that waits for the end of the effect goes
    // on without delay.
    if (!EffectsOn(skill)) {
        if (done) done(false);
        return;
    }
    view_.PlayEffect("skill_p/" + skill->ReleaseEffect + "/conjure", at, at, 0, std::move(done));
}

void BattleManager::BattleFlyEffect(const PlanTable::Skill* skill, engine::Vec2 from, engine::Vec2 to,
                                    std::function<void(bool)> done) {
    if (!EffectsOn(skill)) {
        if (done) done(false);
        return;
    }
    // The cast keeps the division from being a whole one: 200 ms becomes 0.2 s, where integers
    // would give 0, which BattleScreen plays in place instead of in flight.
    view_.PlayEffect("skill_p/" + skill->ReleaseEffect + "/fly", from, to,
                     static_cast<float>(rules::kFlightMills) / 1000, std::move(done));
}

void BattleManager::BattleHitEffect(const PlanTable::Skill* skill, engine::Vec2 at) {
    if (EffectsOn(skill)) view_.PlayEffect("skill_p/" + skill->ReleaseEffect + "/hit", at, at, 0, nullptr);
}

void BattleManager::BattleSkillRangeEffect(const PlanTable::Skill* skill, engine::Vec2 at) {
    if (EffectsOn(skill)) view_.PlayEffect("skill_p/" + skill->ReleaseEffect + "/range", at, at, 0, nullptr);
}

void BattleManager::BuffEffect(const std::string& name, Role& target, int64_t duration, std::function<void()> done) {
    const int effect = view_.StartLoopingEffect("skill_p/" + name + "/buff", target.init_Position);
    if (effect == 0) return;
    FollowTarget(effect, target, target.Serial(), Now() + duration, std::move(done));
}

// Each call plans one step ahead, which either moves the picture and plans the next or ends the
// effect. A changed serial means that the object now stands for another fighter, so the picture
// ends rather than jumping to it. The reference may be held across the delay because the manager
// keeps its fighter objects for as long as it lives.
void BattleManager::FollowTarget(int effect, Role& target, uint64_t serial, int64_t end, std::function<void()> done) {
    timers_.After(kEffectFrameMills, Life(), [this, effect, &target, serial, end, done = std::move(done)]() mutable {
        if (target.Serial() == serial && !target.dead && Now() < end) {
            view_.MoveEffect(effect, target.init_Position);
            return FollowTarget(effect, target, serial, end, std::move(done));
        }
        view_.EndEffect(effect);
        if (done) done();
    });
}

}  // namespace battle
