#include "pages/create_role_rules.h"

#include "core/player/data_base.h"
#include "foundation/text/characters.h"
#include "foundation/text/rich_text.h"
#include "net/http/service_provider.h"
#include "shell/ui/word_filter.h"

namespace Pages::CreateRole {

std::optional<Refusal> CheckName(std::string_view name) {
    const size_t length = UtilsExtend::Characters(name).size();
    if (length == 0) return Refusal{UtilsExtend::ColorText(kNoName, kNameColor), true};
    if (length > kNameMax) return Refusal{UtilsExtend::ColorText(kLongName, kNameColor), true};
    if (Extend::MsgIllegal(name)) return Refusal{kIllegalName, false};
    return std::nullopt;
}

void CreateCharacter(DataBase::RoleData& role, const PlanTable::MenPai& sect, std::string_view name) {
    role.RoleUid = ServiceProvider::uidTmp;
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
