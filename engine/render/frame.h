#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/pixel_clip.h"

struct SDL_Texture;

namespace engine {

/// What one frame sends to SDL: vertices on the screen, the triangles and filled rectangles drawn with them, and the
/// batches that draw those in order, each one call to SDL.
struct Frame {
    /// Triangles of one texture, or filled rectangles, under one clip.
    struct Batch {
        SDL_Texture* texture = nullptr;
        PixelClip clip;
        int first_index = 0;
        int index_count = 0;
        /// Filled rectangles in place of triangles.
        int first_fill = 0;
        int fill_count = 0;

        friend bool operator==(const Batch&, const Batch&) = default;
    };
    struct Fill {
        PixelClip rect;
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;

        friend bool operator==(const Fill&, const Fill&) = default;
    };
    /// What one run of triangles or one fill added to the batches, so that a node's part can be sent again.
    struct Piece {
        SDL_Texture* texture = nullptr;
        PixelClip clip;
        /// Of the indices, or of the fills.
        int first = 0;
        int count = 0;
        bool fill = false;
        /// The record of the copy at its drawn size that the triangles are drawn from (see SizedCopies), or null.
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
    /// Adds the `count` indices from `first`, or fills, to the batches, joining the last where it can.
    void JoinTriangles(SDL_Texture* texture, const PixelClip& clip, int first, int count);
    void JoinFills(const PixelClip& clip, int first, int count);

    /// Calls `send(batch, clip, indices, count)` for each batch that draws within `within`, or for every batch
    /// without it, with the clip and the indices that it is drawn with, which may lie in `kept`; a batch of fills has
    /// no indices. False when a call returns false, which ends the walk.
    template <typename Send>
    bool EachBatch(const PixelClip* within, std::vector<int>& kept, Send&& send) const {
        for (const Batch& batch : batches) {
            const PixelClip clip = within ? Intersect(batch.clip, *within) : batch.clip;
            if (clip.w <= 0 || clip.h <= 0) continue;
            if (batch.fill_count > 0) {
                if (!send(batch, clip, static_cast<const int*>(nullptr), 0)) return false;
                continue;
            }
            const int* drawn = indices.data() + batch.first_index;
            int count = batch.index_count;
            if (within) {
                KeepQuadsWithin(batch, clip, kept);
                if (kept.empty()) continue;
                drawn = kept.data();
                count = static_cast<int>(kept.size());
            }
            if (!send(batch, clip, drawn, count)) return false;
        }
        return true;
    }

private:
    /// The indices of `batch` that may draw inside `clip`, into `kept`.
    void KeepQuadsWithin(const Batch& batch, const PixelClip& clip, std::vector<int>& kept) const;
};

/// Whether the six indices from `i` of a batch's `count` make a quad of four corners that no triangle beside it
/// shares.
bool OwnQuad(const int* indices, int count, int i);

inline bool SameVertex(const Vertex& a, const Vertex& b) {
    return a.position == b.position && a.uv == b.uv && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace engine
