#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

/// Where a long clip's samples come from as it plays: 16-bit and interleaved, in the clip's own layout.
class SampleDecoder {
public:
    virtual ~SampleDecoder() = default;

    /// Puts the next samples at the front of `samples`, which has room for whole frames: how many, 0 at the end, none
    /// when the rest cannot be decoded.
    virtual std::optional<std::size_t> Decode(std::span<int16_t> samples) = 0;
    /// How many samples the whole clip holds, as far as its file tells.
    virtual std::size_t Length() const = 0;
};

/// A long clip played as it is decoded. A looping one keeps the samples of its first pass as they come and plays every
/// later pass from them, the very same samples, without decoding anything again. Not thread-safe: whoever fills it
/// owns it.
class MusicStream {
public:
    MusicStream(std::unique_ptr<SampleDecoder> decoder, bool loop);

    /// Fills `samples`, whole frames of them, with what follows: how many it filled, fewer only once the stream has
    /// ended.
    std::size_t Fill(std::span<int16_t> samples);
    /// Whether it has played to its end, or could not decode the rest. A loop never ends by itself.
    bool Ended() const { return ended_; }

private:
    /// Null once the first pass is over.
    std::unique_ptr<SampleDecoder> decoder_;
    bool loop_;
    bool ended_ = false;
    /// The first pass of a loop, as far as it has played.
    std::vector<int16_t> kept_;
    /// Where a later pass has come to in kept_.
    std::size_t replayed_ = 0;
};

}  // namespace engine
