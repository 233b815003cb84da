/*
 * Opens fonts through SDL_ttf, from a bundle by way of a custom SDL stream or from a file in the
 * system's font folders, and answers with measures and sized fonts. A typeface first opens two
 * fonts at a large reference size, regular and bold; the measures come from these, divided by that
 * size. Fonts for drawing are opened on first demand and kept by size and weight. The typeface
 * closes all of them when it is destroyed, while the typefaces that the static getters open stay
 * until the program ends.
 */
#include "engine/text/typeface.h"

#include <SDL_ttf.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/base/log.h"

namespace engine::text {
namespace {

/// The size whose whole-pixel measures stand for all sizes.
constexpr int kReferencePixels = 256;
/// U+FFFD is missing from the typeface; the atlas draws it, this wide.
constexpr float kReplacementAdvance = 0.9F;

/// Where one open font is in the file, which all of them share. The file is some megabytes, of which a font reads
/// only the tables and the glyphs it is asked for.
struct Cursor {
    // Each open font has its own offset into the shared file, so reading through one does not move
    // another. The shared pointer keeps the file open at least as long as a font still reads from
    // it.
    std::shared_ptr<ZipArchive::File> file;
    uint64_t offset = 0;
};

Cursor& CursorOf(SDL_RWops* stream) {
    return *static_cast<Cursor*>(stream->hidden.unknown.data1);
}

/// A stream over the file, which closes with the font that reads it. Null when SDL has no room for one.
SDL_RWops* Reader(const std::shared_ptr<ZipArchive::File>& file) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = new Cursor{file};
    stream->size = [](SDL_RWops* self) { return static_cast<Sint64>(CursorOf(self).file->Size()); };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        Cursor& cursor = CursorOf(self);
        const auto size = static_cast<Sint64>(cursor.file->Size());
        const Sint64 from = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(cursor.offset)
                                                    : size;
        if (from + offset < 0) return SDL_SetError("Seeking before the start of the typeface");
        cursor.offset = static_cast<uint64_t>(from + offset);
        return static_cast<Sint64>(cursor.offset);
    };
    stream->read = [](SDL_RWops* self, void* into, size_t size, size_t count) -> size_t {
        Cursor& cursor = CursorOf(self);
        if (size == 0) return 0;
        size_t read = 0;
        // SDL_ttf calls this from C code, which an exception must not pass through, so a failure
        // becomes SDL's error text and a count of 0.
        try {
            read = cursor.file->Read(cursor.offset, {static_cast<uint8_t*>(into), size * count});
        } catch (const std::exception& error) {
            SDL_SetError("%s", error.what());
            return 0;
        }
        // The offset moves by bytes while the result counts whole items: 38 bytes read for 10
        // items of 4 move it by 38 and return 9.
        cursor.offset += read;
        return read / size;
    };
    stream->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
    stream->close = [](SDL_RWops* self) {
        // The cursor is reached through the stream, so it has to go first.
        delete &CursorOf(self);
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast matters: std::tolower is undefined for the negative values that a signed char gives
    // to bytes above 127.
    for (char& letter : lower) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return lower;
}

/// Where fonts are installed, the user's own first, as the desktop's data folders have them.
std::vector<std::filesystem::path> FontFolders() {
    std::vector<std::filesystem::path> folders;
    const char* home = std::getenv("HOME");
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && *data_home) {
        folders.emplace_back(std::filesystem::path(data_home) / "fonts");
    } else if (home && *home) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    }
    if (home && *home) folders.emplace_back(std::filesystem::path(home) / ".fonts");
    const char* data_dirs = std::getenv("XDG_DATA_DIRS");
    std::string dirs = data_dirs && *data_dirs ? data_dirs : "/usr/local/share:/usr/share";
    // Splits at the colons and skips empty pieces. "/a::/b" gives "/a/fonts", then nothing for the
    // empty piece at 3, then "/b/fonts", since a missing last colon counts as the end of the
    // string; start is then 7, past the size of 6, and the loop ends.
    for (size_t start = 0; start <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        if (end > start) folders.emplace_back(std::filesystem::path(dirs.substr(start, end - start)) / "fonts");
        start = end + 1;
    }
    return folders;
}

}  // namespace

std::optional<std::filesystem::path> FindSystemFont(std::string_view fileName) {
    const std::string wanted = Lower(fileName);
    for (const std::filesystem::path& folder : FontFolders()) {
        std::error_code error;
        // A folder that does not exist sets `error` and ends this loop at once, so the search goes
        // on with the next folder.
        for (std::filesystem::recursive_directory_iterator entry(
                 folder, std::filesystem::directory_options::skip_permission_denied, error);
             !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
            if (Lower(entry->path().filename().string()) == wanted && entry->is_regular_file(error))
                return entry->path();
        }
    }
    return std::nullopt;
}

