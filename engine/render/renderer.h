#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_atlas.h"
#include "engine/text/glyph_atlas.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Node;
class Visual;

/// Where the design screen lies in the output: scaled to fit, centred, with bars of the background beside it.
struct Viewport {
    int width = 0;
    int height = 0;
    /// Pixels per design unit.
    float scale = 1;
    /// The design screen's upper left corner, in pixels.
    Vec2 offset;

    /// From design units, y up, to pixels, y down; and back.
    Vec2 ToPixels(Vec2 point) const {
        return {offset.x + point.x * scale, offset.y + (kDesignSize.y - point.y) * scale};
    }
    Vec2 ToDesign(Vec2 pixel) const {
        return {(pixel.x - offset.x) / scale, kDesignSize.y - (pixel.y - offset.y) / scale};
    }
    static Viewport Fit(int width, int height);
};

/// Draws the shown nodes of a tree in order, parents first, in as few batches as their textures allow. A visual that
/// has not changed costs a copy of its vertices; one that only moved, a transform of them; hidden and off-screen
/// nodes cost nothing.
class Renderer {
public:
    /// In pixels, laid out as SDL_Rect.
    struct Clip {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;

        friend bool operator==(const Clip&, const Clip&) = default;
    };

    struct Stats {
        int visuals = 0;
        /// Visuals whose Draw ran this frame.
        int redrawn = 0;
        /// Visuals whose screen vertices were made anew.
        int moved = 0;
        /// Nodes walked, and nodes below which nothing changed, whose part of the frame before was sent again as it
        /// was. Both none in a frame where nothing changed at all, which is not walked.
        int walked = 0;
        int reused = 0;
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
    ~Renderer();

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
    /// At most this many rectangles are drawn anew in one frame; changes that lie apart in more places are joined.
    static constexpr size_t kMostDamageRects = 8;
    /// What the copies of pictures at the size they are drawn at may hold, and how many pictures are kept track of.
    static constexpr size_t kSizedCopyBytes = size_t{16} << 20;
    static constexpr size_t kMostSizedCopies = 1024;
    size_t SizedCopyBytes() const { return sized_bytes_; }
    /// A damaged rectangle whose drawing comes again, as that of a looping glow does on every pass, is kept as a
    /// snapshot of its pixels the second time it is drawn, and copied from then on: what the snapshots may hold, how
    /// many they are, and for how many frames one that is not copied stays.
    static constexpr size_t kSnapshotBytes = size_t{16} << 20;
    static constexpr size_t kMostSnapshots = 256;
    static constexpr uint64_t kSnapshotFrames = 90;
    size_t SnapshotBytes() const { return snapshot_bytes_; }
    const Stats& LastFrame() const { return stats_; }
    /// For tests and tools, after a frame drawn in parts: draws the same frame whole on the output and compares. The
    /// bounds of the pixels where the two differ, or nothing when they are alike or the frame was not drawn in parts.
    /// The output then shows the whole frame. Costs a whole frame and two reads of the output: never in play.
    std::optional<Clip> CheckPartialFrame();

    SDL_Renderer& Sdl() { return sdl_; }
    SpriteAtlas& Sprites() { return sprites_; }
    GlyphAtlas& Glyphs() { return glyphs_; }

private:
    struct Batch {
        SDL_Texture* texture = nullptr;
        Clip clip;
        int first_index = 0;
        int index_count = 0;
        /// Filled rectangles in place of triangles.
        int first_fill = 0;
        int fill_count = 0;

        friend bool operator==(const Batch&, const Batch&) = default;
    };
    struct Fill {
        Clip rect;
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;

