#pragma once

#include <map>
#include <memory>
#include <unordered_map>

#include "engine/assets/zip_archive.h"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): the name that SDL_ttf gives it.

namespace engine::text {

/// Shown for every byte of a text that is not UTF-8.
constexpr char32_t kReplacement = 0xFFFD;

/// The game's one typeface. Layout reads its measures per unit of font size, taken from a large size without hinting
/// so that they scale evenly; the glyph atlas rasters it at the size the screen needs.
class Typeface {
public:
    /// The typeface of the open bundles. Null, with one error logged, while they have none.
    static Typeface* Game();

    /// Reads `file` where it lies, a part at a time, for as long as it is open.
    explicit Typeface(std::shared_ptr<ZipArchive::File> file);
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;
    ~Typeface();

    /// How far the pen moves past the character, for a font size of 1.
    float Advance(char32_t code, bool bold);
    /// Above and below the baseline, and from one baseline to the next, for a font size of 1.
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineSkip() const { return line_skip_; }
    bool Provides(char32_t code) const;

    /// The typeface at a size in pixels, for rastering. Owned by this.
    _TTF_Font* AtPixels(int pixels, bool bold);

private:
    _TTF_Font* Open(int pixels, bool bold, bool hinted);

    std::shared_ptr<ZipArchive::File> file_;
    _TTF_Font* reference_ = nullptr;
    _TTF_Font* reference_bold_ = nullptr;
    float ascent_ = 0;
    float descent_ = 0;
    float line_skip_ = 0;
    std::unordered_map<uint64_t, float> advances_;
    std::map<std::pair<int, bool>, _TTF_Font*> sized_;
};

}  // namespace engine::text
