#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// Channels from 0 to 1, not premultiplied. White by default.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0F, g / 255.0F, b / 255.0F, a / 255.0F};
    }

    /// Reads "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a common name such as "red"; none for anything else.
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    /// Tints one colour with the other.
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
