#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace Pages {

/// Makes `action` the node's only tap action, adding a button when it has none. No action disables the button.
void BindTap(engine::Node& node, std::function<void()> action);

}  // namespace Pages
