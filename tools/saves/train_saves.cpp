#include <cstdint>

#include "core/config/config_manager.h"
#include "pages/meridians/meridian_rules.h"
#include "pages/training/training_rules.h"
#include "tools/saves/saves.h"

// Training and meridians as a player has them late in the game: eight exercises unlocked and trained to various
// levels, one of them in training, and points put into the first meridians. The save "training" is the late one after
// a long time away, whose experience in hand lasts for many levels, one a tick.
namespace {

using PlanTable::ConfigManager;
namespace Training = Pages::Training;

/// Exercises 1 to 8, to these levels.
constexpr int32_t kLevels[] = {60, 45, 39, 25, 19, 12, 8, 3};
/// The exercise in training.
constexpr int32_t kTrained = 6;
/// The days of the long absence of the save "training".
constexpr int32_t kAwayDays = 30;
/// Any moment will do: the tick only notes it, and the journeys' clock starts afresh.
constexpr int64_t kSomeTime = 1'800'000'000;

/// Trains the exercise one tick at a time, as the game does, until it reaches the level.
void TrainTo(DataBase::RoleData& role, int32_t kind, int32_t level) {
    Training::Select(role, kind, kSomeTime);
    while (Training::Info(role, kind)->Level < level) Training::Tick(role, 1, kSomeTime, false);
}

const saves::Dresser kLate("late", 30, [](DataBase::RoleData& role) {
    for (const Training::Group& group : Training::Groups()) {
        for (const PlanTable::LianGong* kind : group.rows) {
            if (kind->Id <= static_cast<int32_t>(std::size(kLevels))) Training::Unlock(role, *kind, group.rows);
        }
    }
    for (int32_t kind = 1; kind <= static_cast<int32_t>(std::size(kLevels)); ++kind) {
        TrainTo(role, kind, kLevels[kind - 1]);
    }
    Training::Select(role, kTrained, kSomeTime);
    // The journeys start their clock at their own present: a save that never ticked makes up nothing.
    role.LastLianGongTimeSec = 0;

    // The trunk of the first group opened, and a step along it.
    const auto* root = ConfigManager::GetConfigById<PlanTable::Pulse>(1);
    const auto* next = ConfigManager::GetConfigById<PlanTable::Pulse>(2);
    for (int32_t i = 0; i < root->Limit; ++i) Pages::Meridians::AddPoint(role, *root);
    Pages::Meridians::AddPoint(role, *next);
});

const saves::Dresser kTrainingBase("training", 0, [](DataBase::RoleData& role) { saves::DressUp("late", role); });

const saves::Dresser kTrainingAway("training", 1, [](DataBase::RoleData& role) {
    Training::Tick(role, static_cast<int32_t>(kAwayDays * 24 * 3600 / Training::kTickSeconds), kSomeTime, false);
    role.LastLianGongTimeSec = 0;
});

}  // namespace
