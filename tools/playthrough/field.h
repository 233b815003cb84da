#pragma once

#include <cstdint>
#include <functional>

#include "core/battle/battle_manager.h"
#include "core/battle/battle_view.h"
#include "core/battle/store_player.h"
#include "engine/base/clock.h"

// The battle without its page, on the virtual clock: the game's own manager, fighters and player store, shown on the
// null views. Only the boss button is kept, so that the player can press it.
namespace playthrough {

/// The null page, with a boss button that can be pressed.
class FieldView final : public battle::NullBattleView {
public:
    void SetBossButton(std::function<void()> action) override { boss_ = std::move(action); }

    bool BossOffered() const { return static_cast<bool>(boss_); }
    /// Presses the boss button when it is shown; false when it is not.
    bool PressBoss();

private:
    std::function<void()> boss_;
};

/// The player store, with the offline check answered at once by the virtual calendar, as the service would answer
/// it: the game's own grant of offline earnings, without the window that shows them.
class FieldPlayer final : public battle::StorePlayer {
public:
    void OfflineRewardGiven() override;
    void MainFighterChanged(battle::BattleManager* manager, battle::Role* main) override;

    /// The main fighter's deaths in battle.
    int64_t deaths = 0;
    /// The seconds of offline time granted so far, and the kills they brought.
    int64_t offlineSeconds = 0;
    int64_t offlineKills = 0;
};

/// One run of the game: the battle manager on timers that move with the virtual clock. A new field is a start of the
/// game; destroying it is a quit.
class Field {
public:
    Field(engine::VirtualClock& clock, FieldPlayer& player);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    /// Plays the battle on for `mills`, tick by tick, the calendar moving with it.
    void Play(int64_t mills);
    /// The game goes to the background for `seconds` and comes back: nothing runs meanwhile, and the battle's
    /// repeating work runs once on return, as a frame scheduler's does.
    void Away(int64_t seconds);

    battle::BattleManager& Manager() { return manager_; }
    FieldView& View() { return view_; }

private:
    engine::VirtualClock& clock_;
    battle::ManualTimers timers_;
    FieldView view_;
    battle::BattleManager manager_;
};

}  // namespace playthrough
