#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/config/training_rows.h"
#include "core/player/role_data.h"
#include "net/records/attribute.h"

// The rules of training, apart from the page that offers them: which exercise may be unlocked and what it costs,
// which one trains, and what one training tick brings. Exercises are rows of the exercise table; a stored exercise
// without a row is passed over everywhere.
namespace Pages::Training {

/// One training tick every ten seconds of real time, while the game runs.
inline constexpr float kTickMills = 10'000;
inline constexpr int64_t kTickSeconds = 10;
/// Every twenty levels of an exercise make a star.
inline constexpr int32_t kLevelsPerStar = 20;

inline constexpr const char* kPreviousLocked = "前置训练种类未解锁";
inline constexpr const char* kNoCost = "无法解锁";
inline constexpr const char* kShortOf = "{}不足{}";
inline constexpr const char* kAskUnlock = "需求{} * {} 解锁{}";
inline constexpr const char* kAskTrain = "是否确定训练 {} ?";
inline constexpr const char* kTip = "{}\n练功值+{}";
inline constexpr const char* kLevelUp = "{} 等级提升";
inline constexpr const char* kLevelText = "Lv.{}";
inline constexpr const char* kExpText = "{}/{}";
inline constexpr const char* kNoExp = "-/-";

/// The exercises of one group, in table order.
struct Group {
    std::string name;
    std::vector<const PlanTable::LianGong*> rows;
};
/// The groups in the order of their first exercise.
std::vector<Group> Groups();

/// What unlocking an exercise costs.
struct Cost {
    int32_t itemId = 0;
    int64_t count = 0;
};
/// None when the exercise names no cost; a part that is no number counts 0.
std::optional<Cost> CostOf(const PlanTable::LianGong& kind);
/// The catalogue name of the cost's item; empty for an unknown item.
std::string ItemName(int32_t itemId);

/// The exercise's progress; null while it is locked.
Data::KongFuInfo* Info(DataBase::RoleData& role, int32_t kind);
const Data::KongFuInfo* Info(const DataBase::RoleData& role, int32_t kind);

/// Why the exercise may not be unlocked now; none when it may. `group` is its group's exercises: all but the first
/// need the exercise before them unlocked. An exercise unlocked already gives an empty refusal, which shows nothing.
std::optional<std::string> CheckUnlock(const DataBase::RoleData& role, const PlanTable::LianGong& kind,
                                       std::span<const PlanTable::LianGong* const> group);
/// The question that comes before paying.
std::string UnlockQuestion(const PlanTable::LianGong& kind);
/// Checks again, pays and unlocks at level 1. False, changing nothing, when the rules refuse by now.
bool Unlock(DataBase::RoleData& role, const PlanTable::LianGong& kind,
            std::span<const PlanTable::LianGong* const> group);

/// The exercise being trained; null when none is, or when the stored one has no row or is locked.
const PlanTable::LianGong* Selected(const DataBase::RoleData& role);
std::string SelectQuestion(const PlanTable::LianGong& kind);
/// Trains this exercise, the others keeping their levels: from `now` on, or, without it, from the last tick, whose
/// time stands. False when it is locked.
bool Select(DataBase::RoleData& role, int32_t kind, std::optional<int64_t> now);

/// The last level of the table: an exercise stops there, with its attributes, its experience full.
int32_t TopLevel();
int32_t Stars(int32_t level);

/// Draws a training event; null when there are none.
using Draw = std::function<const PlanTable::Practicevalue*()>;
/// The game's draw, weighted by the events' weights.
const PlanTable::Practicevalue* DrawEvent();

/// What one tick brought the exercise trained.
struct Outcome {
    const PlanTable::LianGong* kind = nullptr;
    /// The first event, the one the tip tells of.
    const PlanTable::Practicevalue* shown = nullptr;
    int64_t exp = 0;
    ItemList items;  ///< What the events brought, apart from the bag's records.
    bool levelUp = false;
};
/// One tick of `times` events, at `now` by the device clock: the time of the last tick becomes `now`, whatever
/// happens. The events' experience goes to the exercise trained and their items to the bag, with the icons flying
/// when `show`; the exercise gains one level at most, and what is left over stays for the next tick. None when
/// nothing is trained.
std::optional<Outcome> Tick(DataBase::RoleData& role, int32_t times, int64_t now, bool show,
                            const Draw& draw = DrawEvent);
/// The ticks missed between the last tick and `now`: whole ten-second spans, none for a clock set back.
int32_t MissedTicks(int64_t lastTick, int64_t now);
/// What the game makes up when it starts: the ticks missed since the last one, in one tick. A record that never
/// trained only starts its clock.
std::optional<Outcome> CatchUp(DataBase::RoleData& role, int64_t now, const Draw& draw = DrawEvent);

/// What an exercise's bar shows.
struct Bar {
    std::string level;
    std::string exp;
    /// None leaves the fill as it is.
    std::optional<float> fill;
    int32_t stars = 0;
};
/// A locked exercise (null) shows level 0 and a full bar.
Bar BarOf(const Data::KongFuInfo* info);
/// What the exercise grants at its present level.
Data::Attribute LevelAttribute(const Data::KongFuInfo& info);
std::string TipText(const PlanTable::Practicevalue& event);
std::string LevelUpText(const PlanTable::LianGong& kind);

/// The attribute totals and the main fighter, after a change of what the character has.
void RefreshTotals(DataBase::RoleData& role);

}  // namespace Pages::Training