        friend bool operator==(const Fill&, const Fill&) = default;
    };
    /// What one frame sends to SDL.
    struct Frame {
        /// What one call of EmitTriangles or one fill added to the batches, so that a node's part can be sent again.
        struct Piece {
            SDL_Texture* texture = nullptr;
            Clip clip;
            /// Of the indices, or of the fills.
            int first = 0;
            int count = 0;
            bool fill = false;
            /// The copy at its drawn size that the triangles are drawn from, or null.
            void* sized_copy = nullptr;
        };

        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::vector<Batch> batches;
        std::vector<Fill> fills;
        /// In the order sent; not compared, since it only says how the rest came about.
        std::vector<Piece> pieces;

        bool operator==(const Frame& other) const;
        void Clear();
    };

    /// Where a node's part of the last frame lies in it, when it may be sent again.
    struct PartBefore {
        int vertex = 0;
        int piece = 0;
        int fill = 0;
        int shown = 0;
    };
    /// Whether this frame may send again parts of the last frame as they were: when `root` is the tree last walked
    /// and nothing outside it that shapes them changed.
    bool MayReuse(const Node& root) const;
    /// Whether nothing in the node or below it changed since the last walk, which saw it under `alpha` and `clip`.
    bool Unchanged(const Node& node, float alpha, const Clip& clip) const;
    /// `before` is where the node's part of the last frame lies, when it may be sent again; `moved`, whether a node
    /// above it changed its transform, alpha, mask or activity since the last frame.
    /// `parent` is the part of the parent that this node's is part of, which begins at `parent_start` in this frame.
    void Walk(const Node& node, float alpha, const Clip& clip, bool moved, const PartBefore* before, uint64_t parent,
              const PartBefore& parent_start);
    /// Makes the node's part anew from its visuals and its children's parts, which begins at `start`; `part_before`
    /// is the node's last part, at `before`, or 0.
    void WalkNode(const Node& node, float alpha, const Clip& clip, bool moved, uint64_t part_before,
                  const PartBefore* before, const PartBefore& start);
    /// Sends again the node's part of the last frame, which lies at `before`.
    void Reuse(const PartBefore& before, const Node& node);
    void Emit(const Visual& visual, const Node& node, float alpha, const Clip& clip);
    /// Tells a visual walked where it does not show, unless its node has heard where it is already.
    void Unseen(const Visual& visual);
    /// Adds the `count` indices from `first`, already sent, to the batches.
    void AddTriangles(SDL_Texture* texture, const Clip& clip, int first, int count, void* sized_copy);
    void AddFills(const Clip& clip, int first, int count);
    /// Adds to the frame's batches, joining the last where it can.
    static void JoinTriangles(Frame& frame, SDL_Texture* texture, const Clip& clip, int first, int count);
    static void JoinFills(Frame& frame, const Clip& clip, int first, int count);
    /// What of the frame sent is drawn: all but what opaque fills drawn later hide wholly, into drawn_.
    void LeaveOutCovered();
    void Transform(DrawCache& cache, const Affine& to_world, float alpha);
    void EmitPlain(const DrawCache& cache, const DrawRun& run, int base, const Clip& clip);
    void EmitTriangles(SDL_Texture* texture, const DrawCache& cache, int first_index, int count, int base,
                       const Clip& clip, void* sized_copy = nullptr);
    /// A run of pictures in software, where those drawn at another size than their own come from copies at that size.
    void EmitSized(DrawCache& cache, int run_index, int base, const Clip& clip, size_t& looked_up);
    /// The copy at its drawn size of the quad whose four corners of this frame are at `corners`, which are made to
    /// draw it texel for texel, with the record of the copy in `record`; null when the quad is drawn as it is.
    SDL_Texture* SizedCopy(SDL_Texture* texture, int texture_width, int texture_height, Vertex* corners, void*& record);
    /// The quad drawn by SDL alone into a clear texture of `area`'s size, its corners moved by `area`'s corner.
    SDL_Texture* MakeSizedCopy(SDL_Texture* texture, const Vertex* corners, const Clip& area);
    /// Drops the copies that no frame since the last one drawn has used, the longest unused first, until `bytes` and
    /// one more fit; false when they cannot.
    bool MakeRoom(size_t bytes);
    void DropSizedCopies();
    /// Sends triangles of the last frame drawn.
    bool DrawTriangles(SDL_Texture* texture, const int* indices, int count);
    /// Calls `send(batch, clip, indices, count)` for each batch of the last frame drawn that draws within `within`,
    /// or for every batch without it, with the clip and the indices that it is drawn with; a batch of fills has no
    /// indices. False when a call returns false, which ends the walk.
    template <typename Send>
    bool EachBatchSent(const Clip* within, Send&& send);
    /// What the last frame drawn draws within `rect`, word by word, into drawing_; and its hash.
    uint64_t DescribeDrawing(const Clip& rect);
    /// Copies `rect` from a snapshot of the drawing in drawing_; false when there is none.
    bool CopySnapshot(const Clip& rect, uint64_t hash);
    /// Keeps what the output shows in `rect` as a snapshot of the drawing in drawing_, once that is seen a second
    /// time and there is room.
    void KeepSnapshot(const Clip& rect, uint64_t hash);
    /// Drops the snapshots not copied for kSnapshotFrames, or all of them.
    void DropSnapshots(bool all);
    void TellVisibility();
    /// Whether the six indices from `i` of a batch's `count` make a quad of four corners that no triangle beside it
    /// shares.
    static bool OwnQuad(const int* indices, int count, int i);
    /// The indices of `batch` that may draw inside `clip`, into `kept`.
    static void KeepQuadsWithin(const Frame& frame, const Batch& batch, const Clip& clip, std::vector<int>& kept);
    /// Where this frame differs from the last one drawn, as a few rectangles, when the output keeps its picture and
    /// the changes cover no more than a share of the screen; false, and nothing in `rects`, otherwise.
    bool Damage(std::vector<Clip>& rects) const;
    /// Where two frames whose batches differ, such as one where a text grew by a letter or a flying icon came on the
    /// screen, draw differently: the pieces between what they begin and end with alike.
    static void SplicedDamage(const Frame& before, const Frame& now, const Clip& output, std::vector<Clip>& rects);
    /// False, with `rects` emptied, when they are none or cover more of the screen than is worth drawing in parts.
    bool WithinDamagedShare(std::vector<Clip>& rects) const;

