#include "service/game_service.h"

#include <fmt/core.h>

#include "engine/base/clock.h"
#include "foundation/bytes/compress.h"
#include "foundation/text/characters.h"
#include "net/serializer/proto.h"
#include "service/bulletin.h"
#include "service/secrets.h"

namespace service {
namespace {

constexpr const char* kSchema = R"(
    PRAGMA journal_mode = WAL;
    CREATE TABLE IF NOT EXISTS account(
        id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS token(hash BLOB PRIMARY KEY, account INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS save(
        account INTEGER PRIMARY KEY, name TEXT NOT NULL, level INTEGER NOT NULL, power INTEGER NOT NULL,
        adverts INTEGER NOT NULL, uploaded INTEGER NOT NULL, zipped BLOB NOT NULL);
    CREATE TABLE IF NOT EXISTS advert(
        id INTEGER PRIMARY KEY, account INTEGER NOT NULL, role INTEGER NOT NULL, watched INTEGER NOT NULL);
)";

// The limits of the login page, in characters.
constexpr size_t kShortestCredential = 4;
constexpr size_t kLongestAccount = 10;
constexpr size_t kLongestPassword = 20;

/// A bag of 5,000 entries takes a quarter of a megabyte.
constexpr size_t kMaxSaveBytes = size_t{8} << 20;
constexpr size_t kMaxRankedNameBytes = 96;
constexpr int64_t kRankingRows = 100;
constexpr int64_t kMicrosPerSecond = 1'000'000;

bool IsCredential(std::string_view text, size_t longest) {
    constexpr size_t kMaxCharacterBytes = 4;
    if (text.size() > longest * kMaxCharacterBytes) return false;
    const size_t length = UtilsExtend::Characters(text).size();
    return length >= kShortestCredential && length <= longest;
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

const std::filesystem::path& MadeFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

GameService::GameService(const std::filesystem::path& data_folder)
    : bulletin_file_(MadeFolder(data_folder) / "bulletin.json"), database_(data_folder / "service.db", kSchema) {
    // Read again for every request, so that edits need no restart; and now, so that a mistake shows at once.
    ReadBulletin(bulletin_file_);
}

Data::ResAccountRegister GameService::Register(const Data::ReqAccountRegister& request) {
    if (!IsCredential(request.Account, kLongestAccount)) return {.ErrMsg = "账号不正确"};
    if (!IsCredential(request.Passwd, kLongestPassword)) return {.ErrMsg = "密码不正确"};

    const int added = database_.Run("INSERT OR IGNORE INTO account(name, password_hash) VALUES(?, ?) RETURNING id",
                                    {request.Account, HashPassword(request.Passwd)});
    if (added == 0) return {.ErrMsg = "账号已存在"};
    return {.Succeed = true};
}

Data::ResLoginToGame GameService::Login(const Data::ReqLoginToGame& request) {
    int64_t account = 0;
    std::string hash;
    database_.Run("SELECT id, password_hash FROM account WHERE name = ?", {request.Account}, [&](const auto& row) {
        account = row.Number(0);
        hash = row.Text(1);
    });
    if (account == 0 || !PasswordMatches(hash, request.Passwd)) return {.ErrMsg = "账号或密码错误"};

    Data::ResLoginToGame reply{.Token = NewToken(), .AccountId = static_cast<int32_t>(account)};
    database_.Run("SELECT zipped FROM save WHERE account = ?", {account},
                  [&](const auto& row) { reply.Data = DecodeSave(row.Blob(0)); });
    database_.Run("INSERT INTO token VALUES(?, ?)", {HashToken(reply.Token), account});
    return reply;
}

Data::ResUploadPlayerData GameService::Upload(const Data::ReqUploadPlayerData& request) {
    // No refusal sets ClearLocal: the device may hold the only copy of the character.
    const auto account = AccountOf(request.Token);
    if (!account) return {.ErrorMsg = "登录已失效，存档未能同步"};

    std::shared_ptr<Data::RoleData> role;
    try {
        role = DecodeSave(request.ZipPlayerData);
    } catch (const std::exception&) {
        return {.ErrorMsg = "存档数据有误，未能同步"};
    }
    const std::string name = UtilsExtend::ValidUtf8(role->RoleName.substr(0, kMaxRankedNameBytes));
    const int64_t adverts = role->AdFlashTimeData ? role->AdFlashTimeData->DiamondWatchTotalTimes : 0;
    database_.Run("REPLACE INTO save VALUES(?, ?, ?, ?, ?, ?, ?)",
                  {*account, name, role->Level, role->BattleCnt, adverts, Now().Sec, request.ZipPlayerData});
    return {.Succeed = true};
}

Data::ResRankList GameService::Ranking(const Data::ReqRankList& request) {
    Data::ResRankList reply;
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
    const int confirmed = database_.Run(
        "DELETE FROM advert WHERE id = (SELECT min(id) FROM advert WHERE account = ?) RETURNING id", {*account});
    return {.Watched = confirmed > 0};
}

std::optional<int64_t> GameService::AccountOf(std::string_view token) {
    std::optional<int64_t> account;
    database_.Run("SELECT account FROM token WHERE hash = ?", {HashToken(token)},
                  [&](const auto& row) { account = row.Number(0); });
    return account;
}

}  // namespace service
