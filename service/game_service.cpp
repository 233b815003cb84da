/*
 * Answers the game's requests from one database and a bulletin file. Register asks the
 * registration limit and the login guard before it hashes a password, Login the guard alone before
 * it compares one. Login hands out a token, of which only the hash is stored, along with the save
 * last uploaded; Upload, RecordAdvert and ConfirmAdvert first turn that token back into an account
 * through AccountOf. Upload also copies a few fields of the save into columns of their own, which
 * Ranking reads without unpacking any save.
 */
#include "service/game_service.h"

#include <fmt/core.h>

#include "engine/base/clock.h"
#include "foundation/bytes/compress.h"
#include "foundation/text/characters.h"
#include "net/serializer/proto.h"
#include "service/account_name.h"
#include "service/bulletin.h"
#include "service/secrets.h"

namespace service {
namespace {

// IF NOT EXISTS leaves an older table as it is. Login and Upload insert without column names, so
// they rely on the order of the columns here.
constexpr const char* kSchema = R"(
    PRAGMA journal_mode = WAL;
    CREATE TABLE IF NOT EXISTS account(
        id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS token(hash BLOB PRIMARY KEY, account INTEGER NOT NULL, used INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS save(
        account INTEGER PRIMARY KEY, name TEXT NOT NULL, level INTEGER NOT NULL, power INTEGER NOT NULL,
        adverts INTEGER NOT NULL, uploaded INTEGER NOT NULL, zipped BLOB NOT NULL);
    CREATE TABLE IF NOT EXISTS advert(
        id INTEGER PRIMARY KEY, account INTEGER NOT NULL, role INTEGER NOT NULL, watched INTEGER NOT NULL);
)";

// The limits of the login page's password, in characters.
constexpr size_t kShortestPassword = 4;
constexpr size_t kLongestPassword = 20;

constexpr const char* kBusyText = "服务器繁忙，请稍后再试";
constexpr const char* kSlowedText = "密码错误次数过多，请{}秒后再试";
constexpr const char* kManyAccountsText = "注册账号过多，请{}分钟后再试";
constexpr int64_t kSecondsPerMinute = 60;
/// A login lasts this long after its last use; a device that plays keeps its own alive.
constexpr int64_t kTokenLifetimeSeconds = int64_t{30} * 24 * 60 * 60;

/// A bag of 5,000 entries takes a quarter of a megabyte.
constexpr size_t kMaxSaveBytes = size_t{8} << 20;
constexpr size_t kMaxRankedNameBytes = 96;
constexpr int64_t kRankingRows = 100;
constexpr int64_t kMicrosPerSecond = 1'000'000;

// The byte bound comes first, so that a huge text is refused without being split: 20 characters of
// at most 4 bytes make 80 bytes.
bool IsPassword(std::string_view text) {
    constexpr size_t kMaxCharacterBytes = 4;
    if (text.size() > kLongestPassword * kMaxCharacterBytes) return false;
    const size_t length = UtilsExtend::Characters(text).size();
    return length >= kShortestPassword && length <= kLongestPassword;
}

/// Tokens of a service from before they had a lifetime start theirs now.
void GiveTokensALifetime(Database& database) {
    bool dated = false;
    database.Run("SELECT name FROM pragma_table_info('token')", {},
                 [&](const auto& row) { dated = dated || row.Text(0) == "used"; });
    if (dated) return;
    // SQLite adds a NOT NULL column only with a default. The column lands last, where the schema
    // has it and Login's INSERT expects it.
    database.Run("ALTER TABLE token ADD COLUMN used INTEGER NOT NULL DEFAULT 0", {});
    database.Run("UPDATE token SET used = ?", {GameService::Now().Sec});
}

/// Throws when the bytes are no save.
std::shared_ptr<Data::RoleData> DecodeSave(engine::ByteView zipped) {
    auto role = Serializer::Proto::Unmarshal<Data::RoleData>(Compress::Decompress(zipped, kMaxSaveBytes));
    if (!role) throw Serializer::FormatError("the save is a null record");
    return role;
}

/// The column of the table `save` that a ranking goes by; null for an unknown ranking.
const char* RankedColumn(Data::RankType type) {
    switch (type) {
        case Data::RankType::Level: return "level";
        case Data::RankType::BattleCnt: return "power";
        case Data::RankType::AdWatchTimes: return "adverts";
    }
    return nullptr;
}

// Returns the folder so that the constructor can make it within its initialiser list. This relies
// on bulletin_file_ being declared ahead of database_, whose file goes into the same folder.
const std::filesystem::path& MadeFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

GameService::GameService(const std::filesystem::path& data_folder)
    : bulletin_file_(MadeFolder(data_folder) / "bulletin.json"), database_(data_folder / "service.db", kSchema) {
    GiveTokensALifetime(database_);
    // Read again for every request, so that edits need no restart; and now, so that a mistake shows at once.
    ReadBulletin(bulletin_file_);
}

Data::ResAccountRegister GameService::Register(const Data::ReqAccountRegister& request, std::string_view address) {
    if (auto fault = AccountNameFault(request.Account)) return {.ErrMsg = std::move(*fault)};
    if (!IsPassword(request.Passwd)) return {.ErrMsg = "密码不正确"};
    constexpr const char* kTaken = "账号已存在";
    // A taken name is refused before the limit is asked, so it uses up none of the address's
    // allowance.
    if (database_.Run("SELECT 1 FROM account WHERE name = ?", {request.Account}) > 0) return {.ErrMsg = kTaken};
    if (const int64_t wait = registrations_.Take(address, Now().Sec); wait > 0) {
        // Rounded up to whole minutes: 61 seconds give (61 + 59) / 60 = 2, and 1 second reads as 1
        // rather than 0.
        return {.ErrMsg = fmt::format(kManyAccountsText, (wait + kSecondsPerMinute - 1) / kSecondsPerMinute)};
    }

    std::string hash;
    {
        const auto permit = guard_.CheckRegistration();
        if (!permit) {
            registrations_.GiveBack(address);
            return {.ErrMsg = kBusyText};
        }
        hash = HashPassword(request.Passwd);
    }
    // Another registration of the same name may have come first meanwhile.
    const int added = database_.Run("INSERT OR IGNORE INTO account(name, password_hash) VALUES(?, ?) RETURNING id",
                                    {request.Account, hash});
    if (added == 0) return {.ErrMsg = kTaken};
    return {.Succeed = true};
}

Data::ResLoginToGame GameService::Login(const Data::ReqLoginToGame& request) {
    int64_t account = 0;
    std::string hash;
    database_.Run("SELECT id, password_hash FROM account WHERE name = ?", {request.Account}, [&](const auto& row) {
        account = row.Number(0);
        hash = row.Text(1);
    });
    // AUTOINCREMENT ids start at 1, so 0 still means that no row came. The words are the same as
    // for a wrong password.
    if (account == 0) return {.ErrMsg = "账号或密码错误"};
    const int64_t now = Now().Sec;
    // Asked before the permit, so that an account made to wait takes no place among the running
    // checks.
    if (const int64_t wait = guard_.WaitSeconds(account, now); wait > 0) {
        return {.ErrMsg = fmt::format(kSlowedText, wait)};
    }
    {
        const auto permit = guard_.CheckLogin(account);
        if (!permit) return {.ErrMsg = kBusyText};
        if (!PasswordMatches(hash, request.Passwd)) {
            guard_.Failed(account, now);
            return {.ErrMsg = "账号或密码错误"};
        }
    }
    guard_.Succeeded(account);

    Data::ResLoginToGame reply{.Token = NewToken(), .AccountId = static_cast<int32_t>(account)};
    // Comes before the tokens change: a save that cannot be decoded throws here and leaves the
    // account's earlier token in force.
    database_.Run("SELECT zipped FROM save WHERE account = ?", {account},
                  [&](const auto& row) { reply.Data = DecodeSave(row.Blob(0)); });
    database_.Run("DELETE FROM token WHERE account = ?", {account});
    database_.Run("INSERT INTO token VALUES(?, ?, ?)", {HashToken(reply.Token), account, now});
    return reply;
}

Data::ResUploadPlayerData GameService::Upload(const Data::ReqUploadPlayerData& request) {
    // No refusal sets ClearLocal: the device may hold the only copy of the character.
    const auto account = AccountOf(request.Token);
    if (!account) return {.ErrorMsg = "登录已失效，存档未能同步"};

    std::shared_ptr<Data::RoleData> role;
    try {
        // Decoded for the check and for the ranked columns; what is stored below is the zip as it
        // came.
        role = DecodeSave(request.ZipPlayerData);
    } catch (const std::exception&) {
        return {.ErrorMsg = "存档数据有误，未能同步"};
    }
    // The cut goes by bytes and may split the last character, which is why ValidUtf8 comes after
    // it and not before.
    const std::string name = UtilsExtend::ValidUtf8(role->RoleName.substr(0, kMaxRankedNameBytes));
    const int64_t adverts = role->AdFlashTimeData ? role->AdFlashTimeData->DiamondWatchTotalTimes : 0;
    // The account is the primary key, so this replaces its earlier save.
    database_.Run("REPLACE INTO save VALUES(?, ?, ?, ?, ?, ?, ?)",
                  {*account, name, role->Level, role->BattleCnt, adverts, Now().Sec, request.ZipPlayerData});
    return {.Succeed = true};
}

Data::ResRankList GameService::Ranking(const Data::ReqRankList& request) {
    Data::ResRankList reply;
    // A column name cannot be a placeholder, so it goes into the text of the statement. It is one
    // of RankedColumn's fixed names, and an unknown ranking gets an empty list.
    const char* const column = RankedColumn(request.Tp);
    if (!column) return reply;

    const std::string sql = fmt::format(
        "SELECT account, name, {0}, uploaded FROM save WHERE name != '' ORDER BY {0} DESC, account LIMIT ?", column);
    database_.Run(sql.c_str(), {kRankingRows}, [&](const auto& row) {
        reply.RankBeanList.push_back(std::make_shared<Data::RankBean>(
            Data::RankBean{.RoleId = row.Number(0), .Name = row.Text(1), .Val = row.Number(2), .Time = row.Number(3)}));
    });
    return reply;
}

Data::ResServerNotice GameService::Notice() const {
    return {.Notice = ReadBulletin(bulletin_file_).notice};
}

Data::ResGiftCodeReward GameService::Redeem(const Data::ReqGiftCodeReward& request) const {
    for (const GiftCode& gift : ReadBulletin(bulletin_file_).gift_codes) {
        // Compared exactly, case included; of two entries with one code, the first wins.
        if (gift.code == request.Code) return {.Reward = gift.reward, .Uid = gift.id};
    }
    // The game has its own words for the id 0.
    return {};
}

Data::ResServerTimeNow GameService::Now() {
    return {.Sec = engine::TheClock().UnixMicros() / kMicrosPerSecond};
}

bool GameService::RecordAdvert(std::string_view token, int64_t role_id) {
    const auto account = AccountOf(token);
    if (!account) return false;
    database_.Run("INSERT INTO advert(account, role, watched) VALUES(?, ?, ?)", {*account, role_id, Now().Sec});
    return true;
}

Data::ResCheckAdWatched GameService::ConfirmAdvert(std::string_view token) {
    const auto account = AccountOf(token);
    if (!account) return {};
    // Picks and deletes the oldest record in one statement, so two calls at once cannot confirm
    // the same one. After two recorded adverts, two calls say true and the third false: min over
    // no rows is NULL, which matches no id.
    const int confirmed = database_.Run(
        "DELETE FROM advert WHERE id = (SELECT min(id) FROM advert WHERE account = ?) RETURNING id", {*account});
    return {.Watched = confirmed > 0};
}

// Looks the token up by its hash and marks it as used, which is what keeps it alive. None for a
// token that is unknown, replaced or expired.
std::optional<int64_t> GameService::AccountOf(std::string_view token) {
    const engine::Bytes hash = HashToken(token);
    const int64_t now = Now().Sec;
    // Goes first, so that the update below cannot revive a token that has run out: one last used
    // 2,592,001 seconds ago is deleted, one of 2,592,000 stays.
    database_.Run("DELETE FROM token WHERE used < ?", {now - kTokenLifetimeSeconds});
    std::optional<int64_t> account;
    // max keeps the later time when the clock was set back or another request got in between.
    database_.Run("UPDATE token SET used = max(used, ?) WHERE hash = ? RETURNING account", {now, hash},
                  [&](const auto& row) { account = row.Number(0); });
    return account;
}

}  // namespace service
