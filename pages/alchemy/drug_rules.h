#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/config/economy_rows.h"
#include "core/player/role_data.h"

// The rules of the alchemy page, apart from the page: which recipes the furnace offers, whether a brew is covered,
// starting, finishing and collecting a brew, and raising the furnace. A brew lives in the record alone (its output and
// its end by the device's clock), so it ends on time whether the game was on screen, in the background or closed.
namespace Pages::Drug {

inline constexpr int32_t kTopLevel = 20;
inline constexpr int32_t kMaterialTeam = 4;
/// Advert finishes a day.
inline constexpr int32_t kFinishesADay = 10;

inline constexpr const char* kIdleText = "未开始";
inline constexpr const char* kLevelText = "Lv.{} +";
inline constexpr const char* kShortText = "材料不足，无法合成";
inline constexpr const char* kRunningText = "已有进行中的炼丹";
inline constexpr const char* kStartedText = "开始炼丹";
inline constexpr const char* kNoBrewText = "没有进行中的炼丹";
inline constexpr const char* kNoFinishText = "今日的次数已用尽";
inline constexpr const char* kTopLevelText = "丹炉已达最高等级";
inline constexpr const char* kUpgradeShortText = "需求不足";
inline constexpr const char* kUpgradeTitle = "你需要下列道具升级丹炉至{}级";

/// The three material cells of a recipe.
std::vector<std::string> Cells(const PlanTable::Synthesis& recipe);

/// The recipes that a furnace of `level` offers, in table order.
std::vector<const PlanTable::Synthesis*> Listed(int32_t level);
/// The alchemy materials in the bag, in bag order.
ItemList Materials(const DataBase::RoleData& role);

/// What `rate` batches take, summed per item id in the order of first mention.
std::vector<std::pair<int32_t, int64_t>> Needs(const PlanTable::Synthesis& recipe, int32_t rate);
/// How much of the item counts towards a recipe: a currency or a stack as held; equipment by its pieces that are
/// neither worn nor locked.
int64_t Usable(const DataBase::RoleData& role, int32_t itemId);
/// Whether `rate` batches are covered.
bool Covered(const DataBase::RoleData& role, const PlanTable::Synthesis& recipe, int32_t rate);

bool Running(const DataBase::RoleData& role);
/// Whole seconds that the running brew takes from its start, by the longest recipe that gives its output; none when
/// no brew runs or no recipe gives it.
std::optional<int64_t> Length(const DataBase::RoleData& role);
/// Brings an end further from `nowSec` than the whole brew takes (the device's clock was set back) to `nowSec` plus
/// the whole brew, so that the brew is never held back by more than its own length. True when it moved the end.
bool KeepEndInReach(DataBase::RoleData& role, int64_t nowSec);
/// Seconds left of the brew by the device's clock; 0 or less once it is due.
int64_t Remaining(const DataBase::RoleData& role, int64_t nowSec);

/// Why `rate` batches may not start; none when they may.
std::optional<std::string> CheckBrew(const DataBase::RoleData& role, const PlanTable::Synthesis& recipe, int32_t rate);
/// Takes the materials (of equipment the pieces of the lowest star, then the lowest level, first) and starts the
/// brew; its length in seconds. None, changing nothing, when CheckBrew refuses.
std::optional<int64_t> StartBrew(DataBase::RoleData& role, const PlanTable::Synthesis& recipe, int32_t rate,
                                 int64_t nowSec);
/// Puts copies of the output into the bag, with the top bar's flight, and ends the brew. What it gave, apart from the
/// bag's records; empty when none ran.
ItemList Collect(DataBase::RoleData& role);
/// Collects the brew once it is due by the clock, keeping its end in reach first.
ItemList CollectIfDue(DataBase::RoleData& role, int64_t nowSec);

/// Why the advert may not be watched; none when it may.
std::optional<std::string> CheckFinish(const DataBase::RoleData& role, const Data::AdFlashTimeData& counters);
/// The brew that an advert is watched for: its end, which tells it from any brew started after it.
struct BrewMark {
    int64_t end = 0;
    std::vector<std::string> output;
};
BrewMark MarkOf(const DataBase::RoleData& role);
/// A confirmed advert collects the brew it was watched for and counts as one of the day's finishes. A brew that has
/// already been collected uses none, and gives nothing.
ItemList Finish(DataBase::RoleData& role, Data::AdFlashTimeData& counters, const BrewMark& mark);

/// The next level's row; null at the top level.
const PlanTable::SynthesisLevel* NextLevel(const DataBase::RoleData& role);
/// Why the furnace may not be raised; none when it may.
std::optional<std::string> CheckUpgrade(const DataBase::RoleData& role);
/// Pays and raises the furnace. False, changing nothing, when CheckUpgrade refuses.
bool Upgrade(DataBase::RoleData& role);

}  // namespace Pages::Drug
