#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

/// A point or a size in design units. Y grows upward.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    /// Axis by axis.
    constexpr Vec2 operator*(Vec2 other) const { return {x * other.x, y * other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr bool operator==(const Vec2&) const = default;

    /// Axis 0 is x, axis 1 is y.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }

    float Length() const { return std::sqrt(x * x + y * y); }
    /// The same direction at length 1; zero stays zero.
    Vec2 Normalized() const { return Length() > 0 ? *this / Length() : Vec2{}; }
};

/// A point of the world: the screen's x and y, and z away from the viewer.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    /// At depth 0.
    constexpr explicit Vec3(Vec2 point) : x(point.x), y(point.y) {}

    constexpr Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr bool operator==(const Vec3&) const = default;

    /// Where it lies on the screen.
    constexpr Vec2 XY() const { return {x, y}; }
};

/// A whole-numbered point, such as a cell of a grid.
struct Vec3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr bool operator==(const Vec3Int&) const = default;
};

/// A turn in space. The screen's nodes turn about z alone, which `AboutZ` and `EulerZ` give and read.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    /// `degrees` counter-clockwise about z.
    static Quaternion AboutZ(float degrees) {
        const float half = degrees * std::numbers::pi_v<float> / 360;
        return {0, 0, std::sin(half), std::cos(half)};
    }
    /// The turn about z in degrees, from 0 up to 360; 0 for the all-zero quaternion, which turns nothing.
    float EulerZ() const {
        const float degrees = 2 * std::atan2(z, w) * 180 / std::numbers::pi_v<float>;
        return degrees < 0 ? degrees + 360 : degrees >= 360 ? degrees - 360 : degrees;
    }

    constexpr bool operator==(const Quaternion&) const = default;
};

/// Every screen is laid out in this size, and scaled to the window.
constexpr Vec2 kDesignSize{1280, 720};
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

inline float Distance(Vec2 a, Vec2 b) {
    return (b - a).Length();
}

/// Not clamped: a `share` outside 0 to 1 overshoots.
template <typename Value>
constexpr Value Lerp(Value from, Value to, float share) {
    return from * (1 - share) + to * share;
}

/// An upright rectangle from its lower left to its upper right corner.
struct Rect {
    Vec2 min;
    Vec2 max;

    constexpr Vec2 Size() const { return max - min; }
    constexpr float Width() const { return max.x - min.x; }
    constexpr float Height() const { return max.y - min.y; }
    constexpr Vec2 Center() const { return (min + max) / 2; }
    constexpr bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    constexpr bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    /// Empty when the two do not overlap.
    constexpr Rect Intersection(const Rect& other) const {
        return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
                {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// A mapping from one node's space to another's, given by where it takes the two axes and the origin.
struct Affine {
    Vec2 x_axis{1, 0};
    Vec2 y_axis{0, 1};
    Vec2 origin;

    /// Scales, then turns counter-clockwise, then moves.
    static Affine From(Vec2 position, float degrees, Vec2 scale) {
        if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
        const float sine = std::sin(degrees * kRadiansPerDegree);
        const float cosine = std::cos(degrees * kRadiansPerDegree);
        return {Vec2{cosine, sine} * scale.x, Vec2{-sine, cosine} * scale.y, position};
    }

    constexpr Vec2 ApplyToVector(Vec2 vector) const { return x_axis * vector.x + y_axis * vector.y; }
    constexpr Vec2 Apply(Vec2 point) const { return ApplyToVector(point) + origin; }

    /// The smallest upright rectangle around the mapped one.
    Rect Bounds(const Rect& rect) const {
        const Vec2 center = Apply(rect.Center());
        const Vec2 across = x_axis * (rect.Width() / 2);
        const Vec2 up = y_axis * (rect.Height() / 2);
        const Vec2 reach{std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)};
        return {center - reach, center + reach};
    }

    /// `inner` first, then this.
    constexpr Affine operator*(const Affine& inner) const {
        return {ApplyToVector(inner.x_axis), ApplyToVector(inner.y_axis), Apply(inner.origin)};
    }

    /// A mapping that was scaled to nothing has no inverse, and gives one that takes everything to zero.
    constexpr Affine Inverse() const {
        const float determinant = x_axis.x * y_axis.y - y_axis.x * x_axis.y;
        if (determinant == 0) return {{}, {}, {}};
        Affine inverse{Vec2{y_axis.y, -x_axis.y} / determinant, Vec2{-y_axis.x, x_axis.x} / determinant, {}};
        inverse.origin = -inverse.ApplyToVector(origin);
        return inverse;
    }
};

}  // namespace engine
