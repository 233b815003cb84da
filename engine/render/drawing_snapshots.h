#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/frame.h"

struct SDL_Color;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// Snapshots of the pixels of damaged rectangles whose drawing comes again, as that of a looping glow does on every
/// pass: a rectangle's drawing is spelled out word by word, kept as a snapshot of the output the second time it is
/// drawn, and copied from then on in place of drawn.
///
/// Keeps the snapshots from frame to frame, by the hash of their drawing, and the hashes of the last kSeenDrawings
/// drawings seen once. Drops a snapshot not copied for kFrames frames, and all of them once the textures their
/// drawings name or the output's size change. Costs a texture of the rectangle's size for each, and for each damaged
/// rectangle a spelling of what it draws, a few words a corner.
class DrawingSnapshots {
public:
    /// What the snapshots may hold, how many they are, and for how many frames one that is not copied stays.
    static constexpr size_t kMostBytes = size_t{16} << 20;
    static constexpr size_t kMostSnapshots = 256;
    static constexpr uint64_t kFrames = 90;
    /// The hashes of drawings seen once that are kept, the oldest forgotten first.
    static constexpr size_t kSeenDrawings = 256;

    /// Reads and copies with `renderer`, which must outlive this.
    explicit DrawingSnapshots(SDL_Renderer& renderer) : sdl_(renderer) {}
    DrawingSnapshots(const DrawingSnapshots&) = delete;
    DrawingSnapshots& operator=(const DrawingSnapshots&) = delete;
    ~DrawingSnapshots() { Drop(true); }

    /// Before the rectangles of frame `frame`, whose drawings name the textures numbered `textures` and the copies of
    /// `copies_epoch`, on an output of the size numbered `view`: drops all the snapshots when one of these changed,
    /// and those not copied for kFrames otherwise.
    void BeginFrame(uint64_t textures, uint64_t copies_epoch, uint64_t view, uint64_t frame);
    /// Copies `rect` of what `drawn` draws over `background` from a snapshot of the very same drawing; false when
    /// there is none. The drawing is then what a following Keep keeps.
    bool Copy(const Frame& drawn, const PixelClip& rect, const SDL_Color& background);
    /// Keeps what the output shows in `rect` as a snapshot of the drawing that the last Copy looked for, once that is
    /// seen a second time and there is room.
    void Keep(const PixelClip& rect);
    size_t Bytes() const { return bytes_; }

private:
    struct Snapshot {
        /// The drawing that made it, as Describe spells it out.
        std::vector<uint32_t> drawing;
        SDL_Texture* texture = nullptr;
        size_t bytes = 0;
        uint64_t used_frame = 0;
    };

    /// What `drawn` draws within `rect`, word by word, into drawing_; and its hash, into hash_.
    void Describe(const Frame& drawn, const PixelClip& rect, const SDL_Color& background);
    /// Drops the snapshots not copied for kFrames, or all of them.
    void Drop(bool all);

    SDL_Renderer& sdl_;
    std::unordered_multimap<uint64_t, Snapshot> snapshots_;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    std::vector<uint32_t> drawing_;
    uint64_t hash_ = 0;
    /// A damaged rectangle's share of a batch, kept for its room.
    std::vector<int> kept_indices_;
    /// A snapshot's pixels on their way from the output, kept for their room.
    std::vector<uint32_t> pixels_;
    /// The hashes of drawings seen once lately, the oldest at `seen_next_` once the ring is full.
    std::vector<uint64_t> seen_;
    size_t seen_next_ = 0;
    /// What the snapshots' drawings name is valid while these stay.
    uint64_t textures_ = 0;
    uint64_t copies_epoch_ = 0;
    uint64_t view_ = 0;
};

}  // namespace engine
