#include "engine/audio/music_stream.h"

#include <algorithm>

namespace engine {

MusicStream::MusicStream(std::unique_ptr<SampleDecoder> decoder, bool loop)
    : decoder_(std::move(decoder)), loop_(loop) {
    // Reserved here, so that the sound card's thread never moves a whole track: it only touches the pages it fills.
    if (loop_) kept_.reserve(decoder_->Length());
}

std::size_t MusicStream::Fill(std::span<int16_t> samples) {
    std::size_t filled = 0;
    while (filled < samples.size() && !ended_) {
        const std::span<int16_t> rest = samples.subspan(filled);
        if (decoder_) {
            const std::optional<std::size_t> decoded = decoder_->Decode(rest);
            if (!decoded) {
                // A loop of what came before the fault would be heard as a seam at every pass.
                ended_ = true;
            } else if (*decoded == 0) {
                decoder_.reset();
                ended_ = !loop_ || kept_.empty();
            } else {
                if (loop_) kept_.insert(kept_.end(), rest.begin(), rest.begin() + *decoded);
                filled += *decoded;
            }
        } else {
            const std::size_t count = std::min(rest.size(), kept_.size() - replayed_);
            std::copy_n(kept_.begin() + static_cast<std::ptrdiff_t>(replayed_), count, rest.begin());
            replayed_ = (replayed_ + count) % kept_.size();
            filled += count;
        }
    }
    return filled;
}

}  // namespace engine
