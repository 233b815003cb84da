#include "net/http/service_provider.h"

#include <fmt/core.h>

#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "engine/storage/key_ring.h"
#include "foundation/bytes/compress.h"
#include "foundation/cache/player_cache.h"
#include "foundation/text/number_text.h"
#include "net/host.h"

namespace ServiceProvider {
namespace {

constexpr float kMaskSeconds = 10;
/// The same name in the key ring and, where there is none, in the preferences.
constexpr const char* kTokenKey = "deviceTokenUser";

std::string RequestPath(Data::Url id) {
    return fmt::format("gameRequest/{}", static_cast<int32_t>(id));
}

std::string Url(const std::string& path) {
    return "http://" + origin() + "/" + path;
}

/// "device", "version" and "token" after whatever the caller put first.
void AddCommonFields(engine::web::Form& form) {
    form.emplace_back("device", engine::app::DeviceId());
    form.emplace_back("version", std::to_string(UtilsExtend::FindDigit(engine::app::Version())));
    form.emplace_back("token", loginToken());
}

void ShowFailure(const std::string& /*error*/) {
    // The form post has logged the reason.
    net::TheScreen().Fly(kFailedText);
}

/// A reply that must carry a record: an empty one counts as a failed transfer.
template <typename T, typename Action>
Handler<T> Required(Action action) {
    return [action = std::move(action)](const std::shared_ptr<T>& reply) {
        if (!reply) return ShowFailure("");
        action(*reply);
    };
}

void StartOnScreen(engine::Routine routine) {
    engine::StartRoutine(std::move(routine), net::TheScreen().CallOwner());
}

}  // namespace

const std::string& origin() {
    return engine::app::ServerAddress();
}

std::string loginToken() {
    // A clear copy exists only while the key ring could not take the token, and is then the newest.
    auto stored = PlayerCache::RestoreInLocal<std::string>(kTokenKey);
    if (!stored.empty()) return stored;
    return engine::TheKeyRing().Get(kTokenKey).value_or("");
}

void SetLoginToken(const std::string& token) {
    if (!engine::TheKeyRing().Set(kTokenKey, token)) {
        // Without a key ring no upload would ever be accepted again.
        engine::log::Warning("The key ring cannot keep the login token; it stays in the preferences");
        return PlayerCache::StoreInLocal(kTokenKey, token);
    }
    if (PlayerCache::HasKey(kTokenKey)) PlayerCache::StoreInLocal(kTokenKey, std::string());
}

engine::Routine PostRequest(const std::string& url, UtilsExtend::FormFiller dataField,
                            UtilsExtend::TextAction returnCall, UtilsExtend::TextAction errorCall, bool needLoading) {
    if (needLoading) {
        // Either outcome ends the mask before the caller hears of it.
        auto end_mask = std::make_shared<std::function<void()>>(net::TheScreen().Loading(kLoadingText, kMaskSeconds));
        const auto unmasked = [end_mask](UtilsExtend::TextAction action) -> UtilsExtend::TextAction {
            return [end_mask, action = std::move(action)](const std::string& text) {
                if (*end_mask) std::exchange(*end_mask, {})();
                if (action) action(text);
            };
        };
        returnCall = unmasked(std::move(returnCall));
        errorCall = unmasked(std::move(errorCall));
    }
    return UtilsExtend::PostRequest(Url(url), std::move(dataField), std::move(returnCall), std::move(errorCall));
}

namespace detail {

void Call(Data::Url id, std::function<std::string()> data, UtilsExtend::TextAction reply, bool loading) {
    auto fill = [data = std::move(data)](engine::web::Form& form) {
        if (data) form.emplace_back("data", data());
        AddCommonFields(form);
    };
    auto read = [id, reply = std::move(reply)](const std::string& body) {
        // A reply that does not decode, or a handler that fails on it, is the service's or the game's fault, not the
        // connection's: it goes to the log, never quoting the body, which may carry a token, and shows nothing.
        engine::log::Guard(fmt::format("The reply to request {}", static_cast<int32_t>(id)), [&] { reply(body); });
    };
    StartOnScreen(PostRequest(RequestPath(id), std::move(fill), std::move(read), ShowFailure, loading));
}

}  // namespace detail

void GetGiftCode(const std::string& code, std::function<void(const Data::ResGiftCodeReward&)> call) {
    SendDataToServer<Data::ReqGiftCodeReward, Data::ResGiftCodeReward>(
        Data::Url::GiftCodeReward, [code](Data::ReqGiftCodeReward& request) { request.Code = code; },
        Required<Data::ResGiftCodeReward>([call = std::move(call)](const Data::ResGiftCodeReward& reply) {
            if (!reply.Msg.empty()) return net::TheScreen().Alert(reply.Msg, {});
            if (call) call(reply);
        }),
        true);
}

void PlayerOnline() {
    SendDataToServer<Data::ReqOnlineState, Data::ResOnlineState>(Data::Url::OnlineState, {}, false);
}

void CheckAdWatched(std::function<void(bool)> isWatched) {
    SendDataToServer<Data::ReqCheckAdWatched, Data::ResCheckAdWatched>(
        Data::Url::CheckAdWatched,
        Required<Data::ResCheckAdWatched>([isWatched = std::move(isWatched)](const Data::ResCheckAdWatched& reply) {
            if (isWatched) isWatched(reply.Watched);
        }),
        true);
}

void GetNowSec(std::function<void(int64_t)> call, bool needLoading) {
    SendDataToServer<Data::ReqServerTimeNow, Data::ResServerTimeNow>(
        Data::Url::ServerTimeNow,
        Required<Data::ResServerTimeNow>([call = std::move(call)](const Data::ResServerTimeNow& reply) {
            if (reply.Sec < kEarliestServiceSec || reply.Sec >= kLatestServiceSec) {
                engine::log::Error("The reply to request {} holds no time in reach",
                                   static_cast<int32_t>(Data::Url::ServerTimeNow));
                return ShowFailure("");
            }
            if (call) call(reply.Sec);
        }),
        needLoading);
}

void UploadUserData(const Data::RoleData& roledata, std::function<void()> succeed,
                    std::function<void(const UploadFailure&)> error, bool needLoading) {
    const std::string token = loginToken();
    if (token.empty()) return;

    auto fill = [token,
                 zipped = Compress::CompressData(Serializer::Proto::Marshal(roledata))](engine::web::Form& form) {
        const Data::ReqUploadPlayerData request{token, zipped};
        form.emplace_back("data", UtilsExtend::ToBase64(Serializer::Proto::Marshal(request)));
        AddCommonFields(form);
    };
    auto read = [succeed, error](const std::string& body) {
        auto reply = std::make_shared<Data::ResUploadPlayerData>();
        const bool readable = engine::log::Guard("The reply to an upload", [&] {
            if (auto decoded = detail::Decode<Data::ResUploadPlayerData>(body)) reply = std::move(decoded);
        });
        if (readable && reply->Succeed) {
            if (succeed) succeed();
        } else if (readable && !reply->ErrorMsg.empty()) {
            const bool reset = reply->ClearLocal || reply->BanLogin;
            // A refusal is a failure too, once the player has read why: whoever waits for the upload stops waiting.
            net::TheScreen().Alert(reply->ErrorMsg, [reset, error, reason = reply->ErrorMsg] {
                if (reset) {
                    net::ThePlayerStore().ResetSaveAndQuit();
                } else if (error) {
                    error({.reason = reason, .told = true});
                }
            });
        } else if (error) {
            error({.reason = kUploadRefusedText});
        }
    };
    auto failed = [error](const std::string& reason) {
        if (error) error({.reason = reason});
    };
    StartOnScreen(PostRequest(RequestPath(Data::Url::UploadPlayerData), std::move(fill), std::move(read),
                              std::move(failed), needLoading));
}

void UrlRequest(const std::string& url, UtilsExtend::FormFiller postData, UtilsExtend::TextAction returnCall,
                UtilsExtend::TextAction errorCall) {
    StartOnScreen(PostRequest(url, std::move(postData), std::move(returnCall), std::move(errorCall), false));
}

}  // namespace ServiceProvider
