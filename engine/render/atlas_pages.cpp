/*
 * Packs pictures into square textures and keeps count of the bytes they take. Place tries each
 * page in turn, and in a page each shelf, a row of pictures side by side; when nothing fits it
 * opens a new shelf, then a new page. Pictures too large for a page go to a separate list of
 * textures. Upload then fills the slot that Place gave. Room on a page is never taken back singly:
 * it returns only when the whole texture is destroyed.
 */
#include "engine/render/atlas_pages.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {

/// A shelf takes a picture up to this much lower than itself, so that shelves of small glyphs are not wasted on tall
/// pictures and the other way round.
constexpr float kShelfSlack = 1.25F;
/// A fresh texture is cleared this many rows at a time, rather than from a copy of its whole size.
constexpr int kClearRows = 64;

}  // namespace

AtlasPages::AtlasPages(SDL_Renderer& renderer, int page_size) : renderer_(renderer), page_size_(page_size) {}

AtlasPages::~AtlasPages() {
    // The renderer must still exist at this point, since its textures are destroyed through SDL.
    Clear();
}

void AtlasPages::Clear() {
    for (const Page& page : pages_) SDL_DestroyTexture(page.texture);
    for (SDL_Texture* texture : single_) SDL_DestroyTexture(texture);
    pages_.clear();
    single_.clear();
    bytes_ = 0;
}

void AtlasPages::KeepOnly(const std::unordered_set<const SDL_Texture*>& kept) {
    // The predicate destroys as it answers, which works because std::erase_if asks exactly once
    // for each element.
    const auto gone = [&](SDL_Texture* texture) {
        if (kept.contains(texture)) return false;
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        // Takes off what NewTexture added for the same size, so the size has to be asked before
        // the texture is destroyed.
        bytes_ -= static_cast<size_t>(width) * height * 4;
        SDL_DestroyTexture(texture);
        return true;
    };
    std::erase_if(pages_, [&](const Page& page) { return gone(page.texture); });
    std::erase_if(single_, gone);
}

SDL_Texture* AtlasPages::NewTexture(int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        log::Error("Cannot make a texture of {}×{}: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // A fresh texture holds whatever the driver left there; the gaps between pictures must be clear.
    const std::vector<uint32_t> clear(static_cast<size_t>(width) * std::min(height, kClearRows), 0);
    // One zeroed strip serves for every step, the last one cut short: a height of 150 is cleared
    // as 64, 64 and 22 rows.
    for (int y = 0; y < height; y += kClearRows) {
        const SDL_Rect rows{0, y, width, std::min(kClearRows, height - y)};
        SDL_UpdateTexture(texture, &rows, clear.data(), width * 4);
    }
    bytes_ += static_cast<size_t>(width) * height * 4;
    return texture;
}

std::optional<AtlasSlot> AtlasPages::Place(int width, int height, int pad) {
    const int outer_width = width + 2 * pad;
    const int outer_height = height + 2 * pad;
    // The padded size decides, but a texture of its own has no neighbours and is made without the
    // padding. A slot on a page does include it: 100 × 40 with a pad of 1 gives a slot of 102 ×
    // 42.
    if (outer_width > page_size_ || outer_height > page_size_) {
        SDL_Texture* texture = NewTexture(width, height);
        if (!texture) return std::nullopt;
        single_.push_back(texture);
        return AtlasSlot{texture, 0, 0, width, height, width, height};
    }
    for (Page& page : pages_) {
        if (auto slot = PlaceOn(page, outer_width, outer_height)) return slot;
    }
    SDL_Texture* texture = NewTexture(page_size_, page_size_);
    if (!texture) return std::nullopt;
    pages_.push_back({texture, {}, 0});
    // Cannot fail for lack of room: the page is empty and the padded size was checked against it
    // above.
    return PlaceOn(pages_.back(), outer_width, outer_height);
}

std::optional<AtlasSlot> AtlasPages::PlaceOn(Page& page, int width, int height) {
    const auto slot = [&](int x, int y) {
        return AtlasSlot{page.texture, x, y, width, height, page_size_, page_size_};
    };
    for (Shelf& shelf : page.shelves) {
        // A picture 40 high may go on a shelf of 50, as 40 × 1.25 is 50; one 39 high may not, and
        // looks further.
        if (height <= shelf.height && static_cast<float>(shelf.height) <= static_cast<float>(height) * kShelfSlack &&
            shelf.used + width <= page_size_) {
            const int x = std::exchange(shelf.used, shelf.used + width);
            return slot(x, shelf.y);
        }
    }
    // An empty result means only that this page is full, and sends Place on to the next.
    if (page.bottom + height > page_size_ || width > page_size_) return std::nullopt;
    // The new shelf is exactly as high as its first picture and never grows, so later ones must be
    // as high or lower.
    page.shelves.push_back({page.bottom, height, width});
    return slot(0, std::exchange(page.bottom, page.bottom + height));
}

void AtlasPages::Upload(const AtlasSlot& slot, const void* rgba, int pitch) {
    // `rgba` must hold rows for the slot's whole size, padding included, each `pitch` bytes after
    // the last.
    const SDL_Rect rect{slot.x, slot.y, slot.width, slot.height};
    if (SDL_UpdateTexture(slot.texture, &rect, rgba, pitch) != 0)
        log::Error("Cannot fill a texture: {}", SDL_GetError());
}

}  // namespace engine
