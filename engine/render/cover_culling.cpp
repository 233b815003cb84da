/*
 * Copies a frame without the pieces that a later opaque fill hides. One pass over the pieces
 * gathers the covers, large fills cut to their clip, and a second tests each piece against the
 * covers drawn after it. Pieces that stay are appended in their old order, with fills, indices and
 * vertices renumbered to match the shorter lists.
 */
#include "engine/render/cover_culling.h"

#include <algorithm>
#include <functional>

namespace engine {

// `sent` and `drawn` must be different frames, since `drawn` is cleared while `sent` is still to
// be read.
void CoverCulling::LeaveOutCovered(const Frame& sent, Frame& drawn) {
    const auto size = [](const auto& list) { return static_cast<int>(list.size()); };
    // The opaque fills large enough to hide something.
    covers_.clear();
    for (int i = 0; i < size(sent.pieces); ++i) {
        const Frame::Piece& piece = sent.pieces[i];
        if (!piece.fill) continue;
        for (int fill = piece.first; fill < piece.first + piece.count; ++fill) {
            // Only the part inside the clip hides anything, so a fill of the whole screen clipped
            // to 50 × 50 counts as 2500 pixels, below the 4096 needed.
            const PixelClip rect = Intersect(sent.fills[fill].rect, piece.clip);
            if (Area(rect) >= kLeastArea) covers_.push_back({i, rect});
        }
    }
    if (covers_.size() > kMostCovers) {
        std::ranges::nth_element(covers_, covers_.begin() + kMostCovers, std::ranges::greater{},
                                 [](const Cover& cover) { return Area(cover.rect); });
        covers_.resize(kMostCovers);
        // nth_element leaves the covers in no useful order. Both the backward walk in `covered`
        // and `last_cover` rely on them ascending by piece.
        std::ranges::sort(covers_, {}, &Cover::piece);
    }
    if (covers_.empty()) {
        drawn = sent;
        return;
    }
    // A piece of which every pixel it may change lies under a fill drawn later shows nothing.
    const auto covered = [&](int piece, const PixelClip& reach) {
        // Walks from the last cover and stops at the first not drawn after the piece, so a fill
        // never hides its own piece. One cover must hold the whole reach; two that hide it only
        // together do not count.
        for (auto cover = covers_.rbegin(); cover != covers_.rend() && cover->piece > piece; ++cover) {
            if (Intersect(reach, cover->rect) == reach) return true;
        }
        return false;
    };
    drawn.Clear();
    // Vertices of the pieces kept, in the order they are first used.
    renumbered_.assign(sent.vertices.size(), -1);
    const int last_cover = covers_.back().piece;
    for (int i = 0; i < size(sent.pieces); ++i) {
        const Frame::Piece& piece = sent.pieces[i];
        if (piece.fill) {
            // A piece at or after the last cover has nothing above it to hide it. Before that, a
            // single visible fill keeps the whole piece.
            bool hidden = i < last_cover;
            for (int fill = piece.first; hidden && fill < piece.first + piece.count; ++fill) {
                hidden = covered(i, Intersect(sent.fills[fill].rect, piece.clip));
            }
            if (hidden) continue;
            // The start is read before the fills are appended, so it names the first of them.
            drawn.JoinFills(piece.clip, size(drawn.fills), piece.count);
            drawn.fills.insert(drawn.fills.end(), sent.fills.begin() + piece.first,
                               sent.fills.begin() + piece.first + piece.count);
            continue;
        }
        if (i < last_cover) {
            // Tests the box around all the piece's triangles, so a piece may be kept although its
            // visible corners are empty, but none is dropped that shows.
            Rect bounds = kNoBounds;
            for (int index = piece.first; index < piece.first + piece.count; ++index) {
                Grow(bounds, sent.vertices[sent.indices[index]].position);
            }
            if (covered(i, Intersect(Reach(bounds), piece.clip))) continue;
        }
        const int first = size(drawn.indices);
        for (int index = piece.first; index < piece.first + piece.count; ++index) {
            // A vertex is copied at its first use and shared after that: indices 7, 9, 7 at the
            // start of the frame become 0, 1, 0, and vertices of dropped pieces alone are never
            // copied.
            int& vertex = renumbered_[sent.indices[index]];
            if (vertex < 0) {
                vertex = size(drawn.vertices);
                drawn.vertices.push_back(sent.vertices[sent.indices[index]]);
            }
            drawn.indices.push_back(vertex);
        }
        drawn.JoinTriangles(piece.texture, piece.clip, first, piece.count);
    }
}

}  // namespace engine
