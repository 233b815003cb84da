/*
 * Finds a sprite by path or takes one directly, fits the node to its size and draws it as one quad
 * over the node's rectangle.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

const ComponentType<SpriteRenderer> kType("SpriteRenderer");

}  // namespace

void SpriteRenderer::SetSprite(SpritePtr sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    if (sprite_ && GetNode().Size() != sprite_->size) GetNode().SetSize(sprite_->size);
    MarkChanged();
}

void SpriteRenderer::Draw(DrawList& list) const {
    if (sprite_) list.Quad(sprite_.get(), GetNode().LocalRect(), {{0, 0}, {1, 1}}, GetColor());
}

void SpriteRenderer::Configure(const Fields& fields) {
    Visual::Configure(fields);
    // An empty path keeps the present sprite, while a path that finds none leaves nothing to draw.
    if (const std::string path = fields.Get<std::string>("sprite"); !path.empty()) {
        SpritePtr sprite = FindSprite(path);
        if (!sprite) log::Warning("There is no sprite {}", path);
        SetSprite(std::move(sprite));
    }
}

void SpriteRenderer::CopyState(const Component& source) {
    Visual::CopyState(source);
    // Assigned directly rather than through SetSprite, so this leaves the node's size alone.
    sprite_ = static_cast<const SpriteRenderer&>(source).sprite_;
}

}  // namespace engine
