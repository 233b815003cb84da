#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/cover_culling.h"
#include "engine/render/drawing_snapshots.h"
#include "engine/render/frame.h"
#include "engine/render/frame_damage.h"
#include "engine/render/frame_walk.h"
#include "engine/render/sized_copies.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_shedding.h"
#include "engine/render/viewport.h"
#include "engine/text/glyph_atlas.h"

struct SDL_Color;
struct SDL_Renderer;

namespace engine {

class Node;

/// Draws the shown nodes of a tree in order, parents first, in as few batches as their textures allow. A frame is
/// walked (FrameWalk), what opaque fills hide is left out (CoverCulling), and the result compared with the last frame
/// drawn: the very same is left on the output as it stands. Otherwise it is drawn whole, or, on a software renderer,
/// which keeps its picture, only where it differs (FrameDamage), each such rectangle copied from a snapshot of the
/// same drawing where there is one (DrawingSnapshots). In software, pictures drawn at another size come from copies at
/// that size (SizedCopies); and between frames the sprites' pages of screens left behind go (SpriteShedding).
class Renderer {
public:
    using Clip = PixelClip;

    struct Stats : FrameWalk::Counts {
        int batches = 0;
        int vertices = 0;
        /// Whether the frame was drawn, and so wants presenting: false when it would show the very same as the one
        /// before, which was then left on the output as it stands.
        bool drawn = false;
        /// What a drawn frame drew anew, in pixels: all of the output, or on a software renderer, which keeps its
        /// picture, only the few rectangles where it differs from the frame before. Empty when nothing was drawn.
        std::vector<Clip> damage;
        /// Of the damage, the rectangles copied from snapshots of the very same drawing in place of drawn.
        int copied = 0;
    };

    /// Draws with `renderer`, which must outlive this.
    /// `kept_sprite_bytes` is what the sprites' pages may hold, as for SpriteAtlas.
    explicit Renderer(SDL_Renderer& renderer, size_t kept_sprite_bytes = SpriteAtlas::kKeptBytes);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The size of what is drawn on, in pixels.
    void SetOutputSize(int width, int height);
    const Viewport& View() const { return view_; }
    /// Fills the bars, and the screen behind everything.
    void SetBackground(Color color) {
        background_ = color;
        invalid_ = true;
    }

    /// Clears the output and draws the tree below `root`, unless it would show exactly what the last frame drawn
    /// showed (see LastFrame().drawn). Does not present. Afterwards the nodes whose visuals came on the screen or left
    /// it hear OnBecameVisible or OnBecameInvisible, as do those first walked off the screen or cut off by a mask.
    void Draw(const Node& root);
    /// The next Draw draws, even what is already there: for when the output lost what it showed, such as a window
    /// that was covered or restored.
    void Invalidate() { invalid_ = true; }
    /// Draws the tree at `width` × `height` and writes a PNG. False, with an error logged, when that fails.
    bool Screenshot(const Node& root, const std::filesystem::path& file, int width, int height);

    /// Sends the batches of the last frame drawn to SDL again, as they are: what drawing costs without the tree.
    /// Nothing once the sprites' pages were cleared after that frame. With `within`, only inside that rectangle.
    void Resubmit(const Clip* within = nullptr);
    /// The jobs' limits and what they hold, for tests and tools.
    static constexpr size_t kMostDamageRects = FrameDamage::kMostRects;
    static constexpr size_t kSizedCopyBytes = SizedCopies::kMostBytes;
    static constexpr size_t kMostSizedCopies = SizedCopies::kMostCopies;
    size_t SizedCopyBytes() const { return sized_.Bytes(); }
    static constexpr size_t kSnapshotBytes = DrawingSnapshots::kMostBytes;
    static constexpr size_t kMostSnapshots = DrawingSnapshots::kMostSnapshots;
    static constexpr uint64_t kSnapshotFrames = DrawingSnapshots::kFrames;
    size_t SnapshotBytes() const { return snapshots_.Bytes(); }
    const Stats& LastFrame() const { return stats_; }
    /// For tests and tools, after a frame drawn in parts: draws the same frame whole on the output and compares. The
    /// bounds of the pixels where the two differ, or nothing when they are alike or the frame was not drawn in parts.
    /// The output then shows the whole frame. Costs a whole frame and two reads of the output: never in play.
    std::optional<Clip> CheckPartialFrame();

    SDL_Renderer& Sdl() { return sdl_; }
    SpriteAtlas& Sprites() { return sprites_; }
    GlyphAtlas& Glyphs() { return glyphs_; }

private:
    /// Draws the last frame drawn in the rectangles of its damage, each copied from a snapshot of the same drawing or
    /// drawn anew over `back`.
    void DrawDamage(const SDL_Color& back);
    /// Sends triangles of the last frame drawn.
    bool DrawTriangles(SDL_Texture* texture, const int* indices, int count);

    SDL_Renderer& sdl_;
    /// Whether SDL draws in software, which keeps its picture from frame to frame.
    bool software_ = false;
    SpriteAtlas sprites_;
    GlyphAtlas glyphs_;
    SpriteShedding shedding_;
    SizedCopies sized_;
    FrameWalk walk_;
    CoverCulling covers_;
    DrawingSnapshots snapshots_;
    Viewport view_;
    uint64_t view_stamp_ = 1;
    Color background_ = Color::FromBytes(0x14, 0x10, 0x0d);

    /// What this frame would draw, and what the last frame drawn drew: the same, and this one is not drawn.
    Frame drawn_;
    Frame last_drawn_;
    /// A damaged rectangle's share of a batch, kept for its room.
    std::vector<int> kept_indices_;
    /// Indices counted from the first vertex sent.
    std::vector<int> rebased_;
    bool invalid_ = true;
    /// Whether the last frame drawn was drawn in parts, within stats_.damage.
    bool partial_ = false;
    Stats stats_;
    /// The output's pixels as CheckPartialFrame reads them.
    std::vector<uint32_t> checked_;
    // Two ahead of a fresh cache, which thus was not shown in the frame before the first.
    uint64_t frame_ = 2;
};

}  // namespace engine
