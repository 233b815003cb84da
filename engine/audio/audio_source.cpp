/*
 * Plays a clip through the mixer and tells from the game clock when it ends. The mixer is never
 * asked whether a voice sounds, so IsPlaying answers alike without a sound card or for a voice
 * crowded out.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <limits>

#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

const ComponentType<AudioSource> kType("AudioSource");

}  // namespace

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip != clip_) Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0F, 1.0F);
    if (voice_) TheMixer().SetVolume(*voice_, volume_);
}

void AudioSource::Play() {
    Stop();
    if (!clip_ || !ActiveAndEnabled()) return;
    voice_ = TheMixer().Play(clip_, volume_, loop_);
    // A clip of 3.5 seconds started at 12 ends at 15.5; a loop lasts until Stop. voice_ stays set
    // after the end, which the mixer allows.
    ends_at_ = loop_ ? std::numeric_limits<double>::infinity() : Time().game_seconds + clip_->seconds;
}

void AudioSource::Stop() {
    if (voice_) TheMixer().Stop(*voice_);
    voice_.reset();
}

bool AudioSource::IsPlaying() const {
    return voice_ && Time().game_seconds < ends_at_;
}

void AudioSource::Configure(const Fields& fields) {
    if (const auto path = fields.Get<std::string>("clip"); !path.empty()) {
        clip_ = FindAsset<AudioClip>(path);
        if (!clip_) fields.Fail("clip", "there is no such clip");
    }
    fields.Read("volume", volume_);
    fields.Read("loop", loop_);
    fields.Read("play-on-awake", play_on_awake_);
}

// The voice is left out, so a copy starts silent and cannot stop the original's sound.
void AudioSource::CopyState(const Component& source) {
    const auto& original = static_cast<const AudioSource&>(source);
    clip_ = original.clip_;
    volume_ = original.volume_;
    loop_ = original.loop_;
    play_on_awake_ = original.play_on_awake_;
}

void AudioSource::OnEnable() {
    if (play_on_awake_) Play();
}

void AudioSource::OnApplicationPause(bool paused) {
    // This pauses the whole mixer, not one voice; several sources just repeat the same setting.
    if (voice_) TheMixer().SetPaused(paused);
}

}  // namespace engine
