#include "core/config/drop_table.h"

#include "core/config/cell.h"
#include "foundation/text/characters.h"
#include "foundation/text/number_text.h"

namespace PlanTable {
namespace {

std::optional<ConfigManager::DropRate> ParseLine(std::string_view line) {
    std::vector<std::string_view> fields;
    // Blanks, tabs or a CR at either end, and empty fields, carry nothing: a stray blank must not read as count 0.
    for (const std::string_view field : Cell(UtilsExtend::Trim(line, " \t\r"), ' ')) {
        if (!field.empty()) fields.push_back(field);
    }
    if (fields.size() < 2) return std::nullopt;

    const Item* item = ConfigManager::GetItemByName(fields[1]);
    // Read as 0, a mistyped rate would drop the item on every kill.
    const auto rate = UtilsExtend::TryParseNumber<int32_t>(Cell(fields[0], '/').Text(1));
    if (!item || !rate || *rate < 0) return std::nullopt;

    const int32_t count = fields.size() > 2 ? UtilsExtend::TryParseNumber<int32_t>(fields[2]).value_or(0) : 1;
    return ConfigManager::DropRate{.itemId = item->Id, .count = count, .rate = *rate};
}

}  // namespace

std::vector<ConfigManager::DropRate> ParseDropTable(std::string_view text) {
    std::vector<ConfigManager::DropRate> drops;
    for (const std::string_view line : Cell(text, '\n')) {
        if (const auto drop = ParseLine(line)) drops.push_back(*drop);
    }
    return drops;
}

}  // namespace PlanTable
