#pragma once

#include "engine/tween/tween.h"

namespace engine {
class Node;
}

namespace UtilsExtend {

/// A tween that only lets `secs` seconds pass, with `form` as its target: killing the tweens of `form` stops it too.
/// Callers give it a completion action.
engine::Tween WaitForSeconds(engine::Node& form, float secs);

}  // namespace UtilsExtend
