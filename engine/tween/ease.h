#pragma once

namespace engine {

/// InFlash gathers speed as InQuad does, and on the way flashes back towards the start and forth again
/// kFlashes times.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutBack, InOutExpo, InFlash };

inline constexpr int kFlashes = 2;

/// How far a motion has come when `share` of its time has passed. Exactly 0 at 0 and 1 at 1.
float Eased(Ease ease, float share);

}  // namespace engine
