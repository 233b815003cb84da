#pragma once

#include <vorbis/vorbisfile.h>

#include <memory>
#include <string>
#include <variant>

#include "engine/assets/audio_clip.h"
#include "engine/audio/music_stream.h"

namespace engine {

/// Decodes a clip's Ogg Vorbis file straight from its encoded bytes, which it keeps alive.
class VorbisDecoder final : public SampleDecoder {
public:
    /// The decoder, or why the clip cannot be decoded.
    static std::variant<std::unique_ptr<VorbisDecoder>, std::string> Open(AudioClipPtr clip);

    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;
    ~VorbisDecoder() override;

    int Rate() const { return static_cast<int>(info_->rate); }
    int Channels() const { return info_->channels; }

    std::optional<std::size_t> Decode(std::span<int16_t> samples) override;
    std::size_t Length() const override { return length_; }

private:
    explicit VorbisDecoder(AudioClipPtr clip) : clip_(std::move(clip)) {}

    static std::size_t Read(void* into, std::size_t size, std::size_t count, void* self);
    static int Seek(void* self, ogg_int64_t offset, int whence);
    static long Tell(void* self);

    AudioClipPtr clip_;
    std::size_t read_ = 0;
    OggVorbis_File file_{};
    const vorbis_info* info_ = nullptr;
    std::size_t length_ = 0;
};

}  // namespace engine
