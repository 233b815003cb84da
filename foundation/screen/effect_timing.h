#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/scene/animation.h"

namespace engine {
class Node;
}

// How long effects run, and calls at points of an animation.
namespace UtilsExtend {

/// How far into its pass, in whole milliseconds, the first direct child's particle system that has begun is; 1000
/// when no child's has.
int64_t GetParticleSystemPlayLongMills(const engine::Node& node);

/// An event at `percentOfAnimation` of the clip's length that calls `funcName`, added to the clip, or put in place of
/// the clip's event of exactly that time. None, and the clip unchanged, when `funcName` is empty or the clip has no
/// events yet.
std::optional<engine::AnimationEvent> AddClipsEvent(engine::AnimationClip& clips, std::string_view funcName,
                                                    float percentOfAnimation);

}  // namespace UtilsExtend
