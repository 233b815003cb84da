#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "net/messages/account.h"
#include "net/messages/queries.h"
#include "net/messages/upload.h"
#include "service/database.h"
#include "service/login_guard.h"
#include "service/registration_limit.h"

namespace service {

/// The rules of the game service, apart from HTTP. Safe on any thread. A refusal is part of the reply; an exception
/// means that the service's own data could not be read or written.
class GameService {
public:
    /// The folder is made when it is missing.
    explicit GameService(const std::filesystem::path& data_folder);

    /// `address` is the network address that the request came from, which may make only a few accounts in a while.
    /// A refused registration checks no password.
    Data::ResAccountRegister Register(const Data::ReqAccountRegister& request, std::string_view address);
    /// A new token replaces the account's earlier ones. A token lasts while it is used: a device that holds a
    /// character has no way back to the login page. Few passwords are checked at once, a few more wait briefly for
    /// their turn and the rest are refused as busy; an account's repeated failures make it wait before its password is
    /// checked again.
    Data::ResLoginToGame Login(const Data::ReqLoginToGame& request);
    Data::ResUploadPlayerData Upload(const Data::ReqUploadPlayerData& request);
    Data::ResRankList Ranking(const Data::ReqRankList& request);

    Data::ResServerNotice Notice() const;
    Data::ResGiftCodeReward Redeem(const Data::ReqGiftCodeReward& request) const;
    static Data::ResServerTimeNow Now();

    /// False when the token is not valid.
    bool RecordAdvert(std::string_view token, int64_t role_id);
    /// Confirms each recorded advert once.
    Data::ResCheckAdWatched ConfirmAdvert(std::string_view token);

private:
    std::optional<int64_t> AccountOf(std::string_view token);

    std::filesystem::path bulletin_file_;
    Database database_;
    LoginGuard guard_;
    RegistrationLimit registrations_;
};

}  // namespace service
