/*
 * Finds, makes and drops the scaled copies that stand in for pictures drawn at another size. A
 * quad first has to prove that it is an upright rectangle in one colour and not already drawn
 * texel for texel; then its corners, counted from its own pixel area, look up a copy. A missing
 * one is rendered into a target texture once room is found for it, and the caller's corners are
 * rewritten to draw from it. The byte count must follow each texture made or destroyed, and the
 * epoch moves on with each record dropped, since callers hold pointers to records.
 */
#include "engine/render/sized_copies.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"

namespace engine {

SDL_Texture* SizedCopies::Find(SDL_Texture* texture, int texture_width, int texture_height, Vertex* corners,
                               const PixelClip& output, uint64_t frame, void*& record) {
    // Only an upright rectangle in one colour is copied by SDL as a rectangle; any other quad goes through its
    // triangles, whose pixels do not hang on the clip.
    const Vec2 low{std::min(corners[0].position.x, corners[2].position.x),
                   std::min(corners[0].position.y, corners[2].position.y)};
    const Vec2 high{std::max(corners[0].position.x, corners[2].position.x),
                    std::max(corners[0].position.y, corners[2].position.y)};
    const auto at_low_x = [&](const Vertex& corner) { return corner.position.x == low.x; };
    const auto at_low_y = [&](const Vertex& corner) { return corner.position.y == low.y; };
    // An empty quad fails here and is left as it is without counting a miss; only want of room or
    // of a texture counts as one.
    bool upright = low.x < high.x && low.y < high.y;
    for (int i = 0; i < 4 && upright; ++i) {
        const Vertex& corner = corners[i];
        upright = (at_low_x(corner) || corner.position.x == high.x) &&
                  (at_low_y(corner) || corner.position.y == high.y) && corner.r == corners[0].r &&
                  corner.g == corners[0].g && corner.b == corners[0].b && corner.a == corners[0].a;
    }
    // Two corners apart must differ on both sides.
    upright = upright && at_low_x(corners[0]) != at_low_x(corners[2]) && at_low_y(corners[0]) != at_low_y(corners[2]) &&
              at_low_x(corners[1]) != at_low_x(corners[3]) && at_low_y(corners[1]) != at_low_y(corners[3]);
    if (!upright) return nullptr;
    // A picture copied texel for texel, upright on whole pixels, is cut by the clip exactly.
    const auto whole = [](float value) { return value == std::round(value); };
    bool own_size = whole(low.x) && whole(low.y) && whole(high.x) && whole(high.y);
    // Compares texels with pixels between opposite corners. With a texture 100 wide, u from 0.25
    // to 0.75 spans 50 texels: drawn from x 10 to 60 it is at its own size, drawn to 110 it is
    // not. The signs count too, so a mirrored picture gives -50 against 50 and goes on to a copy.
    for (int i = 0; i < 4 && own_size; ++i) {
        const Vertex& corner = corners[i];
        const Vertex& across = corners[(i + 2) % 4];
        const float texels_x = (across.uv.x - corner.uv.x) * static_cast<float>(texture_width);
        const float texels_y = (across.uv.y - corner.uv.y) * static_cast<float>(texture_height);
        const float drawn_x = across.position.x - corner.position.x;
        const float drawn_y = across.position.y - corner.position.y;
        const Vertex& beside = corners[(i + 1) % 4];
        // Along an edge where x stays, u stays, and the same for y and v.
        const bool aligned =
            beside.position.x == corner.position.x ? beside.uv.x == corner.uv.x : beside.uv.y == corner.uv.y;
        own_size = aligned && std::abs(texels_x - drawn_x) < 1e-3F && std::abs(texels_y - drawn_y) < 1e-3F;
    }
    if (own_size) return nullptr;

    const PixelClip area = Intersect(PixelsOf({low, high}), output);
    if (area.w <= 0 || area.h <= 0) return nullptr;
    // Positions count from the area's corner, so a quad moved by whole pixels finds its copy
    // again: x 10.5 in an area at 10 and x 30.5 in one at 30 both give 0.5. Cut by the output's
    // edge, the same quad has another area and so another key. The tint is no part of the key, as
    // it stays in the caller's vertices.
    Key key{.texture = texture, .width = area.w, .height = area.h};
    for (int i = 0; i < 4; ++i) {
        key.corners[4 * i] = corners[i].position.x - static_cast<float>(area.x);
        key.corners[4 * i + 1] = corners[i].position.y - static_cast<float>(area.y);
        key.corners[4 * i + 2] = corners[i].uv.x;
        key.corners[4 * i + 3] = corners[i].uv.y;
    }
    auto found = copies_.find(key);
    if (found == copies_.end()) {
        const size_t bytes = static_cast<size_t>(area.w) * area.h * 4;
        if (!MakeRoom(bytes, frame)) {
            // Drawn as it is, where a rectangle could cut it.
            ++misses_;
            return nullptr;
        }
        SDL_Texture* copy = Make(texture, corners, area);
        if (copy) bytes_ += bytes;
        // A failed copy is kept as well, with a null texture and no bytes counted, so that making
        // it is not tried again each time the quad is drawn.
        found = copies_.emplace(key, Entry{.texture = copy}).first;
    }
    Entry& entry = found->second;
    entry.used_frame = frame;
    if (!entry.texture) {
        ++misses_;
        return nullptr;
    }
    // The map's elements stay where they are when it grows, so this pointer holds until the entry
    // is erased, which the epoch tells.
    record = &entry;
    const Vec2 corner{static_cast<float>(area.x), static_cast<float>(area.y)};
    const Vec2 size{static_cast<float>(area.w), static_cast<float>(area.h)};
    for (int i = 0; i < 4; ++i) {
        Vertex& vertex = corners[i];
        // The side is read from the old position, so it must come before the corner is
        // overwritten. Position and uv then both run along the copy's full width and height, one
        // texel to a pixel.
        const Vec2 side{at_low_x(vertex) ? 0.0F : 1.0F, at_low_y(vertex) ? 0.0F : 1.0F};
        vertex.position = corner + Vec2{side.x * size.x, side.y * size.y};
        vertex.uv = side;
    }
    return entry.texture;
}

void SizedCopies::AddSources(std::vector<SDL_Texture*>& textures, uint64_t frame) const {
    for (const auto& [key, entry] : copies_) {
        if (entry.used_frame >= frame) textures.push_back(key.texture);
    }
}

bool SizedCopies::MakeRoom(size_t bytes, uint64_t frame) {
    const auto fits = [&](size_t spare_bytes, size_t spare_count) {
        return bytes_ + bytes + spare_bytes <= kMostBytes && copies_.size() + 1 + spare_count <= kMostCopies;
    };
    if (fits(0, 0)) return true;
    // A quarter more is made free than asked, so that a screen of pictures that change size does not look for room
    // at each.
    std::vector<decltype(copies_)::iterator> unused;
    for (auto each = copies_.begin(); each != copies_.end(); ++each) {
        // In frame 10, copies last used in frame 8 or before may go; those of 9 and 10 stay, even
        // when there is then no room.
        if (each->second.used_frame + 1 < frame) unused.push_back(each);
    }
    std::ranges::sort(unused, {}, [](const auto& each) { return each->second.used_frame; });
    for (const auto& each : unused) {
        // Stops once 4 MiB and 256 entries would be spare beyond the new copy, or when the unused
        // ones run out.
        if (fits(kMostBytes / 4, kMostCopies / 4)) break;
        if (each->second.texture) {
            SDL_DestroyTexture(each->second.texture);
            bytes_ -= static_cast<size_t>(each->first.width) * each->first.height * 4;
        }
        // Erasing from an unordered map leaves the other iterators in the list valid.
        copies_.erase(each);
        ++epoch_;
    }
    // The spare quarter is only hoped for: room for this one copy is enough.
    return fits(0, 0);
}

SDL_Texture* SizedCopies::Make(SDL_Texture* texture, const Vertex* corners, const PixelClip& area) {
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(&sdl_, format, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
    if (!copy) {
        log::Error("Cannot copy a picture at {}×{}: {}", area.w, area.h, SDL_GetError());
        return nullptr;
    }
    // The renderer's target, clip and drawing state belong to the frame being drawn, so they are
    // read here and put back below.
    SDL_Texture* target = SDL_GetRenderTarget(&sdl_);
    const bool clipped = SDL_RenderIsClipEnabled(&sdl_) == SDL_TRUE;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(&sdl_, &clip);
    SDL_BlendMode drawing = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(&sdl_, &drawing);
    SDL_Color color{};
    SDL_GetRenderDrawColor(&sdl_, &color.r, &color.g, &color.b, &color.a);
    SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blending);

    // The very quad, untinted and unblended, moved by whole pixels: SDL scales it as it would on the output.
    SDL_Vertex moved[4];
    for (int i = 0; i < 4; ++i) {
        moved[i] = {
            {corners[i].position.x - static_cast<float>(area.x), corners[i].position.y - static_cast<float>(area.y)},
            {255, 255, 255, 255},
            {corners[i].uv.x, corners[i].uv.y}};
    }
    // Two triangles sharing the edge from corner 0 to 2, so the corners must follow each other
    // around the quad.
    constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    bool made = SDL_SetRenderTarget(&sdl_, copy) == 0;
    SDL_SetRenderDrawBlendMode(&sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&sdl_, 0, 0, 0, 0);
    // A new target texture's content is undefined, and the quad may not cover each pixel at its
    // rim.
    made = made && SDL_RenderClear(&sdl_) == 0;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    made = made && SDL_RenderGeometry(&sdl_, texture, moved, 4, kQuad, 6) == 0;
    SDL_RenderFlush(&sdl_);
    SDL_SetTextureBlendMode(texture, blending);
    // The copy holds unblended pixels, so it takes over the picture's own blend mode for when it
    // is drawn.
    SDL_SetTextureBlendMode(copy, blending);
    SDL_SetRenderTarget(&sdl_, target);
    SDL_RenderSetClipRect(&sdl_, clipped ? &clip : nullptr);
    SDL_SetRenderDrawBlendMode(&sdl_, drawing);
    SDL_SetRenderDrawColor(&sdl_, color.r, color.g, color.b, color.a);
    // Checked only after the state is restored, so a failure too leaves the renderer as it was
    // found.
    if (!made) {
        log::Error("Cannot copy a picture at {}×{}: {}", area.w, area.h, SDL_GetError());
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    return copy;
}

void SizedCopies::Clear() {
    for (const auto& [key, entry] : copies_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    copies_.clear();
    bytes_ = 0;
    ++epoch_;
}

// Corners must match exactly: the least change in scale or in the fraction of a pixel makes
// another copy.
bool SizedCopies::Key::operator==(const Key& other) const {
    return texture == other.texture && width == other.width && height == other.height &&
           std::ranges::equal(corners, other.corners);
}

size_t SizedCopies::KeyHash::operator()(const Key& key) const {
    size_t hash = std::hash<const void*>()(key.texture) ^ (static_cast<size_t>(key.width) << 20) ^
                  static_cast<size_t>(key.height);
    for (const float value : key.corners) {
        // Both zeros, which compare alike, hash alike.
        const float same_zero = value + 0.0F;
        uint32_t bits = 0;
        std::memcpy(&bits, &same_zero, sizeof(bits));
        hash = (hash ^ bits) * 1099511628211ULL;
    }
    return hash;
}

}  // namespace engine
