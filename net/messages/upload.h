#pragma once

#include <tuple>
#include <vector>

#include "net/serializer/text.h"

namespace Data {

struct ReqUploadPlayerData {
    Serializer::Text Token;
    std::vector<uint8_t> ZipPlayerData;  ///< GZip of the marshalled RoleData.

    auto Fields() { return std::tie(Token, ZipPlayerData); }
};

struct ResUploadPlayerData {
    bool BanLogin = false;      ///< The account is barred.
    Serializer::Text ErrorMsg;  ///< For the player.
    bool Succeed = false;       ///< The save was stored.
    bool ClearLocal = false;    ///< The device's own save is to be reset.

    auto Fields() { return std::tie(BanLogin, ErrorMsg, Succeed, ClearLocal); }
};

}  // namespace Data