Typeface* Typeface::Game() {
    static std::unique_ptr<Typeface> game;
    static bool warned = false;
    // Only success is remembered. Until a bundle holds the file each call tries again, so a bundle
    // opened later is still found.
    if (game) return game.get();
    std::shared_ptr<ZipArchive::File> file;
    log::Guard("Cannot open the typeface", [&] { file = OpenAssetFile(kFontPath); });
    if (!file) {
        if (!std::exchange(warned, true)) log::Error("No open bundle holds the typeface {}", kFontPath);
        return nullptr;
    }
    game = std::make_unique<Typeface>(file);
    return game.get();
}

Typeface* Typeface::System(std::string_view fileName) {
    static std::map<std::filesystem::path, std::unique_ptr<Typeface>> opened;
    const std::optional<std::filesystem::path> file = FindSystemFont(fileName);
    if (!file) return nullptr;
    // The key is the path that was found, so spellings that lead to the same file share one
    // typeface. A file that is not a font keeps its entry as well, and gives null from then on
    // without being opened again.
    auto [entry, first] = opened.try_emplace(*file);
    if (first) entry->second = std::make_unique<Typeface>(*file);
    return entry->second->Usable() ? entry->second.get() : nullptr;
}

Typeface* Typeface::Default() {
    if (Typeface* system = System(kDefaultFileName)) return system;
    return Game();
}

Typeface::Typeface(std::shared_ptr<ZipArchive::File> file) : file_(std::move(file)) {
    ReadMeasures();
}

Typeface::Typeface(std::filesystem::path file) : path_(std::move(file)) {
    ReadMeasures();
}

void Typeface::ReadMeasures() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) log::Error("Cannot start the glyph rasteriser: {}", TTF_GetError());
    reference_ = Open(kReferencePixels, false, false);
    reference_bold_ = Open(kReferencePixels, true, false);
    // Without the regular reference font the measures stay 0 and Usable() is false.
    if (!reference_) return;
    const auto scale = static_cast<float>(kReferencePixels);
    ascent_ = static_cast<float>(TTF_FontAscent(reference_)) / scale;
    // SDL_ttf gives the descent as a negative number; here it is kept as a positive distance, so
    // -54 pixels become 54 / 256, about 0.21.
    descent_ = static_cast<float>(-TTF_FontDescent(reference_)) / scale;
    line_skip_ = static_cast<float>(TTF_FontLineSkip(reference_)) / scale;
}

Typeface::~Typeface() {
    for (const auto& [key, font] : sized_) TTF_CloseFont(font);
    if (reference_) TTF_CloseFont(reference_);
    if (reference_bold_) TTF_CloseFont(reference_bold_);
}

_TTF_Font* Typeface::Open(int pixels, bool bold, bool hinted) {
    SDL_RWops* bytes = file_ ? Reader(file_) : SDL_RWFromFile(path_.c_str(), "rb");
    // The 1 hands the stream over to SDL_ttf, which closes it with the font, or at once if opening
    // fails. Nothing here may close it again.
    TTF_Font* font = bytes ? TTF_OpenFontRW(bytes, 1, pixels) : nullptr;
    if (!font) {
        log::Error("Cannot read the typeface {}: {}", file_ ? std::string(kFontPath) : path_.string(), TTF_GetError());
        return nullptr;
    }
    // Hinting shifts outlines to suit one pixel size, which would spoil measures meant for all
    // sizes, so only the fonts for drawing have it.
    TTF_SetFontHinting(font, hinted ? TTF_HINTING_LIGHT_SUBPIXEL : TTF_HINTING_NONE);
    // Bold is a style that SDL_ttf applies to the same file, not a second font file.
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
}

float Typeface::Advance(char32_t code, bool bold) {
    // The lowest bit holds the weight and the rest the character: 'A', 65, has the key 130 when
    // regular and 131 when bold.
    const uint64_t key = (uint64_t{code} << 1) | (bold ? 1 : 0);
    if (const auto found = advances_.find(key); found != advances_.end()) return found->second;
    float advance = 0;
    // The fixed width is only for a typeface without the replacement character; one that has it is
    // measured like any other glyph.
    if (code == kReplacement && !Provides(code)) {
        advance = kReplacementAdvance;
    } else if (TTF_Font* font = bold ? reference_bold_ : reference_) {
        int pixels = 0;
        // A glyph 128 pixels wide at the reference size advances by 0.5. When the metrics cannot
        // be read the advance stays 0, and that is cached too.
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
    // A failed opening is stored as null, so the same size and weight is neither tried nor logged
    // again.
    sized_.emplace(key, font);
    return font;
}

}  // namespace engine::text
