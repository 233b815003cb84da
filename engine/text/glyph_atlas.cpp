/*
 * Turns a character at a given size, weight and outline into an image within a shared texture, and
 * answers later requests for the same one from memory. On a miss Find() calls Raster(), which
 * takes a coverage mask from the typeface or draws the replacement sign, grows it for an outline,
 * places it in a page and uploads it as white texels. Each mask carries its offset from the pen
 * and the baseline along, so that a cropped or grown bitmap still lands in the right spot.
 */
#include "engine/text/glyph_atlas.h"

#include <SDL_ttf.h>

#include <cmath>
#include <vector>

#include "engine/text/typeface.h"

namespace engine {
namespace {

constexpr int kPageSize = 1024;
constexpr int kPad = 1;
constexpr int kLargestPixels = 480;

/// Coverage of one glyph, tightly cropped.
struct Mask {
    int width = 0;
    int height = 0;
    /// From the pen to the left edge, and from the baseline up to the top edge.
    int left = 0;
    int top = 0;
    std::vector<uint8_t> alpha;

    // Nothing lies outside the mask, so Grown() can sample past its edges without checks of its
    // own.
    uint8_t At(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : alpha[static_cast<size_t>(y) * width + x];
    }
};

// Cuts the surface down to the box around its visible pixels. With ink in columns 3 to 9 and rows
// 5 to 18, an origin of 0 and a baseline at row 18, the mask is 7 by 14, with left 3 and top 13.
Mask Crop(SDL_Surface& surface, int origin_x, int baseline) {
    const auto* pixels = static_cast<const uint8_t*>(surface.pixels);
    const auto alpha = [&](int x, int y) { return pixels[y * surface.pitch + x * 4 + 3]; };
    // The bounds start inside out, so the first visible pixel sets all four. A blank surface
    // leaves right at -1, below left, and yields the empty mask.
    int left = surface.w;
    int right = -1;
    int top = surface.h;
    int bottom = -1;
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            if (alpha(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    Mask mask;
    if (right < left) return mask;
    mask.width = right - left + 1;
    mask.height = bottom - top + 1;
    mask.left = left - origin_x;
    mask.top = baseline - top;
    mask.alpha.resize(static_cast<size_t>(mask.width) * mask.height);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x)
            mask.alpha[static_cast<size_t>(y) * mask.width + x] = alpha(left + x, top + y);
    }
    return mask;
}

/// The typeface's own rendering of the glyph.
Mask Rendered(TTF_Font& font, char32_t code) {
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(&font, code, SDL_Color{255, 255, 255, 255});
    if (!rendered) return {};
    // Crop() reads four bytes a pixel with alpha as the fourth, so the surface is brought into
    // that order first.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return {};
    int min_x = 0;
    TTF_GlyphMetrics32(&font, code, &min_x, nullptr, nullptr, nullptr, nullptr);
    // A glyph that reaches left of the pen has its pen inside the surface, not at column 0. With
    // min_x at -2 the pen is at column 2, and ink in column 0 gives a left of -2.
    Mask mask = Crop(*rgba, std::max(0, -min_x), TTF_FontAscent(&font));
    SDL_FreeSurface(rgba);
    return mask;
}

/// A white diamond with a question mark cut out of it, for a character that was not UTF-8: the typeface has no
/// glyph of its own for it.
Mask Replacement(text::Typeface& typeface, TTF_Font& font, int pixels) {
    const int side = std::max(3, static_cast<int>(std::lround(pixels * 0.8)));
    Mask mask{side,
              side,
              static_cast<int>(std::lround(pixels * 0.05)),
              static_cast<int>(std::lround(TTF_FontAscent(&font) * 0.9)),
              {}};
    mask.alpha.resize(static_cast<size_t>(side) * side);
    const float half = static_cast<float>(side) / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Horizontal plus vertical distance from the centre, which makes the shape a diamond.
            // With side 16, half is 8: the pixel at (0, 7) has distance 7.5 + 0.5 = 8 and gets
            // half coverage, 127, while the corner at (0, 0) has 15 and gets none.
            const float distance =
                std::abs(static_cast<float>(x) + 0.5F - half) + std::abs(static_cast<float>(y) + 0.5F - half);
            mask.alpha[static_cast<size_t>(y) * side + x] =
                static_cast<uint8_t>(std::clamp(half - distance + 0.5F, 0.0F, 1.0F) * 255);
        }
    }
    TTF_Font* small = typeface.AtPixels(std::max(1, pixels * 3 / 5), true);
    const Mask mark = small ? Rendered(*small, U'?') : Mask{};
    const int dx = (side - mark.width) / 2;
    const int dy = (side - mark.height) / 2;
    for (int y = 0; y < mark.height; ++y) {
        for (int x = 0; x < mark.width; ++x) {
            uint8_t& cell = mask.alpha[static_cast<size_t>(y + dy) * side + x + dx];
            // Multiplies by what the mark leaves uncovered, so its soft edges stay soft: full
            // coverage cuts a hole, half coverage halves the cell.
            cell = static_cast<uint8_t>(cell * (255 - mark.At(x, y)) / 255);
        }
    }
    return mask;
}

