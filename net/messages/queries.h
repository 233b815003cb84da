#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "net/messages/no_fields.h"
#include "net/records/rank_bean.h"
#include "net/serializer/text.h"

namespace Data {

struct ReqServerNotice : NoFields {};

struct ResServerNotice {
    Serializer::Text Notice;

    auto Fields() { return std::tie(Notice); }
};

struct ReqCheckAdWatched : NoFields {};

struct ResCheckAdWatched {
    bool Watched = false;  ///< The service knows of the advert just watched, so its reward is due.

    auto Fields() { return std::tie(Watched); }
};

struct ReqServerTimeNow : NoFields {};

struct ResServerTimeNow {
    int64_t Sec = 0;  ///< Since 1970.

    auto Fields() { return std::tie(Sec); }
};

struct ReqGiftCodeReward {
    Serializer::Text Code;

    auto Fields() { return std::tie(Code); }
};

struct ResGiftCodeReward {
    Serializer::Text Msg;             ///< Why it was refused; empty when it was not.
    std::vector<std::string> Reward;  ///< Each "item id#count".
    int64_t Uid = 0;                  ///< The code's id, by which a save remembers it; 0 for an invalid code.

    auto Fields() { return std::tie(Msg, Reward, Uid); }
};

/// Level, combat power, adverts watched.
enum class RankType : int32_t { Level = 0, BattleCnt = 1, AdWatchTimes = 2 };

struct ReqRankList {
    RankType Tp = RankType::Level;

    auto Fields() { return std::tie(Tp); }
};

struct ResRankList {
    std::vector<std::shared_ptr<RankBean>> RankBeanList;  ///< Best first.

    auto Fields() { return std::tie(RankBeanList); }
};

struct ReqOnlineState : NoFields {};

struct ResOnlineState : NoFields {};

}  // namespace Data
