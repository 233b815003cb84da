#include "engine/render/sprite_shedding.h"

#include "engine/base/log.h"

namespace engine {
namespace {

/// Numbers the textures of every renderer's pages: vertices made for one are not drawn by another.
uint64_t next_textures = 1;

}  // namespace

SpriteShedding::SpriteShedding(SpriteAtlas& sprites) : sprites_(sprites), textures_(next_textures++) {}

bool SpriteShedding::PagesGone() const {
    return sprites_.Generation() != generation_;
}

void SpriteShedding::Renew() {
    generation_ = sprites_.Generation();
    textures_ = next_textures++;
}

void SpriteShedding::Shed(const std::vector<SDL_Texture*>& drawn_from) {
    log::Info("The sprites' pages outgrew {} MB: letting go of those the screen does not draw from",
              sprites_.TextureBytes() >> 20);
    sprites_.Shed(drawn_from);
}

}  // namespace engine
