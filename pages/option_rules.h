#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/config/catalogue_rows.h"
#include "core/player/role_data.h"
#include "net/messages/queries.h"

// The rules of the settings page that change the record or decide a refusal, apart from the page.
namespace Pages::Option {

inline constexpr const char* kFirstTrack = "当前第一首";
inline constexpr const char* kLastTrack = "当前最后一首";
inline constexpr const char* kNoComma = "加个英文逗号写名字啊??";
inline constexpr const char* kNoName = "名字不能为空";
inline constexpr const char* kIllegalName = "请文明用语";
inline constexpr const char* kNoSect = "对不起你输入的门派不存在";
inline constexpr const char* kNoCode = "请先输入激活码";
inline constexpr const char* kBadCode = "激活码无效";
inline constexpr const char* kUsedCode = "礼包码已使用";
inline constexpr const char* kGained = "恭喜获得";

/// A step through the track list: the track to play, and the refusal to show when the step went past an end.
struct TrackStep {
    int32_t index = 0;
    const char* refusal = nullptr;
};
/// From `index` by `delta` within `count` tracks. An index already outside the list is brought into it first.
/// With no tracks there is nothing to play: the index is -1.
TrackStep StepTrack(int32_t index, int32_t delta, int32_t count);

/// What the save reset was asked for: the sect and the new name.
struct Reset {
    const PlanTable::MenPai* sect = nullptr;
    std::string name;
};
/// "sect,name" with one ASCII comma; otherwise the refusal to show.
std::variant<Reset, std::string> CheckReset(std::string_view text);

/// Takes a gift code's reward into the record, once per code id, and leaves in `gained` the reward as it was taken,
/// apart from the bag's records. The refusal when nothing is taken.
std::optional<std::string> Redeem(DataBase::RoleData& role, const Data::ResGiftCodeReward& reply, ItemList& gained);

}  // namespace Pages::Option
