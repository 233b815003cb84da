#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Multiplies the alpha of everything that its node and all below it show, to fade a whole panel at once.
/// `<GroupAlpha alpha="0.5"/>`.
class GroupAlpha final : public Component {
public:
    float Alpha() const { return alpha_; }
    /// Clamped to 0 to 1. At 0 nothing below is drawn at all.
    void SetAlpha(float alpha);
    bool ShapesDrawingBelow() const override { return true; }

protected:
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;

private:
    float alpha_ = 1;
};

}  // namespace engine
