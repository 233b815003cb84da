/*
 * Turns the bytes of a picture into an RGBA bitmap, and finds sprites by path. Decode takes the
 * bytes from the archive or from memory, Load picks the decoder by their content, and a surface in
 * another layout is converted. Unreadable or malformed files end in a logged error and an empty
 * result.
 */
#include "engine/assets/sprite.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/assets/zip_archive.h"
#include "engine/base/log.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

constexpr int kBytesPerPixel = 4;

/// Only the two formats that the asset build writes; no other decoder gets to see a download.
Surface Load(const Bytes& encoded) {
    // Loading the decoders is the one step that is not safe from several threads at once.
    [[maybe_unused]] static const int formats = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    // Both format tests put the read position back, so the loader starts at the first byte. The
    // loaders leave closing to this pointer.
    const std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> file(
        SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size())), &SDL_RWclose);
    if (file && IMG_isPNG(file.get())) return {IMG_LoadPNG_RW(file.get()), &SDL_FreeSurface};
    if (file && IMG_isJPG(file.get())) return {IMG_LoadJPG_RW(file.get()), &SDL_FreeSurface};
    SDL_SetError("neither a PNG nor a JPEG file");
    return {nullptr, &SDL_FreeSurface};
}

}  // namespace

std::optional<Bitmap> Picture::Decode() const {
    Bytes read;
    if (archive) {
        try {
            read = archive->Read(file);
        } catch (const std::runtime_error& error) {
            log::Error("Cannot read the picture {}: {}", name, error.what());
            return std::nullopt;
        }
    }
    Surface surface = Load(archive ? read : encoded);
    // RGBA32 means the byte order R, G, B, A on any machine. A failed conversion leaves null for
    // the test below.
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) {
        log::Error("Cannot decode the picture {}: {}", name, SDL_GetError());
        return std::nullopt;
    }

    // Rows of four-byte pixels need no padding.
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    // The size_t makes the whole product 64 bits wide where size_t is: 30000 by 30000 pixels take
    // 3.6 billion bytes, too many for an int.
    return Bitmap{surface->w, surface->h, Bytes(pixels, pixels + size_t{kBytesPerPixel} * surface->w * surface->h)};
}

SpritePtr Atlas::Find(std::string_view sprite_name) const {
    const auto found = std::ranges::find(sprites, sprite_name, &Sprite::name);
    return found == sprites.end() ? nullptr : *found;
}

SpritePtr FindSprite(std::string_view path) {
    // The first colon splits the path: "a/b:c:d" asks the atlas "a/b" for "c:d".
    const size_t colon = path.find(':');
    if (colon == std::string_view::npos) return FindAsset<Sprite>(path);
    const AtlasPtr atlas = FindAsset<Atlas>(path.substr(0, colon));
    return atlas ? atlas->Find(path.substr(colon + 1)) : nullptr;
}

}  // namespace engine
