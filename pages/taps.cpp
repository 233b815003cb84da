/*
 * Gives a node a button whose click action is replaced on every call, so binding again does not
 * stack actions.
 */
#include "pages/taps.h"

#include "engine/scene/node.h"
#include "engine/ui/button.h"

namespace Pages {

void BindTap(engine::Node& node, std::function<void()> action) {
    auto& button = node.GetOrAddComponent<engine::Button>();
    button.SetInteractable(static_cast<bool>(action));
    if (action) {
        button.on_click.Set(std::move(action));
    } else {
        button.on_click.Clear();
    }
}

}  // namespace Pages
