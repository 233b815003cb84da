/*
 * Turns Ogg Vorbis held in memory into interleaved 16-bit samples through libvorbisfile. Open
 * hands the library three callbacks and the decoder's own address, so its reads and seeks come
 * back to that object and move one cursor, read_, over the clip's bytes. Decode then pulls samples
 * onward from wherever the library stands.
 */
#include "engine/audio/vorbis_decoder.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>

namespace engine {
namespace {

std::string Problem(int code) {
    switch (code) {
        case OV_ENOTVORBIS: return "it is not Ogg Vorbis";
        case OV_EVERSION: return "its Vorbis version is unknown";
        case OV_EBADHEADER: return "its headers are damaged";
        default: return "it is malformed";
    }
}

}  // namespace

std::variant<std::unique_ptr<VorbisDecoder>, std::string> VorbisDecoder::Open(AudioClipPtr clip) {
    // On the heap from the start, because the library keeps this address for its callbacks;
    // returning the pointer does not move the object.
    std::unique_ptr<VorbisDecoder> decoder(new VorbisDecoder(std::move(clip)));
    const ov_callbacks callbacks{.read_func = &Read, .seek_func = &Seek, .close_func = nullptr, .tell_func = &Tell};
    if (const int code = ov_open_callbacks(decoder.get(), &decoder->file_, nullptr, 0, callbacks); code != 0) {
        // A failed open has cleared what it had made, and info_ is still null, so nothing is cleared twice.
        return Problem(code);
    }
    // From here on a set info_ tells the destructor that file_ is open and must be cleared, also
    // on the early return below.
    decoder->info_ = ov_info(&decoder->file_, -1);
    const ogg_int64_t frames = ov_pcm_total(&decoder->file_, -1);
    // A chained file may change its rate or channel count midway, which one info_ and one length_
    // could not describe.
    if (ov_streams(&decoder->file_) != 1 || frames < 0) return "it is not one plain Vorbis stream";
    // Counts samples over all channels: 48000 stereo frames give 96000.
    decoder->length_ = static_cast<std::size_t>(frames) * static_cast<std::size_t>(decoder->Channels());
    return decoder;
}

VorbisDecoder::~VorbisDecoder() {
    if (info_) ov_clear(&file_);
}

std::optional<std::size_t> VorbisDecoder::Decode(std::span<int16_t> samples) {
    constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
    constexpr int kWordBytes = 2;
    constexpr int kSigned = 1;
    // A whole number of frames, since the decoder gives no part of one.
    const std::size_t frame = static_cast<std::size_t>(Channels());
    // With two channels, 7 samples of room become 6. The cap keeps the byte count passed below
    // within an int.
    const std::size_t room = std::min<std::size_t>(samples.size() / frame * frame, std::numeric_limits<int>::max() / 2);
    std::size_t decoded = 0;
    // ov_read may return less than asked, so it is called until the room is full or the stream
    // ends.
    while (decoded < room) {
        int section = 0;
        const long bytes =
            ov_read(&file_, reinterpret_cast<char*>(samples.data() + decoded),
                    static_cast<int>((room - decoded) * sizeof(int16_t)), kBigEndian, kWordBytes, kSigned, &section);
        // A hole is a page lost to damage; the decoder goes on after it.
        if (bytes == OV_HOLE) continue;
        if (bytes < 0) return std::nullopt;
        if (bytes == 0) break;
        decoded += static_cast<std::size_t>(bytes) / sizeof(int16_t);
    }
    return decoded;
}

std::size_t VorbisDecoder::Read(void* into, std::size_t size, std::size_t count, void* self) {
    auto& decoder = *static_cast<VorbisDecoder*>(self);
    const Bytes& encoded = decoder.clip_->encoded;
    // Whole items only, as with fread: 10 bytes left and items of 4 give 2 items, and the cursor
    // moves by 8.
    const std::size_t items = size == 0 ? 0 : std::min(count, (encoded.size() - decoder.read_) / size);
    if (items == 0) return 0;
    std::memcpy(into, encoded.data() + decoder.read_, items * size);
    decoder.read_ += items * size;
    return items;
}

int VorbisDecoder::Seek(void* self, ogg_int64_t offset, int whence) {
    auto& decoder = *static_cast<VorbisDecoder*>(self);
    const auto size = static_cast<ogg_int64_t>(decoder.clip_->encoded.size());
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(decoder.read_)
                                                  : size;
    // The end itself is a valid place, which the library seeks to when it measures the file.
    // Refusing anything beyond keeps the subtraction in Read from wrapping.
    if (base + offset < 0 || base + offset > size) return -1;
    decoder.read_ = static_cast<std::size_t>(base + offset);
    return 0;
}

long VorbisDecoder::Tell(void* self) {
    return static_cast<long>(static_cast<VorbisDecoder*>(self)->read_);
}

}  // namespace engine
