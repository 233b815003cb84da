#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace engine {

class DrawList;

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
    /// Whether a point on the screen, in design units, falls on what it shows: by default, on its node's rectangle.
    virtual bool Hit(Vec2 screen_point) const;

    /// Adds its quads in the node's own space; the list maps them to the screen.
    virtual void Draw(DrawList& list) const = 0;

protected:
    /// Reads "color" and "raycast". A subclass that overrides Configure calls this.
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;
    /// What it shows has changed: the next frame asks for its quads anew.
    void MarkChanged();

private:
    Color color_;
    bool raycast_target_ = true;
};

}  // namespace engine
