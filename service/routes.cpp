/*
 * Turns HTTP requests into calls on GameService and into files of the release. RejectUnused sees a
 * request first; a POST then goes through ReadForm, Post and Answer, where the number in the path
 * picks the message type to decode and the method to call, and that reply goes back as Base64
 * text. A GET sends a file. A step that cannot go on throws a Rejection, which SetErrorStatus
 * turns into the status, so the handlers need no error paths of their own.
 */
#include "service/routes.h"

#include <httplib.h>

#include <charconv>

#include "engine/base/log.h"
#include "engine/storage/files.h"
#include "foundation/bytes/encoding.h"
#include "net/messages/url.h"
#include "net/serializer/proto.h"
#include "service/game_service.h"

namespace service {
namespace {

using httplib::Request;
using httplib::Response;
using Form = httplib::Params;

constexpr size_t kMaxFormBytes = size_t{4} << 20;
constexpr std::string_view kRequestPath = "/gameRequest/";

enum Status { kBadRequest = 400, kForbidden = 403, kNotFound = 404, kTooLarge = 413, kInternalError = 500 };

/// Ends a request with an error that is the client's doing.
struct Rejection {
    Status status;
};

/// The limit counts the bytes as they come out of any encoding, so a compressed body cannot get round it.
Form ReadForm(const Request& request, const httplib::ContentReader& read) {
    if (request.is_multipart_form_data()) throw Rejection{kBadRequest};
    std::string body;
    // Decides the status when the read fails before any chunk comes: a declared length over the
    // limit gives 413, while a smaller one, or a missing one, which reads as 0, gives 400.
    bool fits = request.get_header_value<uint64_t>("Content-Length") <= kMaxFormBytes;
    const bool complete = read([&](const char* data, size_t size) {
        // The body never outgrows the limit, so the subtraction cannot wrap. With 4194300 bytes
        // held, 4 more fit and 5 stop the read.
        fits = size <= kMaxFormBytes - body.size();
        if (fits) body.append(data, size);
        return fits;
    });
    if (!complete) throw Rejection{fits ? kBadRequest : kTooLarge};

    Form form;
    httplib::detail::parse_query_text(body, form);
    return form;
}

std::string Field(const Form& form, const char* name) {
    const auto found = form.find(name);
    return found == form.end() ? std::string() : found->second;
}

// The whole text must be the number: "", "12x", " 12", "+12" and a value too large for T are
// refused. The caller picks the status, as a bad number in the path means 404 but one in a field
// 400.
template <typename T>
T ParseNumber(std::string_view text, Status otherwise) {
    T number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) throw Rejection{otherwise};
    return number;
}

// Decodes the `data` field, Base64 around a serialized message. Input that ends in a
// std::logic_error or in no record is the client's doing and gives 400; any other std::exception
// goes on to SetErrorStatus and gives 500.
template <typename T>
T Record(const Form& form) {
    std::shared_ptr<T> record;
    try {
        Serializer::Proto::Unmarshal(UtilsExtend::Base64ToBytes(Field(form, "data")), record);
    } catch (const std::logic_error&) {
        throw Rejection{kBadRequest};
    }
    if (!record) throw Rejection{kBadRequest};
    return std::move(*record);
}

engine::Bytes Answer(GameService& game, Data::Url id, const Request& request, const Form& form) {
    using Data::Url;
    using Serializer::Proto::Marshal;
    switch (id) {
        case Url::AccountRegister:
            return Marshal(game.Register(Record<Data::ReqAccountRegister>(form), request.remote_addr));
        case Url::LoginToGame: return Marshal(game.Login(Record<Data::ReqLoginToGame>(form)));
        case Url::UploadPlayerData: return Marshal(game.Upload(Record<Data::ReqUploadPlayerData>(form)));
        case Url::ServerNotice: return Marshal(game.Notice());
        case Url::CheckAdWatched: return Marshal(game.ConfirmAdvert(Field(form, "token")));
        case Url::ServerTimeNow: return Marshal(GameService::Now());
        case Url::GiftCodeReward: return Marshal(game.Redeem(Record<Data::ReqGiftCodeReward>(form)));
        case Url::RankList: return Marshal(game.Ranking(Record<Data::ReqRankList>(form)));
        case Url::OnlineState: return Marshal(Data::ResOnlineState());
    }
    // Post casts whatever int32_t the path holds, so an id with no case above ends here as 404.
    throw Rejection{kNotFound};
}

/// The text of the reply to a form.
std::string Post(GameService& game, const Request& request, const Form& form) {
    const std::string_view path = request.path;
    if (path.starts_with(kRequestPath)) {
        const auto id = static_cast<Data::Url>(ParseNumber<int32_t>(path.substr(kRequestPath.size()), kNotFound));
        return UtilsExtend::ToBase64(Answer(game, id, request, form));
    }
    if (path != "/advertWatched") throw Rejection{kNotFound};
    const auto role_id = ParseNumber<int64_t>(Field(form, "extra"), kBadRequest);
    if (!game.RecordAdvert(Field(form, "user_id"), role_id)) throw Rejection{kForbidden};
    return "ok";
}

void SendFile(const std::filesystem::path& file, Response& response) {
    std::error_code ignored;
    // With an error code given, a path that cannot be examined counts as no file and gives 404;
    // the throwing form would end as 500.
    if (!std::filesystem::is_regular_file(file, ignored)) throw Rejection{kNotFound};
    const engine::Bytes bytes = engine::ReadFile(file);
    response.set_content(engine::AsText(bytes).data(), bytes.size(), "application/octet-stream");
}

// Rejection does not derive from std::exception, so it needs a handler of its own, and it is not
// logged. For other errors the text goes to the log and the client gets only the status.
void SetErrorStatus(const Request& /*request*/, Response& response, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Rejection& rejection) {
        response.status = rejection.status;
    } catch (const std::exception& error) {
        engine::log::Error("service: {}", error.what());
        response.status = kInternalError;
    }
}

/// The library would hold the body of any other method in memory, and a copy of a file for each range asked for.
httplib::Server::HandlerResponse RejectUnused(const Request& request, Response& response) {
    const bool known = request.method == "GET" || request.method == "HEAD" || request.method == "POST";
    if (known && request.ranges.empty()) return httplib::Server::HandlerResponse::Unhandled;
    response.status = kBadRequest;
    return httplib::Server::HandlerResponse::Handled;
}

}  // namespace

void AddRoutes(httplib::Server& http, GameService& game, const std::filesystem::path& content) {
    http.set_payload_max_length(kMaxFormBytes);
    http.set_pre_routing_handler(RejectUnused);
    http.set_exception_handler(SetErrorStatus);

    // Every path, so that no body is read but by ReadForm.
    http.Post(R"([\s\S]*)", [&game](const Request& request, Response& response, const httplib::ContentReader& read) {
        response.set_content(Post(game, request, ReadForm(request, read)), "text/plain");
    });

    http.Get(R"(/download/1sorvane2/Android/UpdateManifest\.txt)",
             [content](const Request&, Response& response) { SendFile(content / "UpdateManifest.txt", response); });
    // A name has no slash and starts with no dot, so it cannot leave the folder. Sizes are asked at the short address.
    http.Get(R"(/download/1sorvane2/(?:Android/AssetBundles/)?(\w[\w.-]{0,127}))",
             [content](const Request& request, Response& response) {
                 // Only the bare name is captured, so "ui.ab" asked for with or without the
                 // "Android/AssetBundles/" part is the same file.
                 SendFile(content / "AssetBundles" / request.matches[1].str(), response);
             });
}

}  // namespace service
