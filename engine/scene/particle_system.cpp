/*
 * Runs a clock that Update moves on by the frame's game time while the system plays. At the end of
 * a pass the clock wraps round or stops.
 */
#include "engine/scene/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

const ComponentType<ParticleSystem> kType("ParticleSystem");

// Keeps the divisor of fmod in Update above zero.
constexpr float kShortestDuration = 0.05F;

}  // namespace

void ParticleSystem::Play() {
    // Leaves time_ alone, so play goes on from where Pause left it.
    playing_ = true;
}

void ParticleSystem::Stop() {
    playing_ = false;
    time_ = 0;
}

void ParticleSystem::SetDuration(float seconds) {
    duration_ = std::max(seconds, kShortestDuration);
}

void ParticleSystem::Configure(const Fields& fields) {
    float duration = duration_;
    fields.Read("duration", duration);
    SetDuration(duration);
    fields.Read("loop", loop_);
    fields.Read("play-on-awake", play_on_awake_);
}

// Copies the settings but not playing_ or time_: a clone starts its own pass in Awake.
void ParticleSystem::CopyState(const Component& source) {
    const auto& system = static_cast<const ParticleSystem&>(source);
    duration_ = system.duration_;
    loop_ = system.loop_;
    play_on_awake_ = system.play_on_awake_;
}

void ParticleSystem::Awake() {
    if (play_on_awake_) Play();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    time_ += engine::Time().delta;
    if (time_ < duration_) return;
    if (loop_) {
        // Keeps the overshoot, so loops do not drift: 1.52 with a duration of 1.5 goes on at 0.02.
        time_ = std::fmod(time_, duration_);
    } else {
        Stop();
    }
}

}  // namespace engine
