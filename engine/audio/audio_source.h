#pragma once

#include <optional>

#include "engine/assets/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace engine {

/// Plays one clip at a time, and falls silent when it is hidden. It behaves the same with a sound card and without.
/// The volume of all sound together is TheMixer()'s.
class AudioSource final : public Component {
public:
    const AudioClipPtr& Clip() const { return clip_; }
    /// Another clip stops the one that is playing.
    void SetClip(AudioClipPtr clip);

    float Volume() const { return volume_; }
    /// From 0 to 1.
    void SetVolume(float volume);

    bool Loop() const { return loop_; }
    /// Counts from the next Play.
    void SetLoop(bool loop) { loop_ = loop; }

    bool PlayOnAwake() const { return play_on_awake_; }
    /// Whether the clip starts by itself whenever the source is shown. On at first.
    void SetPlayOnAwake(bool play) { play_on_awake_ = play; }

    /// Starts the clip from its beginning. Does nothing without a clip, or while hidden.
    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnApplicationPause(bool paused) override;

    AudioClipPtr clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool play_on_awake_ = true;

    std::optional<Mixer::Voice> voice_;
    /// In game time, which stands still in the background just as the sound does.
    double ends_at_ = 0;
};

}  // namespace engine
