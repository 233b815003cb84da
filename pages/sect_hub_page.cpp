/*
 * Labels the hub's tab buttons from kTabs and has each toggle show or hide its own page, all in
 * one pass at the start.
 */
#include "pages/sect_hub_page.h"

#include "engine/base/handle.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/screen/child_lists.h"
#include "shell/ui/ui_manager.h"

namespace {

const engine::ComponentType<ShiMenPage> kType("ShiMenPage");
const UIManager::Page kPage(UIManager::UIType::ShiMen);

}  // namespace

void ShiMenPage::Start() {
    engine::Node& hub = GetNode();
    engine::Node& content = hub.At(kTabContainer);
    int index = 0;
    for (const Tab& tab : kTabs) {
        const engine::Handle<engine::Node> page(hub.At(tab.page));
        // The index returned feeds the next round, so each tab gets a button of its own instead of
        // relabelling the first.
        index = UtilsExtend::ReloadViewListWithOldChild(content, index, [&](engine::Node& button) {
            button.Get<engine::Text>("Text").SetText(tab.label);
            auto& toggle = button.Get<engine::Toggle>();
            toggle.on_value_changed.Set(
                [page](bool on) {
                    if (page) page->SetActive(on);
                },
                toggle);
        });
    }
}
