#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

/// Two changed rectangles are drawn as one when that draws no more than this many pixels besides theirs: about what
/// one more rectangle costs to fill, clip and present.
constexpr int64_t kJoinedWaste = 64 * 64;

/// The pixels that joining two rectangles draws besides theirs.
int64_t Waste(const PixelClip& a, const PixelClip& b) {
    return Area(Union(a, b)) - Area(a) - Area(b);
}

/// Adds `rect` to a frame's damage. It joins a rectangle that it overlaps or lies beside, where the pixels between
/// cost less than drawing a rectangle more; changes that lie apart, such as the top bar's counters and a glowing slot
/// in the middle of a page, stay apart, up to FrameDamage::kMostRects.
void AddDamage(std::vector<PixelClip>& rects, PixelClip rect) {
    if (rect.w <= 0 || rect.h <= 0) return;
    for (size_t i = 0; i < rects.size();) {
        if (Waste(rects[i], rect) <= kJoinedWaste) {
            rect = Union(rects[i], rect);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    rects.push_back(rect);
    while (rects.size() > FrameDamage::kMostRects) {
        size_t best_a = 0;
        size_t best_b = 1;
        for (size_t a = 0; a < rects.size(); ++a) {
            for (size_t b = a + 1; b < rects.size(); ++b) {
                if (Waste(rects[a], rects[b]) < Waste(rects[best_a], rects[best_b])) {
                    best_a = a;
                    best_b = b;
                }
            }
        }
        rects[best_a] = Union(rects[best_a], rects[best_b]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best_b));
    }
}

}  // namespace

bool FrameDamage::Between(const Frame& before, const Frame& now, const PixelClip& output,
                          std::vector<PixelClip>& rects) {
    rects.clear();
    // Batches laid out alike may differ in their textures, as where a picture that changed size is drawn from
    // another copy.
    const auto laid_out_alike = [](const Frame::Batch& a, const Frame::Batch& b) {
        return a.clip == b.clip && a.first_index == b.first_index && a.index_count == b.index_count &&
               a.first_fill == b.first_fill && a.fill_count == b.fill_count && !a.texture == !b.texture;
    };
    if (now.vertices.size() != before.vertices.size() || now.fills.size() != before.fills.size() ||
        now.indices != before.indices || !std::ranges::equal(now.batches, before.batches, laid_out_alike)) {
        Spliced(before, now, output, rects);
        return WithinShare(output, rects);
    }
    const auto changed = [&](int index) { return !SameVertex(now.vertices[index], before.vertices[index]); };
    // A triangle that changed in any corner, or its texture, is drawn where it was and where it is.
    for (size_t b = 0; b < now.batches.size(); ++b) {
        const Frame::Batch& batch = now.batches[b];
        const bool retextured = batch.texture != before.batches[b].texture;
        for (int i = batch.first_index; i + 2 < batch.first_index + batch.index_count; i += 3) {
            const int* corners = &now.indices[i];
            if (!retextured && !changed(corners[0]) && !changed(corners[1]) && !changed(corners[2])) continue;
            Rect bounds = kNoBounds;
            for (int corner = 0; corner < 3; ++corner) {
                for (const Vec2 point :
                     {now.vertices[corners[corner]].position, before.vertices[corners[corner]].position}) {
                    Grow(bounds, point);
                }
            }
            AddDamage(rects, Intersect(Reach(bounds), output));
        }
    }
    for (size_t i = 0; i < now.fills.size(); ++i) {
        if (now.fills[i] == before.fills[i]) continue;
        AddDamage(rects, Intersect(now.fills[i].rect, output));
        AddDamage(rects, Intersect(before.fills[i].rect, output));
    }
    return WithinShare(output, rects);
}

bool FrameDamage::WithinShare(const PixelClip& output, std::vector<PixelClip>& rects) {
    if (rects.empty()) return false;
    // Most of the screen is as well drawn whole.
    int64_t area = 0;
    for (const PixelClip& rect : rects) area += Area(rect);
    if (static_cast<double>(area) > kMostShare * output.w * output.h) {
        rects.clear();
        return false;
    }
    return true;
}

void FrameDamage::Spliced(const Frame& before, const Frame& now, const PixelClip& output,
                          std::vector<PixelClip>& rects) {
    // Each frame as what it draws in order: triangles and filled rectangles, each with its texture and clip.
    struct Piece {
        const Frame::Batch* batch;
        /// The first of a triangle's indices, or a fill's place.
        int at;
    };
    const auto pieces = [](const Frame& frame) {
        std::vector<Piece> list;
        for (const Frame::Batch& batch : frame.batches) {
            for (int i = 0; i + 2 < batch.index_count; i += 3) list.push_back({&batch, batch.first_index + i});
            for (int i = 0; i < batch.fill_count; ++i) list.push_back({&batch, batch.first_fill + i});
        }
        return list;
    };
    const std::vector<Piece> old_pieces = pieces(before);
    const std::vector<Piece> new_pieces = pieces(now);
    const auto same = [&](const Piece& a, const Piece& b) {
        if (a.batch->texture != b.batch->texture || a.batch->clip != b.batch->clip ||
            (a.batch->fill_count > 0) != (b.batch->fill_count > 0)) {
            return false;
        }
        if (a.batch->fill_count > 0) return before.fills[a.at] == now.fills[b.at];
        for (int corner = 0; corner < 3; ++corner) {
            const Vertex& x = before.vertices[before.indices[a.at + corner]];
            const Vertex& y = now.vertices[now.indices[b.at + corner]];
            if (!SameVertex(x, y)) return false;
        }
        return true;
    };
    // What both frames begin and end with draws the same pixels in each; a pixel that none of the pieces between
    // covers, in either frame, shows the same.
    size_t head = 0;
    while (head < old_pieces.size() && head < new_pieces.size() && same(old_pieces[head], new_pieces[head])) ++head;
    size_t tail = 0;
    while (tail < old_pieces.size() - head && tail < new_pieces.size() - head &&
           same(old_pieces[old_pieces.size() - 1 - tail], new_pieces[new_pieces.size() - 1 - tail])) {
        ++tail;
    }
    const auto cover = [&](const Frame& frame, const Piece& piece) {
        PixelClip rect;
        if (piece.batch->fill_count > 0) {
            rect = frame.fills[piece.at].rect;
        } else {
            Rect bounds = kNoBounds;
            for (int corner = 0; corner < 3; ++corner) {
                Grow(bounds, frame.vertices[frame.indices[piece.at + corner]].position);
            }
            rect = Reach(bounds);
        }
        AddDamage(rects, Intersect(Intersect(rect, piece.batch->clip), output));
    };
    for (size_t i = head; i < old_pieces.size() - tail; ++i) cover(before, old_pieces[i]);
    for (size_t i = head; i < new_pieces.size() - tail; ++i) cover(now, new_pieces[i]);
}

}  // namespace engine
