#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace service {

struct GiftCode {
    /// Not 0, and never reused: saves remember the codes they have redeemed by it.
    int64_t id = 0;
    std::string code;
    /// Each "item id#count".
    std::vector<std::string> reward;
};

/// What the operator has to say and to give: a JSON file, edited by hand.
struct Bulletin {
    std::string notice;
    std::vector<GiftCode> gift_codes;
};

/// A missing file is first written, with a default notice and a welcome gift. Throws when the file is malformed.
Bulletin ReadBulletin(const std::filesystem::path& file);

}  // namespace service
