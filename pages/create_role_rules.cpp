/*
 * Judges a typed name and writes a new character onto the record it is given. The two steps do not
 * call each other: CreateCharacter stores the name as it comes, so its caller has to pass it
 * through CheckName first.
 */
#include "pages/create_role_rules.h"

#include <algorithm>

#include "core/player/data_base.h"
#include "engine/text/unicode_kinds.h"
#include "foundation/text/characters.h"
#include "foundation/text/rich_text.h"
#include "net/http/service_provider.h"
#include "shell/ui/word_filter.h"

namespace Pages::CreateRole {

std::optional<Refusal> CheckName(std::string_view name) {
    const std::vector<UtilsExtend::Character> characters = UtilsExtend::Characters(name);
    const size_t length = characters.size();
    // A name of spaces or fillers alone is no name: the ranking would show a blank.
    const bool shows =
        std::ranges::any_of(characters, [](const auto& one) { return engine::text::ShowsAlone(one.code); });
    if (!shows) return Refusal{UtilsExtend::ColorText(kNoName, kNameColor), true};
    // The length counts decoded characters, not bytes: a name of four passes and one of five is
    // refused.
    if (length > kNameMax) return Refusal{UtilsExtend::ColorText(kLongName, kNameColor), true};
    if (Extend::MsgIllegal(name)) return Refusal{kIllegalName, false};
    return std::nullopt;
}

void CreateCharacter(DataBase::RoleData& role, const PlanTable::MenPai& sect, std::string_view name) {
    role.RoleUid = ServiceProvider::uidTmp;
    // Positions count from 1: a sect whose skills are 31, 32 gets 31 at position 1 and 32 at 2.
    int32_t position = 1;
    for (const int32_t skill : sect.Skill) {
        role.AddSkill(skill);
        role.PosSkillList[position++] = skill;
    }
    for (const std::string& cell : sect.Item) role.AddItemToPackage(std::string_view(cell), true);
    role.MenPaiId = sect.Id;
    role.RoleName = std::string(name);
}

}  // namespace Pages::CreateRole
