#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/audio_clip.h"

namespace engine {

/// The sound card. It is opened for the first sound; without one every call is harmless. Main thread only.
///
/// Short clips are decoded once and kept. A long one is decoded as it plays, a looping one only on its first pass,
/// whose samples it keeps for the passes after until it stops. In a crowd the oldest sounds give way, and the same clip
/// does not pile up on itself.
class Mixer {
public:
    /// One playing of a clip. Harmless to use after it has ended.
    using Voice = uint64_t;

    explicit Mixer(bool audible);
    ~Mixer();

    /// Volumes run from 0 to 1.
    Voice Play(const AudioClipPtr& clip, float volume, bool loop);
    void Stop(Voice voice);
    void SetVolume(Voice voice, float volume);
    /// Whether it is really heard, which a voice lost in a crowd is not.
    bool Sounding(Voice voice) const;

    float MasterVolume() const { return master_volume_; }
    void SetMasterVolume(float volume);
    void SetPaused(bool paused);

private:
    class Device;

    bool may_open_;
    std::unique_ptr<Device> device_;
    Voice last_voice_ = 0;
    float master_volume_ = 1;
};

/// The mixer of the open Session.
Mixer& TheMixer();

}  // namespace engine
