/*
 * Runs the battle on simulated time: each step moves the calendar clock first and the battle's
 * timers after it by the same amount, so that work the timers set off finds the calendar already
 * there. The player's hooks count deaths and grant offline earnings along the way.
 */
#include "tools/playthrough/field.h"

#include "core/player/data_base.h"
#include "core/player/offline_earnings.h"
#include "core/player/role_data.h"
#include "foundation/time/calendar.h"

namespace playthrough {
namespace {

constexpr int64_t kMillsPerSecond = 1000;
constexpr int64_t kMicrosPerMill = 1000;

}  // namespace

bool FieldView::PressBoss() {
    if (!boss_) return false;
    // The call hides the button, which replaces the action being run.
    const std::function<void()> press = std::move(boss_);
    // Emptied by hand, since a moved-from std::function may still hold something, and before the
    // call, so that a button set by the action itself is kept.
    boss_ = nullptr;
    press();
    return true;
}

void FieldPlayer::OfflineRewardGiven() {
    const auto earnings = Offline::GrantOfflineEarnings(DataBase::GetRoleData(), UtilsExtend::CurTimeOfSeconds());
    if (!earnings) return;
    offlineSeconds += earnings->gapSec;
    offlineKills += earnings->kills;
}

void FieldPlayer::MainFighterChanged(battle::BattleManager* manager, battle::Role* main) {
    // A death lets go of the fighter first; the end of a run tells of the one still standing.
    if (!main && manager && !manager->MainRole()) ++deaths;
    StorePlayer::MainFighterChanged(manager, main);
}

Field::Field(engine::VirtualClock& clock, FieldPlayer& player)
    : clock_(clock),
      timers_(static_cast<int64_t>(clock.Seconds() * kMillsPerSecond), clock.UnixMicros() / kMicrosPerMill),
      manager_(player, timers_, view_) {
    manager_.StartBattle();
}

void Field::Play(int64_t mills) {
    // Whole ticks only: a remainder shorter than a tick still plays a full one.
    for (int64_t played = 0; played < mills; played += battle::rules::kTickMills) {
        clock_.Advance(static_cast<double>(battle::rules::kTickMills) / kMillsPerSecond);
        timers_.AdvanceTo(timers_.NowMills() + battle::rules::kTickMills);
    }
}

void Field::Away(int64_t seconds) {
    // Focus goes before the time moves and returns after it, so the whole gap falls between the
    // two calls.
    manager_.OnApplicationFocus(false);
    clock_.Advance(static_cast<double>(seconds));
    timers_.AdvanceTo(timers_.NowMills() + seconds * kMillsPerSecond);
    manager_.OnApplicationFocus(true);
}

}  // namespace playthrough
