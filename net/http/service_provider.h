#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/routine.h"
#include "foundation/bytes/encoding.h"
#include "foundation/web/web_requests.h"
#include "net/http/upload_failure.h"
#include "net/messages/queries.h"
#include "net/messages/upload.h"
#include "net/messages/url.h"
#include "net/records/role_data.h"
#include "net/serializer/proto.h"

/// The client of the game service: each call posts a form to "gameRequest/<id>" and hands the reply record to its
/// handler on the main thread. A failed transfer shows "服务器链接失败，请稍后重试" and reaches no handler; a reply
/// that does not decode, or on which its handler throws, goes to the error log and shows nothing. Nothing is retried.
/// Main thread only; any filler, handler or action may be empty.
namespace ServiceProvider {

template <typename T>
using Filler = std::function<void(T&)>;
/// The record is null when the reply was empty.
template <typename T>
using Handler = std::function<void(const std::shared_ptr<T>&)>;

inline constexpr const char* kFailedText = "服务器链接失败，请稍后重试";
inline constexpr const char* kLoadingText = "请求数据中...";
/// What an upload's `error` gets when the service refused it without saying why, or said something undecodable.
inline constexpr const char* kUploadRefusedText = "存档上传失败";

/// The account of the last login, for new characters; 0 before.
inline int64_t uidTmp = 0;

/// The service's HOST:PORT.
const std::string& origin();

/// The token of the last login, kept in the key ring; empty before the first.
std::string loginToken();
void SetLoginToken(const std::string& token);

/// The form post itself, with the waiting mask when asked: a routine that is not yet started.
engine::Routine PostRequest(const std::string& url, UtilsExtend::FormFiller dataField,
                            UtilsExtend::TextAction returnCall, UtilsExtend::TextAction errorCall, bool needLoading);

namespace detail {

/// Starts a call. `data` makes the "data" field, and runs inside this call; without it the field is left out.
/// `reply` gets the body, and may throw when it is malformed.
void Call(Data::Url id, std::function<std::string()> data, UtilsExtend::TextAction reply, bool loading);

template <typename T>
std::shared_ptr<T> Decode(const std::string& body) {
    if (body.empty()) return nullptr;
    return Serializer::Proto::Unmarshal<T>(UtilsExtend::Base64ToBytes(body));
}

}  // namespace detail

/// Sends a T1 that `req` fills; without a filler, no record at all. The reply is read as a T2.
template <typename T1, typename T2>
void SendDataToServer(Data::Url httpId, Filler<T1> req, Handler<T2> res, bool loading) {
    std::function<std::string()> data;
    if (req) {
        data = [req = std::move(req)] {
            T1 record;
            req(record);
            return UtilsExtend::ToBase64(Serializer::Proto::Marshal(record));
        };
    }
    detail::Call(
        httpId, std::move(data),
        [res = std::move(res)](const std::string& body) {
            const std::shared_ptr<T2> reply = detail::Decode<T2>(body);
            if (res) res(reply);
        },
        loading);
}

/// For the requests that carry no record: T1 only names the request.
template <typename T1, typename T2>
void SendDataToServer(Data::Url httpId, Handler<T2> res, bool loading) {
    SendDataToServer<T1, T2>(httpId, Filler<T1>(), std::move(res), loading);
}

/// A refused code is shown in an alert, and `call` does not run.
void GetGiftCode(const std::string& code, std::function<void(const Data::ResGiftCodeReward&)> call);

/// The ping of a player who is online. The reply does not matter.
void PlayerOnline();

/// Whether the service saw the advert just watched.
void CheckAdWatched(std::function<void(bool)> isWatched);

/// A service's time outside these seconds since 1970 (the years 2000 to 3000) is no time at all, but another
/// record read as one.
inline constexpr int64_t kEarliestServiceSec = 946'684'800;
inline constexpr int64_t kLatestServiceSec = 32'503'680'000;

/// The service's time in seconds since 1970. A reply without a time in reach counts as a failed transfer: time away,
/// escorts and the days of sign-ins are counted from it.
void GetNowSec(std::function<void(int64_t)> call, bool needLoading);

/// Stores the character on the service; sends nothing before the first login. `succeed` runs when it was stored,
/// `error` on a failed transfer or a refusal. A refusal with a reason is shown in an alert first; closing that resets
/// the save and quits when the service orders it, and otherwise runs `error` with the reason, told.
void UploadUserData(const Data::RoleData& roledata, std::function<void()> succeed,
                    std::function<void(const UploadFailure&)> error, bool needLoading);

/// Any path of the service, with a form of the caller's own. The actions get the raw body or the failure.
void UrlRequest(const std::string& url, UtilsExtend::FormFiller postData, UtilsExtend::TextAction returnCall,
                UtilsExtend::TextAction errorCall);

}  // namespace ServiceProvider
