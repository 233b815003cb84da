/*
 * Builds tweens that move a scroll view's normalized position or a scrollbar's value. Each hands
 * the engine a getter and a setter, which hold handles instead of references because they run long
 * after the call has returned. The two scroll functions share ScrollAxis and differ in axis and
 * direction.
 */
#include "foundation/screen/scroll_tweens.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/scrollbar.h"

namespace UtilsExtend {
namespace {

engine::Tween ScrollAxis(engine::ScrollView& rect, int axis, float to, float duration) {
    const engine::Handle<engine::ScrollView> scroll(rect);
    return engine::tween::To(
        rect, [scroll, axis] { return scroll->NormalizedPosition()[axis]; },
        [scroll, axis](float value) {
            // The whole position is read anew at each step and one axis replaced, so a drag or a
            // second tween on the other axis keeps its effect.
            engine::Vec2 position = scroll->NormalizedPosition();
            position[axis] = value;
            scroll->SetNormalizedPosition(position);
        },
        to, duration);
}

}  // namespace

engine::Tween ScrollToX(engine::ScrollView& rect, float endVal, float duration) {
    return ScrollAxis(rect, 0, endVal, duration);
}

engine::Tween ScrollToY(engine::ScrollView& rect, float endVal, float duration) {
    // The view counts its vertical position from the bottom, so 0, the top, becomes 1, and 0.25
    // becomes 0.75.
    return ScrollAxis(rect, 1, 1 - endVal, duration);
}

engine::Tween SizeTo(engine::Scrollbar& bar, float endVal, float duration) {
    const engine::Handle<engine::Scrollbar> target(bar);
    engine::Image* const fill = bar.HandleNode() ? bar.HandleNode()->GetComponent<engine::Image>() : nullptr;
    if (fill && fill->GetType() == engine::Image::Type::Filled) {
        // The handle jumps to full size at once; only the fill is then animated.
        bar.SetSize(1);
        const engine::Handle<engine::Image> image(*fill);
        // The image sits on the handle's node and can go before the bar does, so both functions
        // test it, and the getter then gives 0.
        return engine::tween::To(
            bar, [image] { return image ? image->FillAmount() : 0.0F; },
            [image](float amount) {
                if (image) image->SetFillAmount(amount);
            },
            endVal, duration);
    }
    return engine::tween::To(
        bar, [target] { return target->Size(); }, [target](float size) { target->SetSize(size); }, endVal, duration);
}

}  // namespace UtilsExtend
