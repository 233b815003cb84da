#include "engine/render/draw_list.h"

#include <SDL.h>

#include <cmath>

#include "engine/render/sprite_atlas.h"

namespace engine {
namespace {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord) &&
              offsetof(Vertex, r) == offsetof(SDL_Vertex, color));

uint8_t Byte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0F, 1.0F) * 255));
}

/// Within this share of a texel of a whole one, a coordinate is taken as that one. A software renderer cuts its
/// source rectangle off at whole texels, and a slice that ends a hair short of its border takes in a column of the
/// next one.
constexpr float kTexelSnap = 1e-3F;

float Snapped(float texel) {
    const float whole = std::round(texel);
    return std::abs(texel - whole) < kTexelSnap ? whole : texel;
}

/// A share of the sprite, from its lower left, as a coordinate of the texture, from its top left.
Vec2 TexelOf(const TextureRegion& region, Vec2 share) {
    const Rect& texels = region.texels;
    const Vec2 size = region.texture_size;
    if (size.x <= 0 || size.y <= 0)
        return {Lerp(texels.min.x, texels.max.x, share.x), Lerp(texels.max.y, texels.min.y, share.y)};
    return {Snapped(Lerp(texels.min.x * size.x, texels.max.x * size.x, share.x)) / size.x,
            Snapped(Lerp(texels.max.y * size.y, texels.min.y * size.y, share.y)) / size.y};
}

/// The extent of some points along each axis.
Vec2 Extent(std::span<const Vec2> points) {
    Vec2 low{INFINITY, INFINITY};
    Vec2 high{-INFINITY, -INFINITY};
    for (const Vec2 point : points) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    return high - low;
}

}  // namespace

DrawList::DrawList(DrawCache& cache, SpriteAtlas& sprites, GlyphAtlas& glyphs, float density, float scale)
    : cache_(cache), sprites_(sprites), glyphs_(glyphs), density_(density), scale_(scale) {}

DrawRun& DrawList::RunFor(SDL_Texture* texture, bool snap, bool plain) {
    if (cache_.runs.empty() || cache_.runs.back().texture != texture || cache_.runs.back().snap != snap ||
        cache_.runs.back().plain != plain) {
        cache_.runs.push_back({texture, static_cast<int>(cache_.indices.size()), 0,
                               static_cast<int>(cache_.local.size()), 0, snap, plain});
    }
    return cache_.runs.back();
}

void DrawList::Push(Vec2 position, Vec2 uv, Color color) {
    cache_.local.push_back({position, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a), uv});
}

void DrawList::Quad(const Sprite* sprite, Rect area, Rect uv, Color color, std::optional<Vec2> span) {
    // From the upper left, clockwise on the screen: the software renderer copies a quad in this order as a
    // rectangle, and in the other order reads outside it.
    const Vec2 corners[] = {{area.min.x, area.max.y}, area.max, {area.max.x, area.min.y}, area.min};
    const Vec2 shares[] = {{uv.min.x, uv.max.y}, uv.max, {uv.max.x, uv.min.y}, uv.min};
    if (sprite) return Fan(sprite, corners, shares, color, span);
    const TextureRegion& white = sprites_.White();
    if (!white.texture || color.a <= 0) return;
    DrawRun& run = RunFor(white.texture, false, true);
    const int base = static_cast<int>(cache_.local.size());
    for (const Vec2 corner : corners) Push(corner, white.texels.min, color);
    cache_.indices.insert(cache_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    run.index_count = static_cast<int>(cache_.indices.size()) - run.first_index;
    run.vertex_count = static_cast<int>(cache_.local.size()) - run.first_vertex;
}

void DrawList::Fan(const Sprite* sprite, std::span<const Vec2> points, std::span<const Vec2> uvs, Color color,
                   std::optional<Vec2> span) {
    if (points.size() < 3 || color.a <= 0) return;
    const TextureRegion* region = &sprites_.White();
    if (sprite) {
        Vec2 drawn;
        if (scale_ > 0) {
            if (!span) {
                const Vec2 area = Extent(points);
                const Vec2 shares = Extent(uvs);
                span = Vec2{shares.x > 0 ? area.x / shares.x : 0, shares.y > 0 ? area.y / shares.y : 0};
            }
            drawn = *span * scale_;
        }
        const SpriteAtlas::Pick pick = sprites_.Find(sprite->picture, drawn);
        if (scale_ > 0) {
            cache_.least_scale = std::max(cache_.least_scale, scale_ * pick.least);
            cache_.most_scale = std::min(cache_.most_scale, scale_ * pick.most);
        }
        region = pick.region;
    }
    if (!region || !region->texture) return;
    DrawRun& run = RunFor(region->texture, false);
    const int base = static_cast<int>(cache_.local.size());
    for (size_t i = 0; i < points.size(); ++i) Push(points[i], TexelOf(*region, uvs[i]), color);
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        cache_.indices.insert(cache_.indices.end(), {base, base + i, base + i + 1});
    }
    run.index_count = static_cast<int>(cache_.indices.size()) - run.first_index;
    run.vertex_count = static_cast<int>(cache_.local.size()) - run.first_vertex;
}

void DrawList::TexturedQuad(SDL_Texture* texture, Rect area, Rect texels, Color color, bool snap) {
    if (!texture || color.a <= 0) return;
    DrawRun& run = RunFor(texture, snap);
    const int base = static_cast<int>(cache_.local.size());
    // Texels count from the top, the node's space from the bottom. The order is Quad's.
    Push({area.min.x, area.max.y}, texels.min, color);
    Push(area.max, {texels.max.x, texels.min.y}, color);
    Push({area.max.x, area.min.y}, texels.max, color);
    Push(area.min, {texels.min.x, texels.max.y}, color);
    cache_.indices.insert(cache_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    run.index_count = static_cast<int>(cache_.indices.size()) - run.first_index;
    run.vertex_count = static_cast<int>(cache_.local.size()) - run.first_vertex;
}

}  // namespace engine
