#pragma once

#include "engine/assets/sprite.h"
#include "engine/render/visual.h"

namespace engine {

/// A sprite, or a plain colour when it has none. In a template:
/// `<Image sprite="etc_p/red" type="sliced" fill="0.5" fill-method="horizontal" preserve-aspect="false"/>`.
class Image : public Visual {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial };

    const SpritePtr& GetSprite() const { return sprite_; }
    /// Null shows the colour alone.
    void SetSprite(SpritePtr sprite);
    /// Looks the path up with FindSprite; an unknown one logs a warning and leaves no sprite.
    void SetSprite(std::string_view path);

    Type GetType() const { return type_; }
    void SetType(Type type);
    /// From 0 to 1: how much of a Filled image shows, from its left, bottom or twelve o'clock clockwise.
    float FillAmount() const { return fill_amount_; }
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return fill_method_; }
    void SetFillMethod(FillMethod method);
    /// Keeps the sprite's proportions inside the rectangle.
    bool PreserveAspect() const { return preserve_aspect_; }
    void SetPreserveAspect(bool on);
    /// Gives the node the sprite's native size.
    void SetNativeSize();

    void Draw(DrawList& list) const override;

protected:
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;

private:
    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fill_method_ = FillMethod::Horizontal;
    float fill_amount_ = 1;
    bool preserve_aspect_ = false;
};

}  // namespace engine
