#include "service/bulletin.h"

#include <nlohmann/json.hpp>

#include "engine/base/json_number.h"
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

// Saves remember a redeemed code by its id, so an id that cannot be held as it is written (too large, or with a
// fraction) would stand for another code: the whole file is refused instead.
void from_json(const nlohmann::json& json, GiftCode& gift) {
    gift.id = engine::JsonNumber<int64_t>(json.at("id"));
    json.at("code").get_to(gift.code);
    json.at("reward").get_to(gift.reward);
}

void from_json(const nlohmann::json& json, Bulletin& bulletin) {
    json.at("notice").get_to(bulletin.notice);
    json.at("gift_codes").get_to(bulletin.gift_codes);
}

Bulletin ReadBulletin(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) engine::WriteFileAtomically(file, engine::AsBytes(kFirstBulletin));
    try {
        return nlohmann::json::parse(engine::ReadFile(file)).get<Bulletin>();
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

}  // namespace service
