#pragma once

#include "engine/tween/tween.h"

namespace engine {
class ScrollView;
class Scrollbar;
}  // namespace engine

// Tweens that scroll a list or fill a bar.
namespace UtilsExtend {

/// To a horizontal position, 0 at the left.
engine::Tween ScrollToX(engine::ScrollView& rect, float endVal, float duration);
/// To a vertical position, 0 at the top and 1 at the bottom.
engine::Tween ScrollToY(engine::ScrollView& rect, float endVal, float duration);
/// A bar whose handle is a filled image fills it, at full size; any other grows its handle.
engine::Tween SizeTo(engine::Scrollbar& bar, float endVal, float duration);

}  // namespace UtilsExtend
