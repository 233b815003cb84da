/*
 * Fills the character summary from the role record each time the page is enabled, and does not
 * follow later changes while it stays open. Awake has to find the content and the empty notice
 * first, as OnEnable writes to both.
 */
#include "pages/attribute_page.h"

#include <string>

#include "core/config/config_manager.h"
#include "core/player/attribute_extend.h"
#include "core/player/role_data.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "pages/items/attribute_text.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/ui_manager.h"

namespace {

const engine::ComponentType<RoleAttributePage> kType("RoleAttributePage");
const UIManager::Page kPage(UIManager::UIType::AttributePage);

}  // namespace

void RoleAttributePage::Awake() {
    engine::Node& page = GetNode();
    Utils::ButtonEvent(page.At("close"), [node = engine::Handle<engine::Node>(page)] {
        if (node) node->SetActive(false);
    });
    attributeContent = page.At("bg/attributeAll/AttributeContent/Viewport/Content");
    noAttribute = page.At("bg/attributeAll/Empty");
}

void RoleAttributePage::OnEnable() {
    engine::Node& top = GetNode().At("bg/top");
    DataBase::RoleData& role = DataBase::GetRoleData();
    const auto* sect = PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(role.MenPaiId);
    // The text for no sect covers both id 0 and an id that has no table row.
    top.Get<engine::Text>("menpai/val_text").SetText(role.MenPaiId == 0 || !sect ? kNoSect : sect->Name);
    top.Get<engine::Text>("level/val_text").SetText(std::to_string(role.Level));
    const auto* level = PlanTable::ConfigManager::GetConfigById<PlanTable::LevelHP>(role.Level);
    // Shown as gained/needed, such as "350/1000"; a level without a table row shows 0 as the need.
    top.Get<engine::Text>("levelExp/val_text")
        .SetText(std::to_string(role.CurExp) + "/" + std::to_string(level ? level->upNeed : 0));
    const std::shared_ptr<Data::Attribute> total = role.GetRoleAttribute();
    top.Get<engine::Text>("battleCnt/val_text").SetText(std::to_string(Extend::BattleCnt(total.get())));
    // Without a total an empty attribute set is laid out, and the notice below is shown. The
    // notice also appears when a total exists but yields no text.
    extendItemShowCell::PutAttributeInContentView(total ? *total : Data::Attribute{}, *attributeContent);
    noAttribute->SetActive(!total || extendItemShowCell::GetAttributeText(*total).empty());
}
