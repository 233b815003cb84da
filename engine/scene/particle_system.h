#pragma once

#include "engine/scene/component.h"

namespace engine {

/// The playback clock of an effect's particles: it plays for `duration` seconds of game time, over again while it
/// loops, and tells how far into its pass it is. In a template: `<ParticleSystem duration="1.5" loop="false"
/// play-on-awake="true"/>`.
class ParticleSystem final : public Component {
public:
    void Play();
    /// Keeps the time where it is.
    void Pause() { playing_ = false; }
    /// Back to the start.
    void Stop();

    bool IsPlaying() const { return playing_; }
    /// Seconds into the present pass: from 0 up to `duration`. A pass that ends without a loop stops the system
    /// and sets the time back to 0.
    float Time() const { return time_; }
    float Duration() const { return duration_; }
    /// At least a frame's worth.
    void SetDuration(float seconds);
    bool Loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }

private:
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;
    void Awake() override;
    void Update() override;

    float duration_ = 5;
    bool loop_ = true;
    bool play_on_awake_ = true;
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace engine
