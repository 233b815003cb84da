#include "engine/text/typeface.h"

#include <SDL_ttf.h>

#include <utility>

#include "engine/base/log.h"

namespace engine::text {
namespace {

/// The size whose whole-pixel measures stand for all sizes.
constexpr int kReferencePixels = 256;
/// U+FFFD is missing from the typeface; the atlas draws it, this wide.
constexpr float kReplacementAdvance = 0.9F;

}  // namespace

Typeface* Typeface::Game() {
    static std::unique_ptr<Typeface> game;
    static bool warned = false;
    if (game) return game.get();
    const auto file = FindAsset<TextAsset>(kFontPath);
    if (!file) {
        if (!std::exchange(warned, true)) log::Error("No open bundle holds the typeface {}", kFontPath);
        return nullptr;
    }
    game = std::make_unique<Typeface>(file);
    return game.get();
}

Typeface::Typeface(TextAssetPtr file) : file_(std::move(file)) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) log::Error("Cannot start the glyph rasteriser: {}", TTF_GetError());
    reference_ = Open(kReferencePixels, false, false);
    reference_bold_ = Open(kReferencePixels, true, false);
    if (!reference_) return;
    const auto scale = static_cast<float>(kReferencePixels);
    ascent_ = static_cast<float>(TTF_FontAscent(reference_)) / scale;
    descent_ = static_cast<float>(-TTF_FontDescent(reference_)) / scale;
    line_skip_ = static_cast<float>(TTF_FontLineSkip(reference_)) / scale;
}

Typeface::~Typeface() {
    for (const auto& [key, font] : sized_) TTF_CloseFont(font);
    if (reference_) TTF_CloseFont(reference_);
    if (reference_bold_) TTF_CloseFont(reference_bold_);
}

_TTF_Font* Typeface::Open(int pixels, bool bold, bool hinted) {
    // The asset keeps the bytes for as long as the font reads them.
    SDL_RWops* bytes = SDL_RWFromConstMem(file_->bytes.data(), static_cast<int>(file_->bytes.size()));
    TTF_Font* font = bytes ? TTF_OpenFontRW(bytes, 1, pixels) : nullptr;
    if (!font) {
        log::Error("Cannot read the typeface {}: {}", file_->path, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, hinted ? TTF_HINTING_LIGHT_SUBPIXEL : TTF_HINTING_NONE);
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
}

float Typeface::Advance(char32_t code, bool bold) {
    const uint64_t key = (uint64_t{code} << 1) | (bold ? 1 : 0);
    if (const auto found = advances_.find(key); found != advances_.end()) return found->second;
    float advance = 0;
    if (code == kReplacement && !Provides(code)) {
        advance = kReplacementAdvance;
    } else if (TTF_Font* font = bold ? reference_bold_ : reference_) {
        int pixels = 0;
        if (TTF_GlyphMetrics32(font, code, nullptr, nullptr, nullptr, nullptr, &pixels) == 0) {
            advance = static_cast<float>(pixels) / kReferencePixels;
        }
    }
    advances_.emplace(key, advance);
    return advance;
}

bool Typeface::Provides(char32_t code) const {
    return reference_ && TTF_GlyphIsProvided32(reference_, code) != 0;
}

_TTF_Font* Typeface::AtPixels(int pixels, bool bold) {
    const auto key = std::pair(pixels, bold);
    if (const auto found = sized_.find(key); found != sized_.end()) return found->second;
    TTF_Font* font = Open(pixels, bold, true);
    sized_.emplace(key, font);
    return font;
}

}  // namespace engine::text
