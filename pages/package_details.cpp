/*
 * Fills the detail texts and attribute rows for an item from its config row and, for a piece, its
 * own record. It keeps no state: callers pass the nodes, whose rows are reused from one piece to
 * the next.
 */
#include "pages/package_details.h"

#include <string>

#include "core/config/config_manager.h"
#include "core/player/attribute_extend.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "foundation/screen/child_lists.h"
#include "pages/items/attribute_text.h"
#include "pages/package_rules.h"

namespace Pages::Package {

void ShowItemTexts(const PlanTable::Item& cnf, engine::Text& name, engine::Text& info, engine::Text& skill) {
    name.SetText(cnf.Name);
    info.SetText(cnf.Explain);
    // A SkillEffect of 0 means no skill and skips the lookup; an id without a row also ends in an
    // empty text.
    const auto* carried =
        cnf.SkillEffect != 0 ? PlanTable::ConfigManager::GetConfigById<PlanTable::Skill>(cnf.SkillEffect) : nullptr;
    skill.SetText(carried ? kSkillPrefix + carried->Name : std::string());
}

void ShowPieceAttributes(const PlanTable::Item& cnf, const Data::GameItem& item, engine::Node& common,
                         engine::Node& extra) {
    Data::Attribute attribute;
    Extend::Add(attribute, &cnf.Attribute, 1);
    // Both adds go into one sum: a base of 10 with 3 from strengthening at level 4 shows as 22.
    Extend::Add(attribute, &cnf.AttributeUp, static_cast<float>(item.StrengthLevel));
    extendItemShowCell::PutAttributeInContentView(attribute, common);

    if (item.AttributeId.empty()) {
        // The loop below would not run for an empty list, so the rows of the piece shown before
        // must be closed here.
        UtilsExtend::CloseAllChild(extra, false);
        return;
    }
    int index = 0;
    for (const int32_t id : item.AttributeId) {
        const auto* entry = PlanTable::ConfigManager::GetConfigById<PlanTable::EquipSuper>(id);
        index = UtilsExtend::ReloadViewListWithOldChild(extra, index, [entry](engine::Node& row) {
            // An id without a config row still takes a row, with empty text.
            row.Get<engine::Text>().SetText(entry ? entry->Explain : std::string());
        });
    }
}

}  // namespace Pages::Package
