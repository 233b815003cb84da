#pragma once

#include <cstdint>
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

/// The pictures of sprites, decoded once and packed into shared pages. Pages are never freed one by one, so once
/// they hold more than they may keep (every page a player opened leaves its pictures behind) the atlas is cleared and
/// fills again with what the screen shows.
class SpriteAtlas {
public:
    /// What the pages may hold before they are cleared, unless a single screen needs more than half of it.
    static constexpr size_t kKeptBytes = size_t{64} << 20;

    explicit SpriteAtlas(SDL_Renderer& renderer, size_t kept_bytes = kKeptBytes);

    /// The picture's region, packed when first asked for. Empty, with the file named in the log once, when the
    /// picture cannot be decoded.
    const TextureRegion* Find(const std::shared_ptr<const Picture>& picture);
    /// Packs the picture now, so that the first frame to show it need not.
    void Preload(const Sprite& sprite) { Find(sprite.picture); }
    /// A pixel of white, for plain colours.
    const TextureRegion& White();
    int PageCount() const { return pages_.PageCount(); }
    size_t TextureBytes() const { return pages_.TextureBytes(); }

    /// Asked between frames: whether the pages have outgrown what they may keep. The first call after a Clear learns
    /// what a screen needs instead, and lets the pages grow to twice that, so that a screen that needs much is not
    /// cleared every frame.
    bool Crowded();
    /// Forgets every picture and destroys its pages: whatever refers to a region found before is void.
    void Clear();
    /// Counts the Clears.
    uint64_t Generation() const { return generation_; }

private:
    struct Entry {
        std::weak_ptr<const Picture> alive;
        std::optional<TextureRegion> region;
    };

    std::optional<TextureRegion> Pack(const Picture& picture);

    AtlasPages pages_;
    std::unordered_map<const Picture*, Entry> entries_;
    std::optional<TextureRegion> white_;
    size_t kept_bytes_;
    size_t most_bytes_;
    bool cleared_ = false;
    uint64_t generation_ = 0;
};

}  // namespace engine
