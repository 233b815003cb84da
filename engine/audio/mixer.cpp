#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>

#include "engine/audio/limiter.h"
#include "engine/audio/music_stream.h"
#include "engine/audio/vorbis_decoder.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 1024;

constexpr int kChannels = 16;
constexpr int kMostCopiesOfAClip = 3;
/// Copies that start closer together than this are heard as one, only louder.
constexpr double kEchoSeconds = 0.05;
constexpr double kStreamedFromSeconds = 10;

int Level(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME));
}

SDL_RWops* Reader(const AudioClip& clip) {
    return SDL_RWFromConstMem(clip.encoded.data(), static_cast<int>(clip.encoded.size()));
}

void ReportUndecodable(const AudioClip& clip, std::string_view problem = Mix_GetError()) {
    log::Error("Cannot decode the clip {}: {}", clip.path, problem);
}

/// The stream's decoder, or null for a clip that cannot be streamed, which is reported.
std::unique_ptr<VorbisDecoder> StreamDecoder(const AudioClipPtr& clip) {
    auto opened = VorbisDecoder::Open(clip);
    if (const auto* problem = std::get_if<std::string>(&opened)) {
        ReportUndecodable(*clip, *problem);
        return nullptr;
    }
    auto& decoder = std::get<std::unique_ptr<VorbisDecoder>>(opened);
    // The stream goes to the sound card as it is, with no resampling.
    if (decoder->Rate() == kSampleRate && decoder->Channels() == kStereo) return std::move(decoder);
    const int channels = decoder->Channels();
    ReportUndecodable(*clip,
                      fmt::format("it is {} Hz {}, not {} Hz stereo", decoder->Rate(),
                                  channels == 1 ? "mono" : fmt::format("with {} channels", channels), kSampleRate));
    return nullptr;
}

}  // namespace

class Mixer::Device {
public:
    /// Null when there is no sound card.
    static std::unique_ptr<Device> Open(float volume) {
        // Floating-point samples add up without clipping, which leaves the peaks to the limiter.
        if (Mix_OpenAudioDevice(kSampleRate, AUDIO_F32SYS, kStereo, kBufferFrames, nullptr, 0) == 0) {
            return std::make_unique<Device>(volume);
        }
        log::Info("Playing without sound: {}", Mix_GetError());
        return nullptr;
    }

    explicit Device(float volume) : master_volume(volume) {
        Mix_AllocateChannels(kChannels);
        Mix_HookMusic(&Stream, this);
        Mix_SetPostMix(&Master, this);
    }

