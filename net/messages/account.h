#pragma once

#include <cstdint>
#include <memory>
#include <tuple>

#include "net/records/role_data.h"
#include "net/serializer/text.h"

namespace Data {

struct ReqAccountRegister {
    Serializer::Text Account;
    Serializer::Text Passwd;
    Serializer::Text DeviceId;
    int32_t Version = 0;  ///< The digits of the application's version: 1.2.3 gives 123.
    Serializer::Text DeviceType;
    Serializer::Text DeviceName;

    auto Fields() { return std::tie(Account, Passwd, DeviceId, Version, DeviceType, DeviceName); }
};

struct ResAccountRegister {
    Serializer::Text ErrMsg;  ///< Why it was refused; empty when the account was made.
    bool Succeed = false;

    auto Fields() { return std::tie(ErrMsg, Succeed); }
};

struct ReqLoginToGame {
    Serializer::Text Account;
    Serializer::Text Passwd;
    int32_t Version = 0;
    Serializer::Text DeviceId;

    auto Fields() { return std::tie(Account, Passwd, Version, DeviceId); }
};

struct ResLoginToGame {
    std::shared_ptr<RoleData> Data;  ///< Null, or without a name, when the account has no character yet.
    Serializer::Text Token;          ///< Sent with every later request.
    Serializer::Text ErrMsg;         ///< Why it was refused; empty when it was not.
    bool NeedIdCard = false;
    int32_t AccountId = 0;  ///< The RoleUid of a new character.

    auto Fields() { return std::tie(Data, Token, ErrMsg, NeedIdCard, AccountId); }
};

}  // namespace Data
