#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>

#include "engine/assets/sprite.h"
#include "engine/base/geometry.h"
#include "engine/render/atlas_pages.h"

namespace engine {

/// Where a picture, or a reduced copy of it, lies in its texture.
struct TextureRegion {
    SDL_Texture* texture = nullptr;
    /// In normalised coordinates from the texture's top left.
    Rect texels;
    /// The texture's size in pixels.
    Vec2 texture_size;
    /// How many times this copy of the picture was halved.
    int halvings = 0;
};

/// The pictures of sprites, decoded once and packed into shared pages. Every screen a player opens leaves its
/// pictures behind, so once the pages hold more than they may keep, those that the screen on show does not draw from
/// are let go; when what it draws from is still too much, the atlas is cleared and fills again with what it shows.
///
/// A picture drawn at half its size or less is drawn from a copy halved as often as keeps it no smaller than it is
/// drawn: a software renderer then copies a fraction of the pixels, often one to one, and a smaller copy shows
/// finer detail than a few samples of the whole picture would. Only the copies drawn are packed.
class SpriteAtlas {
public:
    /// What the pages may hold before those of the screens left behind go, unless a single screen needs more than
    /// three quarters of it. A driver that draws in software holds every page in memory beside the game's own, and a
    /// screen's pictures fill two to four pages: this keeps the screen on show and about one other.
    static constexpr size_t kKeptBytes = size_t{32} << 20;
    /// The side of a page, in pixels; a larger picture gets a texture of its own. A page costs all its pixels from
    /// the start, and a driver that draws in software keeps them all in memory, so the last page of a screen is a
    /// small one: a screen's own worth is packed in pages of a few megabytes, rather than in one of sixteen.
    static constexpr int kPageSize = 1024;
    /// A picture is halved at most this often, and never below kLeastHalvedSide pixels.
    static constexpr int kMostHalvings = 4;
    static constexpr int kLeastHalvedSide = 8;

    /// A copy of a picture picked for the size it is drawn at.
    struct Pick {
        const TextureRegion* region = nullptr;
        /// The copy stays the right one while the drawn size is multiplied by more than `least` and at most `most`.
        float least = 0;
        float most = INFINITY;
    };

    explicit SpriteAtlas(SDL_Renderer& renderer, size_t kept_bytes = kKeptBytes);

    /// The region of the whole picture, packed when first asked for. Empty, with the file named in the log once, when
    /// the picture cannot be decoded.
    const TextureRegion* Find(const std::shared_ptr<const Picture>& picture) { return Find(picture, {}).region; }
    /// The region of the copy that suits drawing the whole picture over `drawn` pixels; a side of 0 or less does not
    /// count, and without either the copy is the picture itself.
    Pick Find(const std::shared_ptr<const Picture>& picture, Vec2 drawn);
    /// Packs the picture now, so that the first frame to show it need not.
    void Preload(const Sprite& sprite) { Find(sprite.picture); }
    /// A pixel of white, for plain colours.
    const TextureRegion& White();
    int PageCount() const { return pages_.PageCount(); }
    size_t TextureBytes() const { return pages_.TextureBytes(); }

    /// Asked between frames: whether the pages have outgrown what they may keep. The first call after a Clear or a
    /// Shed learns what a screen needs instead, and lets the pages grow to that and a quarter of what they may keep,
    /// so that a screen that needs much is not cleared every frame, and yet does not keep its own worth twice over.
    bool Crowded();
    /// Forgets every picture and destroys its pages: whatever refers to a region found before is void. Between
    /// frames only, since a frame under way holds regions.
    void Clear();
    /// Destroys the textures that `drawn` does not name and forgets the copies packed on them, so that the pages of
    /// screens left behind go while the screen that draws from `drawn` keeps its own; Clears instead when those
    /// still hold more than the pages may keep. Whatever refers to a region found before is void, as after a Clear.
    void Shed(std::span<SDL_Texture* const> drawn);
    /// Counts the Clears and Sheds.
    uint64_t Generation() const { return generation_; }
    /// Counts the copies of pictures packed, each decoded for it: a screen that keeps its pages packs nothing anew.
    uint64_t Packed() const { return packed_; }

private:
    struct Copy {
        bool tried = false;
        std::optional<TextureRegion> region;
    };
    struct Entry {
        std::weak_ptr<const Picture> alive;
        /// Whether the picture decodes, once it was tried.
        bool broken = false;
        Vec2 size;
        std::array<Copy, kMostHalvings + 1> copies;
    };

    std::optional<TextureRegion> Pack(const Bitmap& bitmap, int halvings);
    /// What follows letting go of pages: the regions found before are void, and the next Crowded learns anew.
    void Renew();

    AtlasPages pages_;
    std::unordered_map<const Picture*, Entry> entries_;
    std::optional<TextureRegion> white_;
    size_t kept_bytes_;
    size_t most_bytes_;
    bool cleared_ = false;
    uint64_t generation_ = 0;
    uint64_t packed_ = 0;
};

}  // namespace engine
