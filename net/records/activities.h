#pragma once

#include <cstdint>
#include <tuple>

#include "foundation/ordered_map.h"

namespace Data {

/// An escort wagon on offer.
struct BiaoCheData {
    int32_t CnfId = 0;     ///< A PlanTable::Escort row.
    int64_t StartSec = 0;  ///< By the service's clock; 0 until it sets out.

    auto Fields() { return std::tie(CnfId, StartSec); }
};

/// A treasure wheel.
struct LotteryData {
    OrderedMap<int32_t, int32_t> LotteryMap;  ///< Slot to PlanTable::Lottery row.
    OrderedMap<int32_t, bool> PickedData;     ///< The slots already won.

    auto Fields() { return std::tie(LotteryMap, PickedData); }
};

/// The two sign-in calendars. Times are by the service's clock.
struct SignData {
    int32_t SignWeekDay = 0;      ///< Weekly rewards taken in this cycle, 0 to 6.
    int32_t ContinueWeekDay = 0;  ///< Days in a row, towards the five-day reward.
    int32_t NewRoleSignDay = 0;   ///< Seven-day rewards taken.
    int64_t WeekSignLastSec = 0;
    int64_t NewRoleSignSec = 0;

    auto Fields() { return std::tie(SignWeekDay, ContinueWeekDay, NewRoleSignDay, WeekSignLastSec, NewRoleSignSec); }
};

/// How many adverts were watched today, by reward.
struct AdFlashTimeData {
    int64_t AdFlashTimeSec = 0;          ///< The last daily reset, by the service's clock.
    int32_t LotteryAdFlashTimes = 0;     ///< Treasure-wheel refreshes.
    int32_t DiamondWatchTimes = 0;       ///< Premium currency.
    int32_t LotteryTicketTimes = 0;      ///< Treasure maps.
    int32_t DiamondWatchTotalTimes = 0;  ///< Premium currency, ever: the daily reset leaves it.
    int32_t DrugFastTimes = 0;           ///< Alchemy speed-ups.
    int32_t CargoAdTimes = 0;            ///< Escort refreshes.

    auto Fields() {
        return std::tie(AdFlashTimeSec, LotteryAdFlashTimes, DiamondWatchTimes, LotteryTicketTimes,
                        DiamondWatchTotalTimes, DrugFastTimes, CargoAdTimes);
    }
};

struct RoleGift {
    int32_t Id = 0;
    int32_t Point = 0;

    auto Fields() { return std::tie(Id, Point); }
};

}  // namespace Data
