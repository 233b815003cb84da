#pragma once

#include <algorithm>

#include "engine/base/geometry.h"

namespace engine {

/// Where the design screen lies in the output: scaled to fit, centred, with bars of the background beside it.
struct Viewport {
    int width = 0;
    int height = 0;
    /// Pixels per design unit.
    float scale = 1;
    /// The design screen's upper left corner, in pixels.
    Vec2 offset;

    /// From design units, y up, to pixels, y down; and back.
    Vec2 ToPixels(Vec2 point) const {
        return {offset.x + point.x * scale, offset.y + (kDesignSize.y - point.y) * scale};
    }
    Vec2 ToDesign(Vec2 pixel) const {
        return {(pixel.x - offset.x) / scale, kDesignSize.y - (pixel.y - offset.y) / scale};
    }
    static Viewport Fit(int width, int height) {
        Viewport view;
        view.width = width;
        view.height = height;
        view.scale = std::max(
            1e-3F, std::min(static_cast<float>(width) / kDesignSize.x, static_cast<float>(height) / kDesignSize.y));
        view.offset = (Vec2{static_cast<float>(width), static_cast<float>(height)} - kDesignSize * view.scale) / 2;
        return view;
    }
};

}  // namespace engine
