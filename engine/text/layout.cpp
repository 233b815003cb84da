/*
 * Breaks styled characters into lines and gives each drawn one a pen position. LayOut() first
 * measures every character, then cuts the text into index ranges, then measures those ranges, and
 * only then places glyphs, because alignment may need the width of the longest line. The character
 * classes at the top decide where a line may break. Widths come from the typeface as shares of the
 * font size and are scaled by each character's own size.
 */
#include "engine/text/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/typeface.h"

namespace engine::text {
namespace {

/// A line may run past its width by this much before it breaks, for the rounding of sums.
constexpr float kSlack = 0.01F;
/// A tab is blank, as wide as this many spaces; the font has no glyph for it.
constexpr float kTabSpaces = 2;

bool IsSpace(char32_t code) {
    return code == U' ' || code == U'\t' || code == U'\u3000';
}

// Wider than its name: kana, Hangul syllables, full-width forms and some shared punctuation, such
// as curly quotes and dashes, count too.
bool IsChinese(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF) ||
           (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFE30 && code <= 0xFE4F) ||
           (code >= 0xFF00 && code <= 0xFFEF) || (code >= 0x20000 && code <= 0x3FFFF) || code == U'…' || code == U'—' ||
           code == U'“' || code == U'”' || code == U'‘' || code == U'’' || code == U'·';
}

bool IsClosing(char32_t code) {
    static constexpr std::u32string_view kClosing = U"，。！？、；：）》」』】〉〕］｝”’…—·％,.!?;:)]}%～";
    return kClosing.find(code) != std::u32string_view::npos;
}

bool IsOpening(char32_t code) {
    static constexpr std::u32string_view kOpening = U"（《「『【〈〔［｛“‘([{";
    return kOpening.find(code) != std::u32string_view::npos;
}

}  // namespace

bool MayBreakBetween(char32_t before, char32_t after) {
    // These bans come first and win over the permissions below. No break before a space keeps a
    // run of spaces together at the end of the line it follows.
    if (IsClosing(after) || IsOpening(before) || IsSpace(after)) return false;
    return IsSpace(before) || IsChinese(before) || IsChinese(after);
}

Layout LayOut(std::span<const Styled> text, Typeface& typeface, const LayoutRules& rules) {
    const int count = static_cast<int>(text.size());
    std::vector<float> advances(text.size());
    for (int i = 0; i < count; ++i) {
        const Styled& styled = text[i];
        const bool control = styled.code == U'\n' || styled.code == U'\r';
        const float advance = styled.code == U'\t' ? typeface.Advance(U' ', styled.bold) * kTabSpaces
                                                   : typeface.Advance(styled.code, styled.bold);
        advances[i] = control ? 0 : advance * rules.font_size * styled.scale;
    }

    // Greedy breaking: each line takes what fits, up to its last place to break.
    std::vector<std::pair<int, int>> lines;
    // The line being filled runs from `start` to before `i` and is `x` wide; `last_break` is the
    // index that could begin the next line, or -1.
    int start = 0;
    int last_break = -1;
    float x = 0;
    for (int i = 0; i < count; ++i) {
        const char32_t code = text[i].code;
        if (code == U'\n') {
            lines.emplace_back(start, i);
            start = i + 1;
            x = 0;
            last_break = -1;
            continue;
        }
        if (i > start && MayBreakBetween(text[i - 1].code, code)) last_break = i;
        // Spaces never force a break; they may hang past the edge, and the width measured later
        // leaves them out. At width 50 with advances of 10, "aaa bbb" overflows at its second "b"
        // and is cut at index 4, after the space.
        if (i > start && !IsSpace(code) && x + advances[i] > rules.wrap_width + kSlack) {
            int cut = last_break > start ? last_break : i;
            // Closing punctuation takes the character before it along rather than begin a line.
            if (cut == i && IsClosing(code) && i - 1 > start) cut = i - 1;
            lines.emplace_back(start, cut);
            start = cut;
            x = 0;
            last_break = -1;
            // The characters between the cut and `i` already belong to the new line, so their
            // width and places to break are worked out again.
            for (int j = start; j < i; ++j) {
                x += advances[j];
                if (j > start && MayBreakBetween(text[j - 1].code, text[j].code)) last_break = j;
            }
            if (i > start && MayBreakBetween(text[i - 1].code, code)) last_break = i;
        }
        x += advances[i];
    }
    // Added even when empty, so empty text has one line and a final newline opens another.
    lines.emplace_back(start, count);

    Layout layout;
    layout.glyphs.reserve(text.size());
    layout.lines = static_cast<int>(lines.size());
    std::vector<float> widths;
    widths.reserve(lines.size());
    for (const auto& [first, end] : lines) {
        int last = end;
        while (last > first && IsSpace(text[last - 1].code)) --last;
        float width = 0;
        for (int i = first; i < last; ++i) width += advances[i];
        widths.push_back(width);
        layout.size.x = std::max(layout.size.x, width);
    }

    const float box = rules.box_width > 0 ? rules.box_width : layout.size.x;
    float top = 0;
    for (size_t line = 0; line < lines.size(); ++line) {
        const auto [first, end] = lines[line];
        // An empty line has no character to take its height from and uses the plain font size.
        float largest = first == end ? rules.font_size : 0;
        for (int i = first; i < end; ++i) largest = std::max(largest, rules.font_size * text[i].scale);
        const float baseline = top + largest * typeface.Ascent();
        // In a box 100 wide, a line of 60 starts at 0, 20 or 40 for an align of 0, 0.5 or 1.
        float pen = (box - widths[line]) * rules.align;
        for (int i = first; i < end; ++i) {
            if (text[i].code != U'\n' && text[i].code != U'\r' && text[i].code != U'\t') {
                // Points into `text`, which must therefore outlive the layout.
                layout.glyphs.push_back({&text[i], {pen, baseline}, rules.font_size * text[i].scale});
            }
            pen += advances[i];
        }
        const float height = largest * typeface.LineSkip();
        top += line + 1 < lines.size() ? height * rules.line_spacing : height;
    }
    layout.size.y = top;
    return layout;
}

}  // namespace engine::text
