#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/economy_rows.h"
#include "core/player/role_data.h"

// The rules of the treasure wheel, apart from its page: the dig sites and their wheels, what a pick costs, which slots
// it may win, and the adverts for maps and new wheels. A pick is paid, won and granted at once; the spin that follows
// only shows it, so nothing is lost when the game ends in mid-spin.
namespace Pages::Lottery {

inline constexpr int32_t kSlots = 12;
inline constexpr int32_t kMapId = 3009;
inline constexpr int32_t kGrandSlot = 3;
/// The slots of the second team, open from the seventh pick on.
inline constexpr std::array<int32_t, 2> kSecondSlots{6, 12};
/// The nine plain slots, in the order in which a new wheel fills them.
inline constexpr std::array<int32_t, 9> kPlainSlots{1, 2, 4, 5, 7, 8, 9, 10, 11};
/// Picks made before the second team's slots open.
inline constexpr int32_t kSecondOpensAt = 6;
inline constexpr int64_t kFirstCost = 200;
inline constexpr int64_t kCostStep = 200;
/// Adverts a day, for maps and for new wheels each.
inline constexpr int32_t kAdvertsADay = 3;
inline constexpr int64_t kMapsPerAdvert = 2;

inline constexpr const char* kSpinningText = "请等待停止转动";
inline constexpr const char* kNoDiamondText = "元宝不足";
inline constexpr const char* kNoMapText = "藏宝图不足";
inline constexpr const char* kNoAdvertText = "次数不足了，明天再来吧";
inline constexpr const char* kAskMapAdvert = "是否观看广告获得2个藏宝图？";
inline constexpr const char* kPrizeTitle = "恭喜获得";
inline constexpr const char* kNeedText = "本次需要消耗元宝{}或一个藏宝图";

/// How a pick is paid.
enum class PickKind { BaoTu = 0, Diamond = 1 };

/// One dig site: its name and its rows by team, in table order.
struct Site {
    std::string name;
    std::array<std::vector<const PlanTable::Lottery*>, 3> teams;
};

/// Every dig site of the table, in the order of its first row. Stands for lotteryNameGroupMap, grouped afresh when
/// asked: the table is small, and a copy kept aside would be one more thing to keep in step with it.
std::vector<Site> Sites();
std::optional<Site> FindSite(const std::string& name);

/// Draws a new wheel for the site and stores it in place of the old one. Null for a site that the table lacks.
std::shared_ptr<Data::LotteryData> CreateLotteryData(DataBase::RoleData& role, const std::string& site);
/// The site's wheel, drawn anew when there is none or when a slot names a row that is missing or of another site.
std::shared_ptr<Data::LotteryData> WheelOf(DataBase::RoleData& role, const std::string& site);

int32_t PickCount(const Data::LotteryData& wheel);
/// Premium currency for the next pick.
int64_t PickCost(const Data::LotteryData& wheel);
/// The slots that the next pick may win, in slot order.
std::vector<int32_t> EligibleSlots(const Data::LotteryData& wheel);

/// Why the pick may not be paid; none when it may.
std::optional<std::string> CheckPick(const DataBase::RoleData& role, const Data::LotteryData& wheel, PickKind kind);

/// What a pick won.
struct Outcome {
    int32_t slot = 0;
    std::string prize;  ///< The row's cell "item id#count".
    ItemList items;     ///< In the bag already, as copies: these stay as they were won.
    /// The wheel as it stood before the pick: what the spin runs over, so that it gives nothing away.
    Data::LotteryData before;
    bool renewed = false;
};

/// Pays, wins a slot, puts its prize into the bag (without the top bar's flight, which the page shows when the spin
/// ends) and renews the wheel when the grand slot or the twelfth slot was won. None, changing nothing, when CheckPick
/// refuses or the wheel has no slot left.
std::optional<Outcome> Pick(DataBase::RoleData& role, const std::string& site, PickKind kind);

/// Steps of a spin that stops on `slot`: three whole laps, then up to the slot.
int32_t SpinSteps(int32_t slot);
/// The wait after step `step` of a spin, in milliseconds: the first lap speeds up, two laps run fast, the last slows.
/// Stands for roundList and its fourth lap: a formula of the step, so that no table of delays needs filling.
float StepDelay(int32_t step);
/// The slot that step `step` lights.
int32_t SlotOfStep(int32_t step);

/// Why no advert for maps, or for a new wheel, may be watched today; none when one may.
std::optional<std::string> CheckMapAdvert(const Data::AdFlashTimeData& counters);
std::optional<std::string> CheckWheelAdvert(const Data::AdFlashTimeData& counters);
/// Counts the confirmed advert and pays it out.
void GrantMapAdvert(DataBase::RoleData& role, Data::AdFlashTimeData& counters);
void GrantWheelAdvert(DataBase::RoleData& role, Data::AdFlashTimeData& counters, const std::string& site);

}  // namespace Pages::Lottery
