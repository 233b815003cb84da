#pragma once

#include "engine/base/color.h"
#include "engine/tween/tween.h"

namespace engine {

class GroupAlpha;
class Image;
class Visual;

namespace tween {

/// The visual's alpha to `to`, its colour otherwise kept.
Tween Fade(Visual& visual, float to, float seconds);
/// A whole panel's alpha.
Tween Fade(GroupAlpha& group, float to, float seconds);
/// The visual's whole colour, alpha included.
Tween ColorTo(Visual& visual, Color to, float seconds);
/// A filled image's share.
Tween Fill(Image& image, float to, float seconds);

}  // namespace tween
}  // namespace engine