    SDL_Renderer& sdl_;
    /// Whether upright quads are moved onto whole pixels, corner by corner, as drawing in software needs.
    bool round_corners_ = false;
    /// Which textures a cache's vertices may refer to: anew whenever the sprites' pages are cleared.
    uint64_t id_;
    SpriteAtlas sprites_;
    uint64_t sprites_generation_ = 0;
    GlyphAtlas glyphs_;
    Viewport view_;
    uint64_t view_stamp_ = 1;
    Color background_ = Color::FromBytes(0x14, 0x10, 0x0d);

    /// What the walk of this frame sent, and of the last frame walked: a node's part of it is sent again from there.
    Frame sent_;
    Frame last_walk_;
    /// What this frame would draw, and what the last frame drawn drew: the same, and this one is not drawn.
    Frame drawn_;
    Frame last_drawn_;
    /// An opaque fill that hides what lies wholly under it, of the `piece`th piece sent.
    struct Cover {
        int piece = 0;
        Clip rect;
    };
    /// The covers looked at in a frame, the largest; and their room, kept from frame to frame.
    static constexpr size_t kMostCovers = 16;
    std::vector<Cover> covers_;
    /// Where each vertex sent lies among those drawn.
    std::vector<int> renumbered_;
    /// A damaged rectangle's share of a batch, kept for its room.
    std::vector<int> kept_indices_;
    /// Indices counted from the first vertex sent.
    std::vector<int> rebased_;

