#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutBack, InOutExpo };

/// How far a motion has come when `share` of its time has passed. Exactly 0 at 0 and 1 at 1.
float Eased(Ease ease, float share);

}  // namespace engine
