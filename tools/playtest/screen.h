#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/raycast.h"

namespace engine {
class Node;
}

/// What the player sees of the world: the nodes shown and the texts on them.
namespace playtest::screen {

/// Every node that is active through all its parents, parents first.
std::vector<engine::Node*> ShownNodes();

/// The shown nodes whose path is `tail` or ends in "/" + `tail`.
std::vector<engine::Node*> FindShown(std::string_view tail);

/// Whether a node is drawn on the screen: shown, within it and not faded out. It may still lie under something.
bool Visible(const engine::Node& node);

struct ShownText {
    engine::Node* node;
    /// Without the tags of a rich text.
    std::string text;
};

/// The non-empty texts that are visible, in drawing order.
std::vector<ShownText> Texts();

/// The visible texts holding `part`; the ones that are exactly `part` come first.
std::vector<ShownText> FindText(std::string_view part);

/// As engine::input::CheckReach, but what lies under the node's centre covers it only when it is drawn after it: a
/// label that takes no taps, over the picture of its button, is where the player taps the button.
engine::input::Reach ReachOf(const engine::Node& node);

/// "reachable", "hidden", "off screen" or "covered by PATH".
std::string Describe(engine::input::Reach reach, const engine::Node& node);

/// The shown nodes, one a line and indented by depth, with their rectangles and texts.
std::string Tree();

/// The visible texts, one a line with the path of their node and no line break at the end, for a message that says
/// what was on the screen.
std::string TextsOnScreen();

}  // namespace playtest::screen