    /// SDL's software renderer copies a picture drawn at another size than its own from a source rectangle cut to
    /// whole texels from the clip's corner, so that a rectangle of it drawn anew would be sampled otherwise than the
    /// whole. Such a picture is drawn from a copy that SDL scaled to the size it is drawn at, whose pixels are then
    /// copied one for one, alike whatever the clip; and at a fraction of the cost of scaling it each time.
    struct SizedKey {
        SDL_Texture* texture = nullptr;
        /// The corners as SDL is given them, moved by the copy's corner: x, y, u and v of each.
        float corners[16] = {};
        int width = 0;
        int height = 0;

        bool operator==(const SizedKey& other) const;
    };
    struct SizedKeyHash {
        size_t operator()(const SizedKey& key) const;
    };
    struct SizedCopyEntry {
        /// Null when SDL could not make it: the quad is then drawn as it is, and its frames whole.
        SDL_Texture* texture = nullptr;
        uint64_t used_frame = 0;
    };
    std::unordered_map<SizedKey, SizedCopyEntry, SizedKeyHash> sized_;
    size_t sized_bytes_ = 0;
    /// Anew whenever a copy is dropped, when the quads that caches remember lose their copies.
    uint64_t sized_epoch_ = 1;
    /// Quads drawn as they stand, for want of a copy, which a cache must not remember.
    uint64_t sized_misses_ = 0;
    /// The frame of last_drawn_: copies it uses stay.
    uint64_t last_drawn_frame_ = 0;
    struct Snapshot {
        /// The drawing that made it, as DescribeDrawing spells it out.
        std::vector<uint32_t> drawing;
        SDL_Texture* texture = nullptr;
        size_t bytes = 0;
        uint64_t used_frame = 0;
    };
    /// By the hash of their drawing.
    std::unordered_multimap<uint64_t, Snapshot> snapshots_;
    size_t snapshot_bytes_ = 0;
    std::vector<uint32_t> drawing_;
    /// A snapshot's pixels on their way from the output, kept for their room.
    std::vector<uint32_t> pixels_;
    /// The hashes of drawings seen once lately, the oldest at `seen_next_` once the ring is full.
    static constexpr size_t kSeenDrawings = 256;
    std::vector<uint64_t> seen_;
    size_t seen_next_ = 0;
    /// What the snapshots' drawings name is valid while these stay: the textures are those of the renderer `id_`
    /// and of the copies' epoch.
    uint64_t snapshot_renderer_ = 0;
    uint64_t snapshot_epoch_ = 0;
    uint64_t snapshot_view_ = 0;
    /// Whether this frame draws a picture at another size as it is, for want of room or of a copy: a rectangle could
    /// cut it, and the frame is drawn whole.
    bool draw_whole_ = false;
    bool invalid_ = true;
    /// Whether the last frame drawn was drawn in parts, within stats_.damage.
    bool partial_ = false;
    Stats stats_;
    /// The output's pixels as CheckPartialFrame reads them.
    std::vector<uint32_t> checked_;

    /// What the last walk of a tree was made under: a part of it is sent again only while all of these stay.
    struct Walked {
        const Node* root = nullptr;
        uint64_t root_part = 0;
        uint64_t renderer = 0;
        uint64_t view_stamp = 0;
        uint64_t sized_epoch = 0;
        /// The stamp of the last change that the walk saw (see Node::CloseDrawChanges).
        uint64_t changes = 0;
        /// Whether the walk drew a picture at another size as it is (see draw_whole_).
        bool whole = true;
    };
    Walked walked_;

    // Two ahead of a fresh cache, which thus was not shown in the frame before the first.
    uint64_t frame_ = 2;
    std::vector<Handle<const Visual>> shown_;
    std::vector<Handle<const Visual>> shown_before_;
    std::vector<Handle<const Visual>> appeared_;
    /// Visuals first walked where they do not show, such as an animation below the end of a list.
    std::vector<Handle<const Visual>> unseen_;
};

}  // namespace engine
