#include "service/bulletin.h"

#include <nlohmann/json.hpp>

#include "engine/storage/files.h"

namespace service {
namespace {

constexpr std::string_view kFirstBulletin = R"({
    "notice": "少侠，欢迎踏入江湖！\n\n战斗会自动进行，离线期间同样有收益。\n在设置页输入礼包码 WELCOME，可领取一份见面礼。",
    "gift_codes": [
        {"id": 1, "code": "WELCOME", "reward": ["3000#10000", "3001#200"]}
    ]
}
)";

}  // namespace

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GiftCode, id, code, reward)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Bulletin, notice, gift_codes)

Bulletin ReadBulletin(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) engine::WriteFileAtomically(file, engine::AsBytes(kFirstBulletin));
    try {
        return nlohmann::json::parse(engine::ReadFile(file)).get<Bulletin>();
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

}  // namespace service
