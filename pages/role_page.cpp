/*
 * Pairs each tab of the hub with the panel at the same position in the two name lists, once, at
 * the start.
 */
#include "pages/role_page.h"

#include <iterator>

#include "engine/base/handle.h"
#include "engine/scene/node.h"
#include "engine/ui/toggle.h"
#include "shell/ui/ui_manager.h"

namespace {

const engine::ComponentType<RolePage> kType("RolePage");
const UIManager::Page kPage(UIManager::UIType::RolePage);

}  // namespace

void RolePage::Start() {
    engine::Node& hub = GetNode();
    engine::Node& tabs = hub.At("btnGroup");
    for (size_t i = 0; i < std::size(kTabs); ++i) {
        auto& toggle = tabs.Get<engine::Toggle>(kTabs[i]);
        const engine::Handle<engine::Node> panel(hub.At(kPanels[i]));
        // The panel is set from the toggle's present state, because the listener hears only later
        // changes.
        panel->SetActive(toggle.IsOn());
        toggle.on_value_changed.Add(
            [panel](bool on) {
                if (panel) panel->SetActive(on);
            },
            toggle);
    }
}
