#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/geometry.h"

namespace engine {

/// A rectangle of whole pixels on the output, y down, laid out as SDL_Rect.
struct PixelClip {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    friend bool operator==(const PixelClip&, const PixelClip&) = default;
};

/// The whole pixels that `rect`, in pixels, touches.
inline PixelClip PixelsOf(const Rect& rect) {
    const int left = static_cast<int>(std::floor(rect.min.x));
    const int top = static_cast<int>(std::floor(rect.min.y));
    const int right = static_cast<int>(std::ceil(rect.max.x));
    const int bottom = static_cast<int>(std::ceil(rect.max.y));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

inline PixelClip Intersect(const PixelClip& a, const PixelClip& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w);
    const int bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

inline PixelClip Union(const PixelClip& a, const PixelClip& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

inline int64_t Area(const PixelClip& rect) {
    return static_cast<int64_t>(rect.w) * rect.h;
}

/// Whether `bounds`, in pixels, reach into `clip`.
inline bool Overlaps(const Rect& bounds, const PixelClip& clip) {
    return bounds.max.x > static_cast<float>(clip.x) && bounds.min.x < static_cast<float>(clip.x + clip.w) &&
           bounds.max.y > static_cast<float>(clip.y) && bounds.min.y < static_cast<float>(clip.y + clip.h);
}

/// Bounds that hold nothing yet: the first point Grow takes is all of them.
inline constexpr Rect kNoBounds{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};

inline void Grow(Rect& bounds, Vec2 point) {
    bounds.min = {std::min(bounds.min.x, point.x), std::min(bounds.min.y, point.y)};
    bounds.max = {std::max(bounds.max.x, point.x), std::max(bounds.max.y, point.y)};
}

/// The pixels that a piece within `bounds` may change: a pixel beyond, for the filtering of a picture's edge.
inline PixelClip Reach(const Rect& bounds) {
    return PixelsOf({bounds.min - Vec2{1, 1}, bounds.max + Vec2{1, 1}});
}

}  // namespace engine
