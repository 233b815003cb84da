#pragma once

#include <memory>
#include <unordered_map>

#include "engine/assets/sprite.h"
#include "engine/base/geometry.h"
#include "engine/render/atlas_pages.h"

namespace engine {

/// Where a picture lies in its texture, in normalised coordinates from the texture's top left.
struct TextureRegion {
    SDL_Texture* texture = nullptr;
    Rect texels;
};

/// The pictures of sprites, decoded once and packed into shared pages.
class SpriteAtlas {
public:
    explicit SpriteAtlas(SDL_Renderer& renderer);

    /// The picture's region, packed when first asked for. Empty, with the file named in the log once, when the
    /// picture cannot be decoded.
    const TextureRegion* Find(const std::shared_ptr<const Picture>& picture);
    /// Packs the picture now, so that the first frame to show it need not.
    void Preload(const Sprite& sprite) { Find(sprite.picture); }
    /// A pixel of white, for plain colours.
    const TextureRegion& White();
    int PageCount() const { return pages_.PageCount(); }

private:
    struct Entry {
        std::weak_ptr<const Picture> alive;
        std::optional<TextureRegion> region;
    };

    std::optional<TextureRegion> Pack(const Picture& picture);

    AtlasPages pages_;
    std::unordered_map<const Picture*, Entry> entries_;
    std::optional<TextureRegion> white_;
};

}  // namespace engine