    ~Device() {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HookMusic(nullptr, nullptr);
        chunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Play(Voice voice, const AudioClipPtr& clip, float volume, bool loop) {
        const int repeats = loop ? -1 : 0;
        // There is only one stream. A second long clip at the same time is decoded whole.
        if (clip->seconds >= kStreamedFromSeconds && !Streaming()) {
            // The last stream, and whatever it kept, goes even when the new clip cannot be decoded.
            auto decoder = StreamDecoder(clip);
            Swap(decoder ? std::make_unique<MusicStream>(std::move(decoder), loop) : nullptr, voice, volume);
        } else if (const auto channel = ChannelFor(clip); channel && Decoded(clip)) {
            channels_[*channel] = {voice, clip, TheClock().Seconds(), loop};
            Mix_Volume(*channel, Level(volume));
            Mix_PlayChannel(*channel, Decoded(clip), repeats);
        }
    }

    bool Streams(Voice voice) const {
        const std::lock_guard lock(stream_mutex_);
        return stream_voice_ == voice && stream_ && !stream_->Ended();
    }

    /// Stops the stream of `voice`, if it has one, and lets go of all it kept.
    void StopStream(Voice voice) {
        if (const std::lock_guard lock(stream_mutex_); stream_voice_ != voice) return;
        Swap(nullptr, 0, 0);
    }

    void SetStreamVolume(Voice voice, float volume) {
        const std::lock_guard lock(stream_mutex_);
        if (stream_voice_ == voice) stream_volume_ = std::clamp(volume, 0.0F, 1.0F);
    }

    void PauseStream(bool paused) {
        const std::lock_guard lock(stream_mutex_);
        stream_paused_ = paused;
    }

    std::optional<int> ChannelOf(Voice voice) const {
        for (int channel = 0; channel < kChannels; ++channel) {
            if (channels_[channel].voice == voice && Mix_Playing(channel)) return channel;
        }
        return std::nullopt;
    }

    std::atomic<float> master_volume;

private:
    struct Playing {
        Voice voice = 0;
        AudioClipPtr clip;
        double started = 0;
        bool loop = false;
    };

    /// Runs on the sound card's thread, first in each mix, on silence.
    static void Stream(void* context, Uint8* mix, int bytes) {
        constexpr float kFullScale = 32768;
        auto& device = *static_cast<Device*>(context);
        const std::lock_guard lock(device.stream_mutex_);
        if (!device.stream_ || device.stream_paused_) return;
        std::span<float> out(reinterpret_cast<float*>(mix), static_cast<std::size_t>(bytes) / sizeof(float));
        const float scale = device.stream_volume_ / kFullScale;
        while (!out.empty()) {
            const std::size_t wanted = std::min(out.size(), device.samples_.size());
            const std::size_t filled = device.stream_->Fill({device.samples_.data(), wanted});
            std::transform(device.samples_.begin(), device.samples_.begin() + static_cast<std::ptrdiff_t>(filled),
                           out.begin(), [scale](int16_t sample) { return static_cast<float>(sample) * scale; });
            if (filled < wanted) return;
            out = out.subspan(filled);
        }
    }

    /// Puts `stream` in the place of the one before, which is let go of once the sound card's thread is done with it.
    /// A new stream is heard at once, paused or not, as a new chunk is.
    void Swap(std::unique_ptr<MusicStream> stream, Voice voice, float volume) {
        const std::lock_guard lock(stream_mutex_);
        std::swap(stream_, stream);
        stream_voice_ = voice;
        stream_volume_ = std::clamp(volume, 0.0F, 1.0F);
        stream_paused_ = false;
    }

    bool Streaming() const {
        const std::lock_guard lock(stream_mutex_);
        return stream_ && !stream_->Ended();
    }

    /// Runs on the sound card's thread.
    static void Master(void* context, Uint8* mix, int bytes) {
        auto& device = *static_cast<Device*>(context);
        device.limiter_.Process({reinterpret_cast<float*>(mix), bytes / sizeof(float)}, device.master_volume);
    }

    /// A free channel, or that of the sound which must give way; none when the clip is better left out.
    std::optional<int> ChannelFor(const AudioClipPtr& clip) const {
        std::optional<int> free;
        std::optional<int> oldest;
        std::optional<int> oldest_copy;
        int copies = 0;
        for (int channel = 0; channel < kChannels; ++channel) {
            const Playing& playing = channels_[channel];
            if (!Mix_Playing(channel)) {
                free = channel;
            } else if (!playing.loop) {
                if (!oldest || playing.voice < channels_[*oldest].voice) oldest = channel;
                if (playing.clip != clip) continue;
                if (TheClock().Seconds() - playing.started < kEchoSeconds) return std::nullopt;
                if (copies++ == 0 || playing.voice < channels_[*oldest_copy].voice) oldest_copy = channel;
            }
        }
        if (copies >= kMostCopiesOfAClip) return oldest_copy;
        return free ? free : oldest;
    }

    /// Null for a malformed clip, which is reported once.
    Mix_Chunk* Decoded(const AudioClipPtr& clip) {
        const auto [entry, added] = chunks_.try_emplace(clip, nullptr, &Mix_FreeChunk);
        if (added) entry->second.reset(Mix_LoadWAV_RW(Reader(*clip), SDL_TRUE));
        if (added && !entry->second) ReportUndecodable(*clip);
        return entry->second.get();
    }

    std::array<Playing, kChannels> channels_;
    std::map<AudioClipPtr, std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>> chunks_;
    Limiter limiter_;

    /// What the sound card's thread shares with the main one.
    mutable std::mutex stream_mutex_;
    std::unique_ptr<MusicStream> stream_;
    Voice stream_voice_ = 0;
    float stream_volume_ = 1;
    bool stream_paused_ = false;
    /// The sound card's thread's own, for a piece of a mix at a time.
    std::array<int16_t, kBufferFrames * kStereo> samples_{};
};

Mixer::Mixer(bool audible) : may_open_(audible) {}

Mixer::~Mixer() = default;

Mixer::Voice Mixer::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (std::exchange(may_open_, false)) device_ = Device::Open(master_volume_);
    ++last_voice_;
    if (device_) device_->Play(last_voice_, clip, volume, loop);
    return last_voice_;
}

void Mixer::Stop(Voice voice) {
    if (!device_) return;
    device_->StopStream(voice);
    if (const auto channel = device_->ChannelOf(voice)) Mix_HaltChannel(*channel);
}

void Mixer::SetVolume(Voice voice, float volume) {
    if (!device_) return;
    device_->SetStreamVolume(voice, volume);
    if (const auto channel = device_->ChannelOf(voice)) Mix_Volume(*channel, Level(volume));
}

bool Mixer::Sounding(Voice voice) const {
    return device_ && (device_->Streams(voice) || device_->ChannelOf(voice));
}

void Mixer::SetMasterVolume(float volume) {
    master_volume_ = volume > 0 ? std::min(volume, 1.0F) : 0;
    if (device_) device_->master_volume = master_volume_;
}

void Mixer::SetPaused(bool paused) {
    constexpr int kAllChannels = -1;
    if (!device_) return;
    paused ? Mix_Pause(kAllChannels) : Mix_Resume(kAllChannels);
    device_->PauseStream(paused);
}

}  // namespace engine
