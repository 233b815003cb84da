/*
 * Reads how far a node's particle effect has run, and puts named calls into animation clips. The
 * two functions share no state: one only reads the direct children, the other changes the clip
 * that it is given.
 */
#include "foundation/screen/effect_timing.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"

namespace UtilsExtend {
namespace {

constexpr int64_t kUnknownMills = 1000;
constexpr float kMillsPerSecond = 1000;

}  // namespace

int64_t GetParticleSystemPlayLongMills(const engine::Node& node) {
    for (const auto& child : node.Children()) {
        const auto* system = child->GetComponent<engine::ParticleSystem>();
        // A system at time 0 counts as not begun and is passed over. A time of 0.25 seconds gives
        // 250, and the cast drops what is left below a millisecond.
        if (system && system->Time() != 0) return static_cast<int64_t>(system->Time() * kMillsPerSecond);
    }
    return kUnknownMills;
}

std::optional<engine::AnimationEvent> AddClipsEvent(engine::AnimationClip& clips, std::string_view funcName,
                                                    float percentOfAnimation) {
    if (funcName.empty() || clips.events.empty()) return std::nullopt;
    engine::AnimationEvent event{clips.length * percentOfAnimation, std::string(funcName)};
    // Times must be equal as floats: in a clip of length 2, 0.5 gives time 1, which replaces an
    // event at 1 but not one at 1.001.
    const auto same = std::ranges::find(clips.events, event.time, &engine::AnimationEvent::time);
    // Replaced in the clip itself: a replacement made in a copy and dropped would never play.
    if (same != clips.events.end()) {
        *same = event;
    } else {
        clips.AddEvent(event);
    }
    return event;
}

}  // namespace UtilsExtend
