#include "engine/render/drawing_snapshots.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace engine {

void DrawingSnapshots::BeginFrame(uint64_t textures, uint64_t copies_epoch, uint64_t view, uint64_t frame) {
    frame_ = frame;
    // A snapshot's drawing names textures, which are good only while the pages and copies they lie on stay.
    Drop(textures != textures_ || copies_epoch != copies_epoch_ || view != view_);
    textures_ = textures;
    copies_epoch_ = copies_epoch;
    view_ = view;
}

void DrawingSnapshots::Describe(const Frame& drawn, const PixelClip& rect, const SDL_Color& background) {
    drawing_.clear();
    // Appended whole, not grown and then written over: a glowing page spells out a few thousand words a frame.
    const auto add = [&](const auto& value) {
        static_assert(sizeof(value) % sizeof(uint32_t) == 0);
        std::array<uint32_t, sizeof(value) / sizeof(uint32_t)> words;
        std::memcpy(words.data(), &value, sizeof(value));
        drawing_.insert(drawing_.end(), words.begin(), words.end());
    };
    // The rectangle is filled with the background before anything is drawn in it.
    add(rect);
    add(background);
    drawn.EachBatch(&rect, kept_indices_,
                    [&](const Frame::Batch& batch, const PixelClip& clip, const int* indices, int count) {
                        add(reinterpret_cast<uintptr_t>(batch.texture));
                        add(clip);
                        add(count);
                        if (!indices) {
                            for (int i = batch.first_fill; i < batch.first_fill + batch.fill_count; ++i) {
                                const Frame::Fill& fill = drawn.fills[i];
                                if (Intersect(fill.rect, clip).w <= 0) continue;
                                add(fill.rect);
                                add(SDL_Color{fill.r, fill.g, fill.b, 255});
                            }
                            return true;
                        }
                        // The corners of each triangle in order say all that SDL is given of them.
                        for (int i = 0; i < count; ++i) add(drawn.vertices[indices[i]]);
                        return true;
                    });
    hash_ = std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(drawing_.data()), drawing_.size() * sizeof(uint32_t)));
}

bool DrawingSnapshots::Copy(const Frame& drawn, const PixelClip& rect, const SDL_Color& background) {
    Describe(drawn, rect, background);
    const auto [first, last] = snapshots_.equal_range(hash_);
    for (auto each = first; each != last; ++each) {
        Snapshot& snapshot = each->second;
        if (snapshot.drawing != drawing_) continue;
        snapshot.used_frame = frame_;
        SDL_RenderSetClipRect(&sdl_, nullptr);
        return SDL_RenderCopy(&sdl_, snapshot.texture, nullptr, reinterpret_cast<const SDL_Rect*>(&rect)) == 0;
    }
    return false;
}

void DrawingSnapshots::Keep(const PixelClip& rect) {
    // A drawing seen once may never come again, as a counter's; one seen twice is likely to loop.
    const auto seen = std::ranges::find(seen_, hash_);
    if (seen == seen_.end()) {
        if (seen_.size() < kSeenDrawings) {
            seen_.push_back(hash_);
        } else {
            seen_[seen_next_] = hash_;
            seen_next_ = (seen_next_ + 1) % kSeenDrawings;
        }
        return;
    }
    const size_t bytes = static_cast<size_t>(rect.w) * rect.h * 4;
    if (bytes_ + bytes > kMostBytes || snapshots_.size() >= kMostSnapshots) return;
    // In the output's own format, so that a copy is a copy of rows.
    SDL_Window* window = SDL_RenderGetWindow(&sdl_);
    Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    if (SDL_BYTESPERPIXEL(format) != 4) format = SDL_PIXELFORMAT_ARGB8888;
    pixels_.resize(static_cast<size_t>(rect.w) * rect.h);
    const int pitch = rect.w * 4;
    if (SDL_RenderReadPixels(&sdl_, reinterpret_cast<const SDL_Rect*>(&rect), format, pixels_.data(), pitch) != 0) {
        return;
    }
    SDL_Texture* texture = SDL_CreateTexture(&sdl_, format, SDL_TEXTUREACCESS_STATIC, rect.w, rect.h);
    if (!texture) return;
    if (SDL_UpdateTexture(texture, nullptr, pixels_.data(), pitch) != 0 ||
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE) != 0) {
        SDL_DestroyTexture(texture);
        return;
    }
    *seen = 0;
    snapshots_.emplace(hash_, Snapshot{.drawing = drawing_, .texture = texture, .bytes = bytes, .used_frame = frame_});
    bytes_ += bytes;
}

void DrawingSnapshots::Drop(bool all) {
    for (auto each = snapshots_.begin(); each != snapshots_.end();) {
        if (!all && each->second.used_frame + kFrames >= frame_) {
            ++each;
            continue;
        }
        SDL_DestroyTexture(each->second.texture);
        bytes_ -= each->second.bytes;
        each = snapshots_.erase(each);
    }
}

}  // namespace engine
