#pragma once

#include <cstdint>

namespace Data {

/// The operations of the game service, each with the records Req<name> and Res<name>. The number is part of the path.
enum class Url : int32_t {
    AccountRegister = 0,
    LoginToGame = 1,
    UploadPlayerData = 2,
    ServerNotice = 3,
    CheckAdWatched = 4,
    ServerTimeNow = 5,
    GiftCodeReward = 6,
    RankList = 7,
    OnlineState = 8,
};

}  // namespace Data
