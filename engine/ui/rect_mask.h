#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Clips what its node's children show, and where they can be touched, to the node's rectangle. `<RectMask/>`.
class RectMask : public Component {};

}  // namespace engine
