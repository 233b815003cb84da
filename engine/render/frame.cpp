#include "engine/render/frame.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace engine {

bool Frame::operator==(const Frame& other) const {
    static_assert(sizeof(Vertex) == 2 * sizeof(Vec2) + 4, "vertices are compared as bytes");
    // An empty list may have no storage at all, which memcmp must not be given.
    return vertices.size() == other.vertices.size() &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(Vertex)) == 0) &&
           indices == other.indices && batches == other.batches && fills == other.fills;
}

void Frame::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    fills.clear();
    pieces.clear();
}

void Frame::JoinTriangles(SDL_Texture* texture, const PixelClip& clip, int first, int count) {
    if (batches.empty() || batches.back().texture != texture || batches.back().fill_count > 0 ||
        batches.back().clip != clip) {
        batches.push_back({texture, clip, first, 0});
    }
    batches.back().index_count += count;
}

void Frame::JoinFills(const PixelClip& clip, int first, int count) {
    if (batches.empty() || batches.back().index_count > 0 || batches.back().clip != clip) {
        batches.push_back({nullptr, clip, static_cast<int>(indices.size()), 0, first});
    }
    batches.back().fill_count += count;
}

void Frame::KeepQuadsWithin(const Batch& batch, const PixelClip& clip, std::vector<int>& kept) const {
    kept.clear();
    const int* drawn = indices.data() + batch.first_index;
    const int count = batch.index_count;
    // A quad of its own wholly outside the clip is left out.
    for (int i = 0; i + 2 < count;) {
        if (!OwnQuad(drawn, count, i)) {
            kept.insert(kept.end(), drawn + i, drawn + i + 3);
            i += 3;
            continue;
        }
        Rect bounds = kNoBounds;
        for (int corner = drawn[i]; corner < drawn[i] + 4; ++corner) Grow(bounds, vertices[corner].position);
        if (Overlaps(bounds, clip)) kept.insert(kept.end(), drawn + i, drawn + i + 6);
        i += 6;
    }
}

bool OwnQuad(const int* indices, int count, int i) {
    // SDL's software renderer copies each pair of triangles that makes an upright rectangle as a rectangle, looking at
    // the triangles in their order; a quad of its own four corners, which no triangle beside it shares, is thus drawn
    // the same whether or not the others come with it. Other triangles, such as a fan's, stay as they are.
    const int base = indices[i];
    const auto shares = [&](int triangle) {
        if (triangle < 0 || triangle + 3 > count) return false;
        return std::ranges::any_of(std::span(indices + triangle, 3),
                                   [&](int index) { return index >= base && index < base + 4; });
    };
    return i + 6 <= count && indices[i + 1] == base + 1 && indices[i + 2] == base + 2 && indices[i + 3] == base &&
           indices[i + 4] == base + 2 && indices[i + 5] == base + 3 && !shares(i - 3) && !shares(i + 6);
}

}  // namespace engine
