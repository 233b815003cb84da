#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

float Eased(Ease ease, float share) {
    // The ends are answered here because not every curve meets them: InOutExpo would give about
    // 0.0005 at 0.
    if (share <= 0) return 0;
    if (share >= 1) return 1;

    constexpr float kOvershoot = 1.7F;
    const float rest = 1 - share;
    switch (ease) {
        case Ease::Linear: break;
        case Ease::InQuad: return share * share;
        case Ease::OutQuad: return 1 - rest * rest;
        case Ease::InOutQuad: return share < rest ? 2 * share * share : 1 - 2 * rest * rest;
        case Ease::InOutSine: return (1 - std::cos(share * std::numbers::pi_v<float>)) / 2;
        // Passes the goal and comes back: at 0.5 it is already 1.0875.
        case Ease::OutBack: return 1 + rest * rest * (kOvershoot * share - rest);
        case Ease::InOutExpo: return share < 0.5F ? std::exp2(20 * share - 10) / 2 : 1 - std::exp2(10 - 20 * share) / 2;
        // The cosine factor falls to 0 at shares 0.25 and 0.75, and is back at 1 by the end.
        case Ease::InFlash: return share * share * (1 + std::cos(2 * std::numbers::pi_v<float> * kFlashes * share)) / 2;
    }
    return share;
}

}  // namespace engine
