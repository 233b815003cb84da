#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/text/rich_text.h"

namespace engine::text {

class Typeface;

/// A character in its place: `pen` is where its baseline starts, from the block's top left, with y growing down.
struct Placed {
    const Styled* styled = nullptr;
    Vec2 pen;
    /// The font size it is drawn at, in design units.
    float size = 0;
};

struct Layout {
    std::vector<Placed> glyphs;
    /// The width of the longest line and the height of all lines.
    Vec2 size;
    int lines = 0;
};

struct LayoutRules {
    float font_size = 24;
    /// Lines break before they grow wider than this.
    float wrap_width = std::numeric_limits<float>::infinity();
    /// A share of the font size between the lines.
    float line_spacing = 1;
    /// Where lines sit across `box_width`: 0 left, 0.5 centred, 1 right.
    float align = 0;
    float box_width = 0;
};

/// Whether a line may break between two characters: between any two Chinese characters, after a space, and between
/// Chinese and Latin text, but never before closing punctuation such as "，" or "》", nor after opening punctuation.
bool MayBreakBetween(char32_t before, char32_t after);

/// Lays the characters out in lines. A word too long for a line of its own is broken where it must be.
Layout LayOut(std::span<const Styled> text, Typeface& typeface, const LayoutRules& rules);

}  // namespace engine::text
