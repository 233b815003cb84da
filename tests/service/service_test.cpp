/*
 * Runs the game's account service on temporary folders and talks to it over HTTP, as a client
 * would: a request is marshalled, sent as base64 in a form, and its reply decoded. A virtual clock
 * moves through days of waiting and expiry without delay, and restarting the server on the same
 * folders shows what it keeps on disk. The login guard and the registration limit are also tested
 * alone. For the guard, real threads queue for password checks while the test holds the running
 * ones, so the order of turns can be observed.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <httplib.h>

#include "engine/base/clock.h"
#include "engine/storage/files.h"
#include "foundation/bytes/compress.h"
#include "foundation/bytes/encoding.h"
#include "net/messages/account.h"
#include "net/messages/queries.h"
#include "net/messages/upload.h"
#include "net/messages/url.h"
#include "net/serializer/proto.h"
#include "service/database.h"
#include "service/login_guard.h"
#include "service/registration_limit.h"
#include "service/secrets.h"
#include "service/server.h"

namespace {

using Data::Url;
using Serializer::Proto::Marshal;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Posts that build their body as text have to name the form type themselves, while Call passes
// Params and leaves the encoding to httplib.
constexpr const char* kForm = "application/x-www-form-urlencoded";

class Service : public testing::Test {
protected:
    Service() { Restart(); }

    // Ends the running server before another opens the same folders. The new one starts with no
    // memory of the old, so whatever it still knows was read from disk.
    void Restart() {
        server_.reset();
        server_.emplace(service::Server::Options{.data = Path("data"), .content = Path("content")});
    }
    std::filesystem::path Path(const std::string& name) const { return folder_.Path() / name; }
    void Write(const std::string& name, std::string_view text) const {
        std::filesystem::create_directories(Path(name).parent_path());
        engine::WriteFileAtomically(Path(name), engine::AsBytes(text));
    }
    httplib::Client Http() const { return httplib::Client("http://" + server_->Address()); }

    template <typename Reply, typename Request = Data::NoFields>
    Reply Call(Url id, const Request& request = {}, const std::string& token = "", const std::string& from = "") {
        // The token travels as a field beside the message. Requests that carry their token inside
        // the message leave this one empty.
        const httplib::Params form{{"data", UtilsExtend::ToBase64(Marshal(request))}, {"token", token}};
        httplib::Client http = Http();
        // Binds the client to another loopback address, so that the server sees a different sender
        // and counts its registrations separately.
        if (!from.empty()) http.set_interface(from);
        const auto result = http.Post("/gameRequest/" + std::to_string(static_cast<int>(id)), form);
        // A failed connection and an error status both end in this exception, which the gift code
        // test catches to recognise a refusal.
        if (!result || result->status != 200) throw std::runtime_error("the request failed");
        return *Serializer::Proto::Unmarshal<Reply>(UtilsExtend::Base64ToBytes(result->body));
    }

    /// From 127.0.0.1 unless another address of the loopback network is given.
    std::string Register(const std::string& account, const std::string& password = "secret-word",
                         const std::string& from = "") {
        return Call<Data::ResAccountRegister>(Url::AccountRegister, Data::ReqAccountRegister{account, password}, "",
                                              from)
            .ErrMsg;
    }
    Data::ResLoginToGame Login(const std::string& account, const std::string& password = "secret-word") {
        return Call<Data::ResLoginToGame>(Url::LoginToGame, Data::ReqLoginToGame{account, password});
    }
    // The result of the registration is dropped, so a name already taken is simply logged in
    // again. That ends the earlier token of the account.
    std::string Join(const std::string& account) {
        Register(account);
        return Login(account).Token;
    }
    Data::ResUploadPlayerData Upload(const std::string& token, const engine::Bytes& zipped) {
        return Call<Data::ResUploadPlayerData>(Url::UploadPlayerData, Data::ReqUploadPlayerData{token, zipped});
    }
    // A save is uploaded as a marshalled role that is then compressed, and the server has to undo
    // both steps.
    static engine::Bytes Zipped(const Data::RoleData& role) { return Compress::CompressData(Marshal(role)); }

    // Members are destroyed in reverse order, so the server stops before its folder is removed and
    // the clock goes away.
    engine::VirtualClock clock_;
    engine::TemporaryFolder folder_;
    std::optional<service::Server> server_;
};

TEST_F(Service, AccountsNeedSoundCredentialsAndKeepNoSecretInClear) {
    EXPECT_EQ(Register("abc"), "账号不正确");
    EXPECT_EQ(Register("hero", std::string(21, 'x')), "密码不正确");
    // Ten Chinese characters take 30 bytes and still pass, while eleven letters are refused in the
    // next test: length is counted in characters.
    EXPECT_EQ(Register("一二三四五六七八九十"), "");
    EXPECT_EQ(Register("hero"), "");
    EXPECT_EQ(Register("hero", "another"), "账号已存在");
    EXPECT_EQ(Login("hero", "another").ErrMsg, "账号或密码错误");
    // An unknown name gets the same answer as a wrong password, so the reply does not tell whether
    // the account exists.
    EXPECT_EQ(Login("' OR 1--").ErrMsg, "账号或密码错误");

    const auto login = Login("hero");
    // The name of ten characters took id 1. The refused attempts before "hero" used up no id.
    EXPECT_EQ(login.AccountId, 2);
    EXPECT_EQ(login.Data, nullptr);

    // The server is closed first, so nothing writes to the database while its file is read as raw
    // bytes.
    server_.reset();
    const std::string stored(engine::AsText(engine::ReadFile(Path("data/service.db"))));
    EXPECT_THAT(stored, AllOf(HasSubstr("$argon2id$"), Not(HasSubstr("secret-word")), Not(HasSubstr(login.Token))));
}

TEST_F(Service, AnAccountNameFollowsTheLoginPagesRulesToTheByte) {
    // Each name is paired with a piece of the expected refusal, empty where the name is accepted.
    // The name with a zero byte needs its length given, or it would end at "he".
    const std::pair<std::string, std::string> names[] = {
        {"hero", ""},
        {"一二三四五六七八九十", ""},
        {"he ro", ""},
        {"\u3000李逍遥", ""},
        {"ab12", ""},
        {"2024", ""},
        {"Ça va", ""},
        {"e\u0301te\u0301", ""},  // letters with combining accents
        {"abc", "账号不正确"},
        {"abcdefghijk", "账号不正确"},
        {std::string("he\0ro", 5), "控制字符"},
        {"hero\x7f", "控制字符"},
        {"\u202Eoreh", "控制字符"},  // right-to-left override
        {"he\u200Bro", "控制字符"},  // zero-width space
        {"\uFEFFhero", "控制字符"},
        {"he\u2028ro", "控制字符"},
        {"\xffhero", "无效的编码"},
        {"he\xc0\xafro", "无效的编码"},      // an overlong slash
        {"he\xed\xa0\x80ro", "无效的编码"},  // a lone surrogate
        // Nothing that shows: spaces of every width, the Hangul fillers, marks with no letter to sit on.
        {"    ", "控制字符"},
        {"\u3000\u3000\u3000\u3000", "控制字符"},
        {"\u00A0\u2003\u202F\u205F", "控制字符"},
        {"\u3164\u3164\u3164\u3164", "控制字符"},
        {"\u115F\u1160\uFFA0 ", "控制字符"},
        {"\u0301\u0301\u0301\u0301", "控制字符"},
        {"\u034F\uFE0F\u20DD\u0903", "控制字符"},  // a joiner, a selector, an enclosing and a spacing mark
        // Noncharacters.
        {"hero\uFFFF", "控制字符"},
        {"\uFDD0hero", "控制字符"},
        {"he\U0010FFFEro", "控制字符"},
    };
    int sender = 0;
    for (const auto& [name, refusal] : names) {
        // Each name comes from its own address. From a single one, the accepted names would use up
        // the allowance and later replies would be about the limit.
        const std::string reply = Register(name, "secret-word", "127.0.1." + std::to_string(++sender));
        if (refusal.empty()) {
            EXPECT_EQ(reply, "") << name;
        } else {
            EXPECT_THAT(reply, HasSubstr(refusal)) << name;
        }
    }
    // A name too long and badly encoded is refused without reading it all.
    EXPECT_EQ(Register(std::string(size_t{1} << 20, 'a') + "\xff"), "账号不正确");
}

TEST_F(Service, AccountsNamedBeforeTheRulesWereStricterStillLogIn) {
    server_.reset();
    {
        // The rows are written straight into the database, since registering would refuse these
        // names. The tables exist already, so the schema text is empty, and the block closes this
        // connection before the server starts again.
        service::Database old(Path("data/service.db"), "");
        for (const char* name : {"    ", "\u3164\u3164\u3164\u3164", "hero\uFFFF"}) {
            old.Run("INSERT INTO account(name, password_hash) VALUES(?, ?)", {name, service::HashPassword("secret")});
        }
    }
    Restart();
    for (const char* name : {"    ", "\u3164\u3164\u3164\u3164", "hero\uFFFF"}) {
        EXPECT_FALSE(Login(name, "secret").Token.empty()) << name;
    }
}

TEST_F(Service, AnAddressMakesAFewAccountsAtOnceAndThenOneAWhile) {
    for (int account = 0; account < service::RegistrationLimit::kAccountsAtOnce; ++account) {
        EXPECT_EQ(Register("hero" + std::to_string(account)), "");
    }
    EXPECT_EQ(Register("latecomer"), "注册账号过多，请12分钟后再试");
    // What is refused for its own fault is not counted, and says so still.
    EXPECT_EQ(Register("hero0"), "账号已存在");
    EXPECT_EQ(Register("abc"), "账号不正确");
    EXPECT_EQ(Register("latecomer", "secret-word", "127.0.0.2"), "");
    // An account becomes possible again after 12 minutes. After 11.5 the remaining 30 seconds are
    // rounded up to one minute in the reply, and the next half minute makes the registration pass.
    clock_.Advance(11.5 * 60);
    EXPECT_EQ(Register("latecomer2"), "注册账号过多，请1分钟后再试");
    clock_.Advance(30);
    EXPECT_EQ(Register("latecomer2"), "");
    EXPECT_EQ(Register("latecomer3"), "注册账号过多，请12分钟后再试");
    // Logins are not counted.
    for (int login = 0; login < service::RegistrationLimit::kAccountsAtOnce + 1; ++login) {
        EXPECT_FALSE(Login("latecomer2").Token.empty());
    }
}

TEST_F(Service, RepeatedWrongPasswordsSlowTheirAccountDown) {
    Register("hero");
    Register("other");
    for (int failure = 1; failure <= service::LoginGuard::kFreeFailures; ++failure) {
        EXPECT_EQ(Login("hero", "wrong").ErrMsg, "账号或密码错误");
    }
    // This failure is one more than the free ones. Its password is still checked, and the wait
    // starts after it.
    EXPECT_EQ(Login("hero", "wrong").ErrMsg, "账号或密码错误");
    // Now even the right password waits, and the wait doubles with each failure beyond it.
    EXPECT_EQ(Login("hero").ErrMsg, "密码错误次数过多，请2秒后再试");
    EXPECT_FALSE(Login("other").Token.empty());
    clock_.Advance(2);
    EXPECT_EQ(Login("hero", "wrong").ErrMsg, "账号或密码错误");
    // Refused for the wait without a check, so it does not count as a further failure: four
    // seconds later the right password is accepted.
    EXPECT_EQ(Login("hero", "wrong").ErrMsg, "密码错误次数过多，请4秒后再试");
    clock_.Advance(4);
    EXPECT_FALSE(Login("hero").Token.empty());
    // The success has cleared the count, so a single new failure brings no wait.
    EXPECT_EQ(Login("hero", "wrong").ErrMsg, "账号或密码错误");
    EXPECT_FALSE(Login("hero").Token.empty());
}

/// Logins and registrations that wait for a password check on threads of their own, and the order of their turns.
class Checks : public testing::Test {
protected:
    using Permit = service::LoginGuard::Permit;

    ~Checks() override {
        // The held checks must go first. Clearing the threads joins them, and a thread still
        // queued for a check would otherwise keep the join waiting for up to an hour.
        held_.clear();
        waiting_.clear();
    }
    /// Holds a check for the account.
    void Hold(int64_t account) { held_.push_back(*guard_.CheckLogin(account)); }
    /// Asks for a check on a thread, which notes its answer and then lets the check go; returns once the ask waits or
    /// has its answer. `account` 0 asks for a registration.
    void Ask(int64_t account) {
        // Both counts are taken before the thread starts. The loop below ends when either has
        // moved, so an ask that is answered at once is noticed as well as one that queues.
        const int waiting = guard_.Waiting();
        const std::ptrdiff_t answers = Answers();
        waiting_.emplace_back([this, account] {
            // The permit is declared before the lock and so released after it, once the answer is
            // stored. While a single check goes round, the next thread is let in only then, and
            // turns_ keeps the real order.
            const auto permit = account == 0 ? guard_.CheckRegistration() : guard_.CheckLogin(account);
            const std::lock_guard lock(mutex_);
            (permit ? turns_ : refused_).push_back(account);
        });
        while (guard_.Waiting() == waiting && Answers() == answers) std::this_thread::yield();
    }
    std::ptrdiff_t Answers() {
        const std::lock_guard lock(mutex_);
        return std::ssize(turns_) + std::ssize(refused_);
    }
    void WaitForAnswers(std::ptrdiff_t count) {
        while (Answers() < count) std::this_thread::yield();
    }
    std::vector<int64_t> Turns() {
        // Returns a copy made under the lock, because other threads may still be adding their
        // answers.
        const std::lock_guard lock(mutex_);
        return turns_;
    }
    std::vector<int64_t> Refused() {
        const std::lock_guard lock(mutex_);
        return refused_;
    }

    /// Long enough that no test ends by the wait running out.
    service::LoginGuard guard_{std::chrono::hours(1)};
    std::vector<Permit> held_;
    std::mutex mutex_;
    std::vector<int64_t> turns_, refused_;
    std::vector<std::jthread> waiting_;
};

TEST_F(Checks, TwoRunAtOnceAndTrustedLoginsHaveTheNextTurn) {
    // These two logins take both checks, so whatever asks next has to queue.
    Hold(1);
    Hold(2);
    Ask(0);
    Ask(5);
    // A second login of an account that waits is refused at once, and the account loses its trust.
    EXPECT_EQ(guard_.CheckLogin(5), std::nullopt);
    // One recorded failure is enough to lose trust, so account 3 queues behind the trusted account
    // 6 even though it asked first.
    guard_.Failed(3, 0);
    Ask(3);
    Ask(6);
    EXPECT_EQ(guard_.Waiting(), 4);

    // One check is free and goes round: first to 6, which is trusted, then to 5 and 3 in the order
    // they asked.
    held_.pop_back();
    WaitForAnswers(3);
    // The registration does not take the last check, which one login holds.
    EXPECT_THAT(Turns(), ElementsAre(6, 5, 3));
    held_.clear();
    WaitForAnswers(4);
    EXPECT_THAT(Turns(), ElementsAre(6, 5, 3, 0));
    EXPECT_THAT(Refused(), ElementsAre());
}

TEST_F(Checks, FewWaitAndALaterOneGivesUpItsPlaceToATrustedLogin) {
    Hold(1);
    Hold(2);
    for (int64_t account = 10; account < 10 + service::LoginGuard::kMostWaiting; ++account) {
        // The failure makes each of these untrusted, so the queue is full of logins that a trusted
        // one may push out.
        guard_.Failed(account, 0);
        Ask(account);
    }
    guard_.Failed(20, 0);
    // Account 20 is untrusted too and finds no place, so it is refused at once and nobody in the
    // queue moves.
    EXPECT_EQ(guard_.CheckLogin(20), std::nullopt);
    // Account 21 takes the place of the last in the queue, 13. The number waiting ends up
    // unchanged, so Ask returns on the refusal of 13.
    Ask(21);
    WaitForAnswers(1);
    EXPECT_THAT(Refused(), ElementsAre(10 + service::LoginGuard::kMostWaiting - 1));
    EXPECT_EQ(guard_.Waiting(), service::LoginGuard::kMostWaiting);

    held_.pop_back();
    // One refusal and four turns make five answers. The trusted 21 goes first, then the others in
    // their order.
    WaitForAnswers(service::LoginGuard::kMostWaiting + 1);
    EXPECT_THAT(Turns(), ElementsAre(21, 10, 11, 12));
}

TEST(LoginGuard, AWaitEndsInARefusalAndALongRunOfFailuresWaitsTheLongestWait) {
    service::LoginGuard guard(std::chrono::milliseconds(20));
    {
        std::vector<service::LoginGuard::Permit> running;
        running.reserve(service::LoginGuard::kChecksAtOnce);
        for (int check = 0; check < service::LoginGuard::kChecksAtOnce; ++check)
            running.push_back(*guard.CheckLogin(check));
        // No check is free, so this call blocks for the guard's 20 milliseconds and then gives up.
        EXPECT_EQ(guard.CheckLogin(7), std::nullopt);
        running.pop_back();
        // A single free check is not given to a registration, while the login on the next line
        // gets it.
        EXPECT_EQ(guard.CheckRegistration(), std::nullopt);
        EXPECT_NE(guard.CheckLogin(7), std::nullopt);
        EXPECT_NE(guard.CheckLogin(7), std::nullopt);  // The one before has ended with its statement.
    }
    EXPECT_NE(guard.CheckRegistration(), std::nullopt);
    // Waits that ran out have left the queue and take no place from later callers.
    EXPECT_EQ(guard.Waiting(), 0);

    // Doubling from two seconds would pass the range of 64 bits after some sixty steps, so a
    // hundred failures also show that the wait stops at its limit.
    for (int failure = 0; failure < 100; ++failure) guard.Failed(7, 0);
    EXPECT_EQ(guard.WaitSeconds(7, 0), service::LoginGuard::kLongestWaitSeconds);
    EXPECT_EQ(guard.WaitSeconds(8, 0), 0);
}

TEST(RegistrationLimit, RemembersBoundedlyManyAddressesAndAHouseholdsBlockAsOne) {
    using service::RegistrationLimit;
    RegistrationLimit limit;
    for (int account = 0; account < RegistrationLimit::kAccountsAtOnce; ++account) {
        // Take answers with the seconds still to wait, 0 when the account is granted. These
        // addresses differ only in their last group and draw on one allowance.
        EXPECT_EQ(limit.Take(fmt::format("2001:db8::{}", account), 0), 0);
        EXPECT_EQ(limit.Take("::ffff:192.0.2.1", 0), 0);
    }
    EXPECT_EQ(limit.Take("2001:db8::ffff", 0), RegistrationLimit::kSecondsPerAccount);
    // The plain IPv4 form shares its count with the mapped "::ffff:" form used above.
    EXPECT_EQ(limit.Take("192.0.2.1", 0), RegistrationLimit::kSecondsPerAccount);
    EXPECT_EQ(limit.Take("2001:db8:0:1::1", 0), 0);
    // Returning one account to the block makes room for exactly the one taken next.
    limit.GiveBack("2001:db8::");
    EXPECT_EQ(limit.Take("2001:db8::", 0), 0);

    // A flood from ever new addresses: the least owing are forgotten first.
    for (int block = 2; block < 3 * static_cast<int>(RegistrationLimit::kMostAddresses); ++block) {
        EXPECT_EQ(limit.Take(fmt::format("2001:db8:{:x}::1", block), 1), 0);
        ASSERT_LE(limit.Addresses(), RegistrationLimit::kMostAddresses);
    }
    EXPECT_GT(limit.Take("2001:db8::1", 1), 0);
    EXPECT_GT(limit.Take("192.0.2.1", 1), 0);
}

TEST_F(Service, ALoginLastsWhileItIsUsedAndUntilTheNextLogin) {
    const Data::RoleData role{.Level = 2, .RoleName = "无名"};
    const std::string first = Join("hero");
    // Twice 29 days is 58 in all, more than the 31 unused days that end a login below. It still
    // holds because the upload in between renewed it.
    clock_.Advance(29.0 * 24 * 60 * 60);
    EXPECT_TRUE(Upload(first, Zipped(role)).Succeed);
    clock_.Advance(29.0 * 24 * 60 * 60);
    EXPECT_TRUE(Upload(first, Zipped(role)).Succeed);

    const std::string second = Login("hero").Token;
    EXPECT_EQ(Upload(first, Zipped(role)).ErrorMsg, "登录已失效，存档未能同步");
    EXPECT_TRUE(Upload(second, Zipped(role)).Succeed);
    clock_.Advance(31.0 * 24 * 60 * 60);
    EXPECT_EQ(Upload(second, Zipped(role)).ErrorMsg, "登录已失效，存档未能同步");
}

TEST_F(Service, ALoginMadeBeforeLoginsLapsedStillHolds) {
    server_.reset();
    // The fixture has already created a database with today's tables. It is removed so that the
    // old token table, which has no column for time, is what the server finds.
    std::filesystem::remove_all(Path("data"));
    std::filesystem::create_directories(Path("data"));
    {
        service::Database old(Path("data/service.db"),
                              "CREATE TABLE token(hash BLOB PRIMARY KEY, account INTEGER NOT NULL)");
        old.Run("INSERT INTO token VALUES(?, 1)", {service::HashToken("from-before")});
    }
    Restart();
    EXPECT_TRUE(Upload("from-before", Zipped({.Level = 2, .RoleName = "无名"})).Succeed);
    // The upload above counted as use, so from then on this login lapses like a new one.
    clock_.Advance(31.0 * 24 * 60 * 60);
    EXPECT_FALSE(Upload("from-before", Zipped({.Level = 2, .RoleName = "无名"})).Succeed);
}

TEST_F(Service, OnlyASoundUploadReplacesTheSaveWhichSurvivesARestart) {
    const std::string token = Join("hero");
    Data::RoleData role{.Level = 9, .RoleName = "无名"};
    for (int64_t uid = 1; uid <= 5000; ++uid) role.Package[uid] = std::make_shared<Data::GameItem>(Data::GameItem{uid});
    EXPECT_TRUE(Upload(token, Zipped(role)).Succeed);

    // Starts as a valid role and is padded with zeros to 32 MiB, which compress to very little:
    // the upload is small and its content is not.
    engine::Bytes bomb = Marshal(Data::RoleData());
    bomb.resize(size_t{32} << 20);
    const std::pair<std::string, engine::Bytes> refused[] = {
        {"forged", Zipped({})},
        {"", Zipped({})},
        {token, {}},
        {token, Marshal(role)},
        {token, Compress::CompressData(engine::Bytes{0})},
        {token, Compress::CompressData(engine::Bytes{3, 9})},
        {token, Compress::CompressData(bomb)},
    };
    for (const auto& [sender, zipped] : refused) {
        const auto reply = Upload(sender, zipped);
        // A refusal must carry a message and must not tell the client to clear its local save or
        // ban the login.
        EXPECT_FALSE(reply.Succeed || reply.ClearLocal || reply.BanLogin || reply.ErrorMsg.empty());
    }

    Restart();
    // The token was issued before the restart, so it works only if logins are kept on disk.
    EXPECT_TRUE(Upload(token, Zipped(role)).Succeed);
    // Both roles are marshalled because the packages hold pointers: equal bytes mean equal
    // content.
    EXPECT_TRUE(Marshal(Login("hero").Data) == Marshal(role));
}

TEST_F(Service, RankingsComeFromTheNamedSaves) {
    const auto adverts = std::make_shared<Data::AdFlashTimeData>(Data::AdFlashTimeData{.DiamondWatchTotalTimes = 4});
    Upload(Join("first"), Zipped({.Level = 5, .RoleName = "甲", .BattleCnt = 900}));
    Upload(Join("second"), Zipped({.Level = 8, .RoleName = "乙", .AdFlashTimeData = adverts, .BattleCnt = 100}));
    // Without a RoleName this role appears in no list, although its level is the highest.
    Upload(Join("third"), Zipped({.Level = 99}));

    const auto rows = [&](Data::RankType type) {
        std::vector<std::string> texts;
        for (const auto& row : Call<Data::ResRankList>(Url::RankList, Data::ReqRankList{type}).RankBeanList) {
            texts.push_back(std::to_string(row->RoleId) + row->Name + std::to_string(row->Val));
        }
        return texts;
    };
    EXPECT_THAT(rows(Data::RankType::Level), ElementsAre("2乙8", "1甲5"));
    EXPECT_THAT(rows(Data::RankType::BattleCnt), ElementsAre("1甲900", "2乙100"));
    // A save without advert data is listed with 0. An unknown type, tried next, gives an empty
    // list and no error.
    EXPECT_THAT(rows(Data::RankType::AdWatchTimes), ElementsAre("2乙4", "1甲0"));
    EXPECT_THAT(rows(static_cast<Data::RankType>(7)), ElementsAre());
}

TEST_F(Service, AReportedAdvertIsConfirmedOnceToItsWatcher) {
    const std::string watcher = Join("watcher");
    const auto report = [&](const std::string& token) {
        return Http().Post("/advertWatched", "extra=1&user_id=" + token, kForm)->status;
    };
    const auto confirmed = [&](const std::string& token) {
        return Call<Data::ResCheckAdWatched>(Url::CheckAdWatched, {}, token).Watched;
    };
    EXPECT_EQ(report("forged"), 403);
    EXPECT_FALSE(confirmed(watcher));
    EXPECT_EQ(report(watcher), 200);
    // Another account asking gets no confirmation and does not use up the watcher's, which is
    // handed out once.
    EXPECT_FALSE(confirmed(Join("other")));
    EXPECT_TRUE(confirmed(watcher));
    EXPECT_FALSE(confirmed(watcher));
}

TEST_F(Service, TimeFollowsTheClockAndTheBulletinItsFile) {
    clock_.SetUnixMicros(1'700'000'000'000'000);
    EXPECT_EQ(Call<Data::ResServerTimeNow>(Url::ServerTimeNow).Sec, 1'700'000'000);
    // There is nothing to compare in the reply, but Call throws if the request fails.
    Call<Data::ResOnlineState>(Url::OnlineState);

    const auto redeem = [&](const char* code) {
        return Call<Data::ResGiftCodeReward>(Url::GiftCodeReward, Data::ReqGiftCodeReward{code});
    };
    EXPECT_EQ(redeem("WELCOME").Uid, 1);
    // The running server picks the file up without a restart. Its codes replace the earlier ones,
    // so WELCOME then gives Uid 0.
    Write("data/bulletin.json",
          R"({"notice": "维护", "gift_codes": [{"id": 2, "code": "NEW", "reward": ["3000#5"]}]})");
    EXPECT_EQ(Call<Data::ResServerNotice>(Url::ServerNotice).Notice, "维护");
    EXPECT_THAT(redeem("NEW").Reward, ElementsAre("3000#5"));
    EXPECT_EQ(redeem("WELCOME").Uid, 0);
}

TEST_F(Service, AGiftCodeIdThatDoesNotFitMakesTheBulletinUnreadable) {
    // The first id is the largest signed 64-bit number and the second is one more. A fraction and
    // a quoted number are refused too, not rounded or converted.
    const std::pair<const char*, std::optional<int64_t>> ids[] = {
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"2.5", std::nullopt},
        {"\"2\"", std::nullopt},
    };
    for (const auto& [id, read] : ids) {
        Write("data/bulletin.json", std::string(R"({"notice": "", "gift_codes": [{"id": )") + id +
                                        R"(, "code": "NEW", "reward": ["3000#5"]}]})");
        // Stays empty when the call throws, which is how a bulletin that cannot be read shows
        // here.
        std::optional<int64_t> uid;
        try {
            uid = Call<Data::ResGiftCodeReward>(Url::GiftCodeReward, Data::ReqGiftCodeReward{"NEW"}).Uid;
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(uid, read) << id;
    }
}

TEST_F(Service, DownloadsStayWithinTheRelease) {
    Write("content/UpdateManifest.txt", "{}");
    Write("content/AssetBundles/drop_p", "bundle");
    const std::string base = "/download/1sorvane2/";
    EXPECT_EQ(Http().Get(base + "Android/UpdateManifest.txt")->body, "{}");
    EXPECT_EQ(Http().Get(base + "Android/AssetBundles/drop_p")->body, "bundle");
    // A HEAD request reports the size without sending the content: "bundle" has six bytes. The
    // file is found by its bare name too.
    EXPECT_EQ(Http().Head(base + "drop_p")->get_header_value("Content-Length"), "6");
    const std::string bundles = base + "Android/AssetBundles/";
    // From the bundle folder, two steps up and into data leads to a database that exists, so the
    // 404 there is a refusal and not a missing file. The same path is tried encoded and in
    // absolute form.
    for (const std::string& name :
         std::vector<std::string>{"missing", "..", "../../data/service.db", "%2e%2e%2f%2e%2e%2fdata%2fservice.db",
                                  "drop_p%00", Path("data/service.db")}) {
        EXPECT_EQ(Http().Get(bundles + name)->status, 404) << name;
    }
}

TEST_F(Service, HostileRequestsGetAnError) {
    // An unknown number or path gives 404, even one too large for an int. Absent, badly encoded or
    // unreadable data gives 400, and a body of 5 MiB gives 413.
    const std::tuple<std::string, std::string, int> cases[] = {
        {"/gameRequest/9", "", 404},
        {"/gameRequest/99999999999", "", 404},
        {"/elsewhere", "", 404},
        {"/gameRequest/0", "token=", 400},
        {"/gameRequest/1", "data=!!", 400},
        {"/gameRequest/2", "data=AA%3D%3D", 400},
        {"/advertWatched", "extra=x", 400},
        {"/gameRequest/5", std::string(size_t{5} << 20, 'a'), 413},
    };
    for (const auto& [path, body, status] : cases) EXPECT_EQ(Http().Post(path, body, kForm)->status, status) << path;

    // 8 MiB of one letter shrink to a small body, so the size sent does not reveal the size
    // unpacked.
    const engine::Bytes bomb = Compress::CompressData(engine::Bytes(size_t{8} << 20, 'a'));
    const auto result =
        Http().Post("/gameRequest/5", {{"Content-Encoding", "gzip"}}, std::string(engine::AsText(bomb)), kForm);
    // The server may also drop the connection, which leaves no result. The request after it shows
    // that it still answers others.
    EXPECT_TRUE(!result || result->status >= 400);
    EXPECT_GT(Call<Data::ResServerTimeNow>(Url::ServerTimeNow).Sec, 0);
}

TEST_F(Service, ASecondServiceCannotTakeThePort) {
    // The address has the form host:port. The second service gets a data folder of its own, so the
    // port is the one thing the two share.
    const int port = std::stoi(server_->Address().substr(server_->Address().find(':') + 1));
    EXPECT_THROW(service::Server({.data = Path("other"), .port = port}), std::runtime_error);
}

}  // namespace
