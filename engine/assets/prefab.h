#pragma once

#include <memory>

#include "engine/assets/asset.h"
#include "engine/scene/node.h"

namespace engine {

/// A template, ready for `Instantiate(*prefab->root, parent)`. Its theme and includes come from its own bundle; the
/// sprites and clips that it names, from the bundles that were open when it was loaded.
struct Prefab : Asset {
    std::unique_ptr<Node> root;
};
using PrefabPtr = std::shared_ptr<const Prefab>;

}  // namespace engine
