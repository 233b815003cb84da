#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// A place in a texture, in pixels, with the texture's size.
struct AtlasSlot {
    SDL_Texture* texture = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int texture_width = 0;
    int texture_height = 0;
};

/// Square textures that pictures are packed into, shelf by shelf. Textures live until Clear or the end of this.
class AtlasPages {
public:
    AtlasPages(SDL_Renderer& renderer, int page_size);
    AtlasPages(const AtlasPages&) = delete;
    AtlasPages& operator=(const AtlasPages&) = delete;
    ~AtlasPages();

    /// Room for `width` × `height` pixels with `pad` pixels free around them; a picture too large for a page gets a
    /// texture of its own. Empty when the renderer cannot make a texture.
    std::optional<AtlasSlot> Place(int width, int height, int pad);
    /// Copies rows of RGBA pixels into the slot.
    void Upload(const AtlasSlot& slot, const void* rgba, int pitch);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    /// Of the pixels of every texture made, pages and pictures of their own alike.
    size_t TextureBytes() const { return bytes_; }
    /// Destroys every texture: each slot handed out so far is gone.
    void Clear();
    /// Destroys every texture that `kept` does not hold, with the slots on it; the others stay as they are.
    void KeepOnly(const std::unordered_set<const SDL_Texture*>& kept);

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;
        int bottom = 0;
    };

    SDL_Texture* NewTexture(int width, int height);
    std::optional<AtlasSlot> PlaceOn(Page& page, int width, int height);

    SDL_Renderer& renderer_;
    int page_size_;
    std::vector<Page> pages_;
    std::vector<SDL_Texture*> single_;
    size_t bytes_ = 0;
};

}  // namespace engine
