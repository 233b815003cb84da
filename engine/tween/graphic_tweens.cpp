/*
 * Binds the getter and setter of a drawn object to the general tween. That object is also the
 * tween's target, which is why the lambdas can hold it by reference.
 */
#include "engine/tween/graphic_tweens.h"

#include "engine/render/visual.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/image.h"

namespace engine::tween {

Tween Fade(Visual& visual, float to, float seconds) {
    return To(
        visual, [&visual] { return visual.Alpha(); }, [&visual](float alpha) { visual.SetAlpha(alpha); }, to, seconds);
}

Tween Fade(GroupAlpha& group, float to, float seconds) {
    return To(
        group, [&group] { return group.Alpha(); }, [&group](float alpha) { group.SetAlpha(alpha); }, to, seconds);
}

// A Fade on the same visual writes the alpha too, so whichever of the two steps later in a frame
// decides it.
Tween ColorTo(Visual& visual, Color to, float seconds) {
    return To(
        visual, [&visual] { return visual.GetColor(); }, [&visual](Color color) { visual.SetColor(color); }, to,
        seconds);
}

Tween Fill(Image& image, float to, float seconds) {
    return To(
        image, [&image] { return image.FillAmount(); }, [&image](float amount) { image.SetFillAmount(amount); }, to,
        seconds);
}

}  // namespace engine::tween