/// The mask grown by `radius` pixels, with soft edges.
Mask Grown(const Mask& mask, int radius) {
    Mask grown{mask.width + 2 * radius, mask.height + 2 * radius, mask.left - radius, mask.top + radius, {}};
    grown.alpha.resize(static_cast<size_t>(grown.width) * grown.height);
    const float reach = static_cast<float>(radius) + 0.5F;
    for (int y = 0; y < grown.height; ++y) {
        for (int x = 0; x < grown.width; ++x) {
            float best = 0;
            for (int dy = -radius - 1; dy <= radius + 1; ++dy) {
                for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
                    const uint8_t source = mask.At(x - radius + dx, y - radius + dy);
                    if (source == 0) continue;
                    const float weight =
                        std::clamp(reach - std::sqrt(static_cast<float>(dx * dx + dy * dy)) + 0.5F, 0.0F, 1.0F);
                    best = std::max(best, static_cast<float>(source) * weight);
                }
            }
            grown.alpha[static_cast<size_t>(y) * grown.width + x] = static_cast<uint8_t>(best);
        }
    }
    return grown;
}

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer& renderer) : pages_(renderer, kPageSize) {}

const GlyphImage* GlyphAtlas::Find(text::Typeface& typeface, char32_t code, int pixels, bool bold, int outline) {
    pixels = std::clamp(pixels, 1, kLargestPixels);
    outline = std::clamp(outline, 0, 63);
    // The clamps above keep the fields apart: outline fits the six bits from 1, and pixels, at
    // most 480, the nine bits from 7. An "A" (0x41) at 24 pixels, outline 2, bold, becomes
    // 0x41000C05.
    const uint64_t key = (uint64_t{code} << 24) | (uint64_t(pixels) << 7) | (uint64_t(outline) << 1) | (bold ? 1 : 0);
    auto& glyphs = glyphs_[&typeface];
    auto found = glyphs.find(key);
    // An empty result is stored as well, so a space or a glyph that failed is not rastered again
    // on every request.
    if (found == glyphs.end()) found = glyphs.emplace(key, Raster(typeface, code, pixels, bold, outline)).first;
    // The pointer stays good as more glyphs are added, since an unordered_map does not move its
    // elements when it grows.
    return found->second ? &*found->second : nullptr;
}

std::optional<GlyphImage> GlyphAtlas::Raster(text::Typeface& typeface, char32_t code, int pixels, bool bold,
                                             int outline) {
    TTF_Font* font = typeface.AtPixels(pixels, bold);
    if (!font) return std::nullopt;
    Mask mask = code == text::kReplacement && !typeface.Provides(code) ? Replacement(typeface, *font, pixels)
                                                                       : Rendered(*font, code);
    // Must come before the outline: growing an empty mask would give a blank box that takes up
    // room in a page.
    if (mask.width == 0) return std::nullopt;
    if (outline > 0) mask = Grown(mask, outline);

    const std::optional<AtlasSlot> slot = pages_.Place(mask.width, mask.height, kPad);
    if (!slot) return std::nullopt;
    // A slot exactly as wide as the mask has no border, so the glyph starts at its very edge.
    const int pad = slot->width == mask.width ? 0 : kPad;
    // Transparent but white, border included, so that filtering at the glyph's edge does not blend
    // in a dark colour.
    std::vector<uint32_t> pixels_out(static_cast<size_t>(slot->width) * slot->height, 0x00FFFFFF);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            // RGBA in memory order: white, with the coverage as alpha.
            auto* texel = reinterpret_cast<uint8_t*>(&pixels_out[static_cast<size_t>(y + pad) * slot->width + x + pad]);
            texel[3] = mask.At(x, y);
        }
    }
    pages_.Upload(*slot, pixels_out.data(), slot->width * 4);
    const auto width = static_cast<float>(slot->texture_width);
    const auto height = static_cast<float>(slot->texture_height);
    // Covers the glyph without its border: a slot at x 100 with a pad of 1 and a mask 14 wide
    // spans 101 to 115, over the texture's width.
    const Rect texels{{static_cast<float>(slot->x + pad) / width, static_cast<float>(slot->y + pad) / height},
                      {static_cast<float>(slot->x + pad + mask.width) / width,
                       static_cast<float>(slot->y + pad + mask.height) / height}};
    return GlyphImage{slot->texture, texels, mask.left, mask.top, mask.width, mask.height};
}

}  // namespace engine
