#pragma once

#include "engine/assets/sprite.h"
#include "engine/render/visual.h"

namespace engine {

/// A sprite of the world rather than of the screen's controls: it gives its node the sprite's native size, so that
/// the node's rectangle is the picture around its pivot, and draws the sprite in it, turned and scaled with the node.
/// It takes no pointer. In a template: `<SpriteRenderer sprite="effect_p/fire/1"/>`.
class SpriteRenderer final : public Visual {
public:
    SpriteRenderer() { SetRaycastTarget(false); }

    const SpritePtr& GetSprite() const { return sprite_; }
    /// Null draws nothing and leaves the node's size.
    void SetSprite(SpritePtr sprite);

    void Draw(DrawList& list) const override;

private:
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;

    SpritePtr sprite_;
};

}  // namespace engine
