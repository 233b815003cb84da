#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/sprite_atlas.h"

namespace engine {

/// Lets go of the sprites' pages that the screen on show does not draw from, between frames, once they outgrow what
/// they may keep (see SpriteAtlas::Shed); and numbers the textures that vertices may refer to, anew whenever pages
/// went, by a Shed or a Clear made elsewhere.
///
/// Keeps the atlas's generation last taken and the number of its textures. Costs a question to the atlas a frame, and
/// when the pages are crowded, a list of every texture the last frame drew from; whatever named the old textures is
/// then made anew.
class SpriteShedding {
public:
    /// Sheds the pages of `sprites`, which must outlive this.
    explicit SpriteShedding(SpriteAtlas& sprites);

    /// Before a frame: when the pages are crowded, sheds all but those that `drawn_from(textures)` adds to `textures`.
    template <typename DrawnFrom>
    void ShedIfCrowded(DrawnFrom&& drawn_from) {
        // After a Clear made elsewhere nothing is packed yet: the atlas learns what this screen needs from the frame
        // after this one, which packs it.
        if (!PagesGone() && sprites_.Crowded()) {
            std::vector<SDL_Texture*> textures;
            drawn_from(textures);
            Shed(textures);
        }
    }
    /// Whether pages went since the last Renew: every texture named since is void, and SDL may have handed their
    /// addresses to new ones.
    bool PagesGone() const;
    /// Takes the pages as they stand, under a new number.
    void Renew();
    /// Which textures a cache's vertices may refer to: of all renderers, alike only within one and between Renews.
    uint64_t Textures() const { return textures_; }

private:
    void Shed(const std::vector<SDL_Texture*>& drawn_from);

    SpriteAtlas& sprites_;
    uint64_t generation_ = 0;
    uint64_t textures_;
};

}  // namespace engine
