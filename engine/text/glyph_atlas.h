#pragma once

#include <unordered_map>

#include "engine/base/geometry.h"
#include "engine/render/atlas_pages.h"

namespace engine::text {
class Typeface;
}

namespace engine {

/// A rastered glyph: white, with its coverage in alpha.
struct GlyphImage {
    SDL_Texture* texture = nullptr;
    /// Normalised, from the texture's top left.
    Rect texels;
    /// In pixels: from the pen to the bitmap's left edge, and from the baseline up to its top edge.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// Glyphs rastered at the sizes in pixels that the screen asks for, and packed into pages.
class GlyphAtlas {
public:
    explicit GlyphAtlas(SDL_Renderer& renderer);

    /// Null for a glyph that shows nothing, such as a space. `outline` is in pixels: the glyph grown by that much,
    /// to be drawn beneath the plain one.
    const GlyphImage* Find(text::Typeface& typeface, char32_t code, int pixels, bool bold, int outline);
    int PageCount() const { return pages_.PageCount(); }

private:
    std::optional<GlyphImage> Raster(text::Typeface& typeface, char32_t code, int pixels, bool bold, int outline);

    AtlasPages pages_;
    /// By typeface, then by character, size, outline and weight.
    std::unordered_map<const text::Typeface*, std::unordered_map<uint64_t, std::optional<GlyphImage>>> glyphs_;
};

}  // namespace engine
