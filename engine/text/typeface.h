#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/assets/zip_archive.h"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): the name that SDL_ttf gives it.

namespace engine::text {

/// Shown for every byte of a text that is not UTF-8.
constexpr char32_t kReplacement = 0xFFFD;

/// A typeface: the game's own, or one of the system's. Layout reads its measures per unit of font size, taken from a
/// large size without hinting so that they scale evenly; the glyph atlas rasters it at the size the screen needs.
class Typeface {
public:
    /// The file name of the typeface that the engine takes by default, where the system has it.
    static constexpr std::string_view kDefaultFileName = "Arial.ttf";

    /// The typeface of the open bundles. Null, with one error logged, while they have none.
    static Typeface* Game();
    /// The system's typeface of that file name, such as "Arial.ttf", opened once; null when the system has none.
    static Typeface* System(std::string_view fileName);
    /// The engine's built-in default: the system's kDefaultFileName where it has it, else the game's typeface.
    static Typeface* Default();

    /// Reads `file` where it lies, a part at a time, for as long as it is open.
    explicit Typeface(std::shared_ptr<ZipArchive::File> file);
    /// Reads a font file of the system. Provides nothing when it is not one.
    explicit Typeface(std::filesystem::path file);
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
    /// Whether the file could be read as a font.
    bool Usable() const { return reference_ != nullptr; }

    /// The typeface at a size in pixels, for rastering. Owned by this.
    _TTF_Font* AtPixels(int pixels, bool bold);

private:
    void ReadMeasures();
    _TTF_Font* Open(int pixels, bool bold, bool hinted);

    std::shared_ptr<ZipArchive::File> file_;
    std::filesystem::path path_;
    _TTF_Font* reference_ = nullptr;
    _TTF_Font* reference_bold_ = nullptr;
    float ascent_ = 0;
    float descent_ = 0;
    float line_skip_ = 0;
    std::unordered_map<uint64_t, float> advances_;
    std::map<std::pair<int, bool>, _TTF_Font*> sized_;
};

/// The font file of that name in the system's font folders (the user's own first), matched regardless of case; none
/// when there is no such file.
std::optional<std::filesystem::path> FindSystemFont(std::string_view fileName);

}  // namespace engine::text
