#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

namespace engine {

/// A component that shows something within its node's rectangle. The renderer walks the shown nodes in tree order,
/// parents first, and asks each visual for its quads; one that has not changed hands back what it gave last time.
class Visual : public Component {
public:
    Visual* AsVisual() final { return this; }

    /// Multiplies whatever the visual shows. White by default.
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }

    /// Whether a pointer that falls on it stops here. On by default.
    bool RaycastTarget() const { return raycast_target_; }
    void SetRaycastTarget(bool on) { raycast_target_ = on; }
    /// Whether a point on the screen, in design units, falls on what it shows: by default, on its node's rectangle
    /// where no RectMask above it cuts it off.
    virtual bool Hit(Vec2 screen_point) const;

    /// Adds its quads in the node's own space; the list maps them to the screen. Called again only after MarkChanged,
    /// or, for a visual that depends on the density, when the node's scale or the window's size changes it.
    virtual void Draw(DrawList& list) const = 0;
    /// Whether what it draws depends on the pixels per unit, as rastered text does.
    virtual bool DependsOnDensity() const { return false; }

protected:
    /// Reads "color" and "raycast". A subclass that overrides Configure calls this.
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;
    /// Its quads are laid out in its rectangle, so a new size lays them out again.
    void OnRectChanged() override { MarkChanged(); }
    /// What it shows has changed: the next frame asks for its quads anew.
    void MarkChanged();

private:
    friend class FrameWalk;

    Color color_;
    bool raycast_target_ = true;
    mutable DrawCache cache_;
};

}  // namespace engine
