#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/messages/queries.h"
#include "net/records/rank_bean.h"

// The words and marks of the ranking, apart from the page that shows them. The page only reads: nothing here changes
// the player's record.
namespace Pages::Rank {

/// One tab: its toggle under "list/btnGroup", the ranking that it asks for, and the word above each value.
struct Tab {
    const char* toggle;
    Data::RankType type;
    const char* prefix;
};
inline constexpr std::array<Tab, 3> kTabs{{
    {"lvBtn", Data::RankType::Level, "等级"},
    {"atkBtn", Data::RankType::BattleCnt, "战力"},
    {"adBtn", Data::RankType::AdWatchTimes, "观看"},
}};
/// The places that stand on the podium and show their number plainly.
inline constexpr int kPodium = 3;
inline constexpr const char* kLaterPlaceColor = "white";

using Beans = std::vector<std::shared_ptr<Data::RankBean>>;

/// The word, a line break, and the value in Chinese units.
std::string ValueText(std::string_view prefix, int64_t value);
/// The place of row `index` (from 0): plain on the podium, in a white colour tag below it.
std::string PlaceText(int index);
/// Whether the row is the player's own.
bool IsOwn(const Data::RankBean& bean, int64_t roleUid);
/// Divides each value by `div`, toward zero, unless it is 0 or 1. Rows that are null are dropped first.
Beans Prepared(Beans beans, int32_t div);

}  // namespace Pages::Rank
