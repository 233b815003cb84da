#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/pixel_clip.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// Copies of pictures at the size they are drawn at, for drawing in software. SDL's software renderer copies a
/// picture drawn at another size than its own from a source rectangle cut to whole texels from the clip's corner, so
/// that a rectangle of it drawn anew would be sampled otherwise than the whole. Such a picture is drawn from a copy
/// that SDL scaled to the size it is drawn at, whose pixels are then copied one for one, alike whatever the clip; and
/// at a fraction of the cost of scaling it each time.
///
/// Keeps the copies from frame to frame, by the picture and the corners it is drawn at. Drops those that neither this
/// frame nor the one before used, the longest unused first, once the copies would hold more than kMostBytes or
/// kMostCopies; and all of them on Clear, as when the sprites' pages they were made from go. Costs a texture of the
/// drawn size for each, and a look-up for each picture drawn at another size whose quad its cache does not remember.
class SizedCopies {
public:
    /// What the copies may hold, and how many pictures are kept track of.
    static constexpr size_t kMostBytes = size_t{16} << 20;
    static constexpr size_t kMostCopies = 1024;

    /// Makes the copies with `renderer`, which must outlive this.
    explicit SizedCopies(SDL_Renderer& renderer) : sdl_(renderer) {}
    SizedCopies(const SizedCopies&) = delete;
    SizedCopies& operator=(const SizedCopies&) = delete;
    ~SizedCopies() { Clear(); }

    /// The copy at its drawn size of the quad of `texture`, of `texture_width` × `texture_height` pixels, whose four
    /// corners of this frame `frame` are at `corners` within `output`, which are made to draw it texel for texel, with
    /// the record of the copy in `record`; null when the quad is drawn as it is. Misses counts the quads drawn as they
    /// are for want of room or of a copy, which a rectangle of the output could cut.
    SDL_Texture* Find(SDL_Texture* texture, int texture_width, int texture_height, Vertex* corners,
                      const PixelClip& output, uint64_t frame, void*& record);
    /// The copy of `record` is drawn from in `frame`: it stays.
    static void Use(void* record, uint64_t frame);
    /// Anew whenever a copy is dropped, when the quads that caches remember lose their copies.
    uint64_t Epoch() const { return epoch_; }
    uint64_t Misses() const { return misses_; }
    size_t Bytes() const { return bytes_; }
    /// Adds the pictures that the copies drawn from in `frame` or later were made from.
    void AddSources(std::vector<SDL_Texture*>& textures, uint64_t frame) const;
    /// Destroys every copy.
    void Clear();

private:
    struct Key {
        SDL_Texture* texture = nullptr;
        /// The corners as SDL is given them, moved by the copy's corner: x, y, u and v of each.
        float corners[16] = {};
        int width = 0;
        int height = 0;

        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        /// Null when SDL could not make it: the quad is then drawn as it is, and its frames whole.
        SDL_Texture* texture = nullptr;
        uint64_t used_frame = 0;
    };

    /// Drops the copies that neither `frame` nor the one before has used, the longest unused first, until `bytes`
    /// and one more fit; false when they cannot.
    bool MakeRoom(size_t bytes, uint64_t frame);
    /// The quad drawn by SDL alone into a clear texture of `area`'s size, its corners moved by `area`'s corner.
    SDL_Texture* Make(SDL_Texture* texture, const Vertex* corners, const PixelClip& area);

    SDL_Renderer& sdl_;
    std::unordered_map<Key, Entry, KeyHash> copies_;
    size_t bytes_ = 0;
    uint64_t epoch_ = 1;
    uint64_t misses_ = 0;
};

inline void SizedCopies::Use(void* record, uint64_t frame) {
    static_cast<Entry*>(record)->used_frame = frame;
}

}  // namespace engine
