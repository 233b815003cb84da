#include "foundation/time/screen_delay.h"

#include "engine/scene/node.h"

namespace UtilsExtend {

engine::Tween WaitForSeconds(engine::Node& form, float secs) {
    return engine::tween::Value(form, 0, secs, secs, [](float) {}).SetEase(engine::Ease::Linear);
}

}  // namespace UtilsExtend
