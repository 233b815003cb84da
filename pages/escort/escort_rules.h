#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/config/rows.h"
#include "core/player/role_data.h"
#include "engine/base/color.h"

// The rules of the escort, apart from its page: the four wagons on offer, their refreshes, the start and the end of
// the one escort that may run. Every action reads the record as it is at that moment, so an answer or an advert that
// comes late finds the state that it meets, never the one that it was asked for.
namespace Pages::Escort {

using Wagon = std::shared_ptr<Data::BiaoCheData>;

inline constexpr size_t kOffers = 4;
/// Refreshes a day, free and advert ones together.
inline constexpr int32_t kFreeRefreshes = 10;
/// An advert refresh is offered only among the first refreshes of a day.
inline constexpr int32_t kAdRefreshes = 3;
inline constexpr int64_t kSecondsPerMinute = 60;

inline constexpr const char* kRunningText = "已有进行中的押镖";
inline constexpr const char* kUsedUpText = "次数用尽";
inline constexpr const char* kAdUsedUpText = "刷新次数不足";
inline constexpr const char* kPickFirstText = "请先点选要押送的镖车";
inline constexpr const char* kLeftWord = "剩余";
inline constexpr const char* kDoneTitle = "押镖完成";

/// The wagon's row; null for an id that the tables lack.
const PlanTable::Escort* RowOf(const Data::BiaoCheData& wagon);
/// The colour of a wagon's name by its grade 0 to 4; none for any other grade.
std::optional<engine::Color> GradeColour(int32_t colour);
/// Whole seconds that the escort of this row takes.
int64_t Duration(const PlanTable::Escort& row);

/// Whether any wagon has set out.
bool CheckHaveStart(const DataBase::RoleData& role);

/// Four new offers in place of all, by the advert weights or the free ones. A row of weight 0 is never drawn.
void FlashBiaoChe(DataBase::RoleData& role, bool useAd);
/// Makes the offers whole: the first four of a record, and a fresh offer by the free weights in place of any wagon
/// whose row the tables no longer have, running or not. True when something changed.
bool PrepareOffers(DataBase::RoleData& role);

/// Why the offers may not be refreshed now; none when they may.
std::optional<std::string> CheckRefresh(const DataBase::RoleData& role, const Data::AdFlashTimeData& counters,
                                        bool useAd);
/// Checks again, then counts the refresh and draws the offers anew. The text to show either way, and whether it was
/// done.
struct Outcome {
    bool done = false;
    std::string text;
};
Outcome Refresh(DataBase::RoleData& role, Data::AdFlashTimeData& counters, bool useAd);

/// Why the wagon may not set out: an escort runs, or no wagon of the offers is chosen. None when it may.
std::optional<std::string> CheckStart(const DataBase::RoleData& role, const Wagon& chosen);
/// Sets the wagon out at the service's time when it still may; false, changing nothing, when it may not.
bool Start(DataBase::RoleData& role, const Wagon& chosen, int64_t serverSec);

/// The escort that runs, with where it stands among the offers.
struct Running {
    Wagon wagon;
    const PlanTable::Escort* row = nullptr;
    size_t index = 0;
    int64_t startSec = 0;

    int64_t EndSec() const { return startSec + Duration(*row); }
};
/// The first wagon that has set out and has a row; none when no escort runs.
std::optional<Running> FindRunning(const DataBase::RoleData& role);
/// "<name>剩余<time left>" at device time `nowSec`, never more than the whole escort.
std::string Countdown(const Running& running, int64_t nowSec);
/// Device clocks may lag the service's by this much without being taken as set back.
inline constexpr int64_t kClockLagSec = 60;
/// Whether the device's clock at `nowSec` stands so far before the start that the service stamped that it must have
/// been set back.
bool ClockSetBack(const Running& running, int64_t nowSec);

/// Ends the escort when, at the service's time, it is over and it is still the one that set out at `startSec`: the
/// rewards go into the bag, the escort counter rises, and a new offer drawn by the free weights takes its place. The
/// rewards as they were paid, apart from the bag's records; none when nothing ended, so a second answer for the same
/// escort pays nothing.
std::optional<ItemList> Finish(DataBase::RoleData& role, const Wagon& wagon, int64_t startSec, int64_t serverSec);

}  // namespace Pages::Escort
