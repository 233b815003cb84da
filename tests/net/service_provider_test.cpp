/*
 * Runs the HTTP client against a real server on loopback and checks both directions: the forms
 * that go out and what each kind of reply makes the game do. A test sets the fake service's answer
 * for an id, sends a request, and lets Settle play the engine until the host's notes can be
 * compared in order. The server handles requests on its own threads, so the answers and forms it
 * shares with the test sit behind one mutex. Notes, forms and logged problems are handed over when
 * taken, so a later check sees only what came after.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <mutex>
#include <thread>

#include "engine/platform/app.h"
#include "engine/storage/key_ring.h"
#include "engine/storage/preferences.h"
#include "foundation/bytes/compress.h"
#include "foundation/bytes/encoding.h"
#include "foundation/text/number_text.h"
#include "net/http/service_provider.h"
#include "tests/net/net_support.h"
#include "tests/support/engine_test.h"

namespace {

using Data::Url;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// Marshals the record first and then turns the bytes into base64, the form in which the fake
// service sends a record back.
template <typename T>
std::string Reply(const T& record) {
    return UtilsExtend::ToBase64(Serializer::Proto::Marshal(record));
}

/// The record in the "data" field of a posted form.
template <typename T>
std::shared_ptr<T> DataField(const std::string& form) {
    // Skips the five characters of "data=" and stops before the first '&', which base64 never
    // contains. This fits only a form whose first field is "data".
    const std::string field = form.substr(5, form.find('&') - 5);
    // Pluses are decoded as spaces, so a '+' in the base64 survives only when the sender wrote it
    // as %2B.
    return Serializer::Proto::Unmarshal<T>(UtilsExtend::Base64ToBytes(httplib::detail::decode_url(field, true)));
}

/// A stand-in for the game service on loopback, which answers each request id as told and keeps the forms it got.
class FakeService {
protected:
    FakeService() {
        server_.Post(R"(/gameRequest/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            // This runs on a server thread while the test may be inside Answer or TakeForms, hence
            // the lock around both maps of shared state.
            const std::lock_guard lock(mutex_);
            const int id = std::stoi(request.matches[1]);
            forms_.push_back({id, request.body});
            // An id that was given no answer gets status 200 with an empty body, which suits tests
            // that look only at the forms.
            const auto [status, body] = answers_.contains(id) ? answers_.at(id) : std::pair{200, std::string()};
            response.status = status;
            response.set_content(body, "text/plain");
        });
        // One request for each connection: the server closes it after answering, so no worker is
        // left waiting on an idle connection when the test ends.
        server_.set_keep_alive_max_count(1);
        // The system picks a free port, and it is bound before the thread starts, so the address
        // is complete when the derived class reads it.
        address_ = "127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::jthread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    // Stopping makes listen_after_bind return. Without it the join in the jthread's destructor
    // would wait forever.
    ~FakeService() { server_.stop(); }

    void Answer(Url id, std::string body, int status = 200) {
        const std::lock_guard lock(mutex_);
        // An answer stays in force for its id until a later call replaces it.
        answers_[static_cast<int>(id)] = {status, std::move(body)};
    }
    /// The raw bodies of the forms posted so far, with their ids.
    std::vector<std::pair<int, std::string>> TakeForms() {
        const std::lock_guard lock(mutex_);
        return std::exchange(forms_, {});
    }

    httplib::Server server_;
    std::string address_;
    std::jthread thread_;
    std::mutex mutex_;
    std::map<int, std::pair<int, std::string>> answers_;
    std::vector<std::pair<int, std::string>> forms_;
};

// The order of the bases matters. FakeService is built first, so its address has a port by the
// time EngineTest takes it, and at the end the engine is torn down before the server.
class Service : public FakeService, public support::EngineTest {
protected:
    Service() : EngineTest(address_) {}

    /// Plays until every transfer is over and its reply has been handled.
    std::vector<std::string> Settle() {
        Step(3);
        return host_.Take();
    }

    // The part that follows the optional "data" field. It stops right after "token=", so a test
    // appends the escaped token, or nothing before a login.
    std::string Common() const {
        return "device=" + engine::app::DeviceId() +
               "&version=" + std::to_string(UtilsExtend::FindDigit(engine::app::Version())) + "&token=";
    }

    RecordingHost host_;
};

TEST_F(Service, SendsTheFieldsInTheirOrder) {
    // Without a fill function the form has no "data" field at all. The RankList call passes one
    // that changes nothing, and its record is still sent. Neither call has a handler.
    ServiceProvider::SendDataToServer<Data::ReqServerNotice, Data::ResServerNotice>(Url::ServerNotice, {}, false);
    ServiceProvider::SendDataToServer<Data::ReqRankList, Data::ResRankList>(
        Url::RankList, [](Data::ReqRankList&) {}, {}, false);
    Settle();
    // The two requests travel side by side, so either may reach the service first.
    EXPECT_THAT(TakeForms(), UnorderedElementsAre(std::pair{3, Common()}, std::pair{7, "data=AQEAAAA%3D&" + Common()}));

    // The '+' in this token has to arrive as %2B, since a form reader takes a bare plus for a
    // space.
    ServiceProvider::SetLoginToken("t0k+n");
    ServiceProvider::PlayerOnline();
    Settle();
    EXPECT_THAT(TakeForms(), ElementsAre(std::pair{8, Common() + "t0k%2Bn"}));
}

TEST_F(Service, HandsOnTheReplyOrNothingAndShowsOnlyAFailedTransfer) {
    const auto noted = [this](const std::shared_ptr<Data::ResServerNotice>& reply) {
        host_.Note(reply ? "notice " + reply->Notice : "none")();
    };
    Answer(Url::ServerNotice, Reply(Data::ResServerNotice{"开服啦"}));
    ServiceProvider::SendDataToServer<Data::ReqServerNotice, Data::ResServerNotice>(Url::ServerNotice, noted, true);
    // The mask goes up with the call and comes down before the handler runs, so a handler never
    // works under it.
    EXPECT_THAT(Settle(), ElementsAre("mask 请求数据中...", "unmask", "notice 开服啦"));

    // An empty body with status 200 is not a failure: the handler runs with a null record.
    Answer(Url::ServerNotice, "");
    ServiceProvider::SendDataToServer<Data::ReqServerNotice, Data::ResServerNotice>(Url::ServerNotice, noted, false);
    EXPECT_THAT(Settle(), ElementsAre("none"));

    Answer(Url::ServerNotice, "", 500);
    ServiceProvider::SendDataToServer<Data::ReqServerNotice, Data::ResServerNotice>(Url::ServerNotice, noted, true);
    // After a failed transfer the handler is not called, or "none" would appear here. The player
    // sees the message and the status goes to the log.
    EXPECT_THAT(Settle(), ElementsAre(StartsWith("mask"), "unmask", "fly 服务器链接失败，请稍后重试"));
    EXPECT_THAT(problems_.Take(), ElementsAre(HasSubstr("500")));

    // A reply that does not decode, or a handler that throws on a good one, is logged and shows nothing.
    for (const std::string& malformed : {std::string("not base64!"), UtilsExtend::ToBase64(engine::Bytes{3, 9})}) {
        // The first text is not base64; the second is good base64 around bytes that hold no whole
        // notice. Both skip the handler, yet the mask must still come down.
        Answer(Url::ServerNotice, malformed);
        ServiceProvider::SendDataToServer<Data::ReqServerNotice, Data::ResServerNotice>(Url::ServerNotice, noted, true);
        EXPECT_THAT(Settle(), ElementsAre(StartsWith("mask"), "unmask"));
        EXPECT_THAT(problems_.Take(), ElementsAre(HasSubstr("request 3")));
    }
    Answer(Url::ServerNotice, Reply(Data::ResServerNotice{"开服啦"}));
    ServiceProvider::SendDataToServer<Data::ReqServerNotice, Data::ResServerNotice>(
        Url::ServerNotice, [](const auto&) { throw std::runtime_error("the page is gone"); }, true);
    EXPECT_THAT(Settle(), ElementsAre(StartsWith("mask"), "unmask"));
    EXPECT_THAT(problems_.Take(), ElementsAre(AllOf(HasSubstr("request 3"), HasSubstr("the page is gone"))));
}

TEST_F(Service, RepliesThatMustCarryARecord) {
    Answer(Url::ServerTimeNow, Reply(Data::ResServerTimeNow{1700000000}));
    Answer(Url::CheckAdWatched, Reply(Data::ResCheckAdWatched{true}));
    Answer(Url::GiftCodeReward, Reply(Data::ResGiftCodeReward{"礼包码已使用", {}, 5}));
    ServiceProvider::GetNowSec([this](int64_t sec) { host_.Note(std::to_string(sec))(); }, false);
    ServiceProvider::CheckAdWatched([this](bool watched) { host_.Note(watched ? "watched" : "not")(); });
    // GetNowSec was told to show no mask, so the single pair belongs to CheckAdWatched, which
    // raises one without being asked.
    EXPECT_THAT(Settle(), ElementsAre("mask 请求数据中...", "1700000000", "unmask", "watched"));

    ServiceProvider::GetGiftCode("VIP888", [this](const auto&) { host_.Note("rewarded")(); });
    // A reply with a message counts as a refusal: the text is shown as an alert and the reward
    // handler is not called.
    EXPECT_THAT(Settle(), ElementsAre(StartsWith("mask"), "unmask", "alert 礼包码已使用"));
    const auto forms = TakeForms();
    // The time and advert requests were settled before this one, so the gift code's form is the
    // last.
    EXPECT_EQ(DataField<Data::ReqGiftCodeReward>(forms.back().second)->Code, "VIP888");

    Answer(Url::GiftCodeReward, Reply(Data::ResGiftCodeReward{"", {"3000#500"}, 5}));
    ServiceProvider::GetGiftCode("VIP888", [this](const auto& reply) { host_.Note("rewarded " + reply.Reward[0])(); });
    EXPECT_THAT(Settle(), ElementsAre(StartsWith("mask"), "unmask", "rewarded 3000#500"));

    // Another record read as a time, such as the notice's text, gives no time in reach: the caller never hears of it.
    for (const std::string& notTime : {Reply(Data::ResServerNotice{"欢迎来到江湖，祝少侠武运昌隆"}),
                                       Reply(Data::ResServerTimeNow{-1}), Reply(Data::ResServerTimeNow{12})}) {
        Answer(Url::ServerTimeNow, notTime);
        ServiceProvider::GetNowSec([this](int64_t sec) { host_.Note(std::to_string(sec))(); }, false);
        EXPECT_THAT(Settle(), ElementsAre("fly 服务器链接失败，请稍后重试"));
        EXPECT_THAT(problems_.Take(), ElementsAre(HasSubstr("request 5")));
    }

    // Unlike the notice, these three requests cannot do with an empty reply: each shows the
    // failure text, and no handler is called with a made-up value.
    for (const Url id : {Url::GiftCodeReward, Url::CheckAdWatched, Url::ServerTimeNow}) Answer(id, "");
    ServiceProvider::GetGiftCode("X", [this](const auto&) { host_.Note("rewarded")(); });
    ServiceProvider::CheckAdWatched([this](bool) { host_.Note("checked")(); });
    ServiceProvider::GetNowSec([this](int64_t) { host_.Note("timed")(); }, false);
    const auto events = Settle();
    EXPECT_EQ(std::ranges::count(events, "fly 服务器链接失败，请稍后重试"), 3);
    EXPECT_THAT(events, testing::Not(testing::Contains(testing::AnyOf("rewarded", "checked", "timed"))));
}

class Upload : public Service {
protected:
    std::vector<std::string> Send() {
        Data::RoleData role;
        role.RoleName = "张三丰";
        role.Level = 35;
        ServiceProvider::UploadUserData(
            role, host_.Note("succeed"),
            [this](const ServiceProvider::UploadFailure& failure) {
                // The flag separates a failure the player has already been shown ("told") from one
                // the caller still has to report ("error").
                host_.Note((failure.told ? "told " : "error ") + failure.reason)();
            },
            false);
        return Settle();
    }
};

// Without a token the upload ends silently: no form is posted and neither callback runs.
TEST_F(Upload, NothingGoesOutBeforeTheFirstLogin) {
    EXPECT_THAT(Send(), IsEmpty());
    EXPECT_THAT(TakeForms(), IsEmpty());
}

TEST_F(Upload, CarriesTheZippedSaveUnderTheToken) {
    ServiceProvider::SetLoginToken("abc");
    Answer(Url::UploadPlayerData, Reply(Data::ResUploadPlayerData{.Succeed = true}));
    EXPECT_THAT(Send(), ElementsAre("succeed"));
    const auto forms = TakeForms();
    ASSERT_EQ(forms.size(), 1U);
    const std::string& body = forms[0].second;
    EXPECT_THAT(body, testing::EndsWith(Common() + "abc"));
    // The token travels twice, in the form's tail and inside the record. The save is marshalled,
    // then compressed, so it is unpacked in the reverse order.
    const auto request = DataField<Data::ReqUploadPlayerData>(body);
    EXPECT_EQ(request->Token, "abc");
    const auto role = Serializer::Proto::Unmarshal<Data::RoleData>(Compress::Decompress(request->ZipPlayerData));
    EXPECT_EQ(role->RoleName, "张三丰");
    EXPECT_EQ(role->Level, 35);
}

TEST_F(Upload, ActsOnEachKindOfReply) {
    ServiceProvider::SetLoginToken("abc");
    using Reply_ = Data::ResUploadPlayerData;
    // Each pair holds a reply and the exact events it causes. Succeed wins over ClearLocal. A
    // message with ClearLocal or BanLogin alerts and resets, and neither callback runs. ClearLocal
    // without a message resets nothing and counts as a plain failure.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {Reply(Reply_{.Succeed = true, .ClearLocal = true}), {"succeed"}},
        // A refusal with a reason still ends the wait of whoever is waiting for the upload, who need not tell it again.
        {Reply(Reply_{.ErrorMsg = "存档异常"}), {"alert 存档异常", "told 存档异常"}},
        {Reply(Reply_{.ErrorMsg = "账号已封禁", .ClearLocal = true}), {"alert 账号已封禁", "reset"}},
        {Reply(Reply_{.BanLogin = true, .ErrorMsg = "账号已封禁"}), {"alert 账号已封禁", "reset"}},
        {Reply(Reply_{.ClearLocal = true}), {"error 存档上传失败"}},
        {"", {"error 存档上传失败"}},
        {"@@@", {"error 存档上传失败"}},
    };
    for (const auto& [reply, events] : cases) {
        Answer(Url::UploadPlayerData, reply);
        EXPECT_EQ(Send(), events) << reply;
    }
    // The reply that cannot be decoded may leave entries in the log, which are not what this test
    // compares.
    problems_.Take();

    // A failed transfer reaches only the failure callback; the exact reason is left open.
    Answer(Url::UploadPlayerData, "", 404);
    EXPECT_THAT(Send(), ElementsAre(HasSubstr("error")));
}

TEST_F(Service, TheTokenLivesInTheKeyRingAndAClearOneIsStillHonoured) {
    EXPECT_EQ(ServiceProvider::loginToken(), "");
    // As an older build, or one without a key ring, left it.
    engine::ThePreferences().Set("deviceTokenUser", R"({"Data":"clear"})");
    EXPECT_EQ(ServiceProvider::loginToken(), "clear");

    ServiceProvider::SetLoginToken("secret");
    EXPECT_EQ(engine::TheKeyRing().Get("deviceTokenUser"), "secret");
    // The entry may be gone or merely changed; either will do as long as the new token is not in
    // it.
    EXPECT_THAT(engine::ThePreferences().Get("deviceTokenUser").value_or(""), testing::Not(HasSubstr("secret")));
    EXPECT_EQ(ServiceProvider::loginToken(), "secret");
}

}  // namespace
