/*
 * Turns UTF-8 text with optional tags into a flat list of characters, each carrying its own style.
 * Parse() walks the bytes and offers each '<' to Tag(), which either changes the running state and
 * is skipped over, or refuses, and then the '<' is kept as an ordinary character. A tag left open
 * applies to the end of the text.
 */
#include "engine/text/rich_text.h"

#include <utf8proc.h>

#include <charconv>
#include <string>

#include "engine/text/typeface.h"

namespace engine::text {
namespace {

// Colours and sizes are stacks whose top entry applies; bold is a count, so nested tags need as
// many closings. The three are independent, so tags of different kinds may overlap.
struct State {
    std::vector<Color> colors;
    std::vector<float> scales;
    int bold = 0;
};

/// Applies the tag that starts at `text[0]`, which is '<'. The length of the tag, or 0 when it is none of ours.
size_t Tag(std::string_view text, float font_size, State& state) {
    // Every refusal below returns before the state is touched, so a tag shown as text has no
    // effect on style.
    const size_t end = text.find('>');
    if (end == std::string_view::npos) return 0;
    std::string_view inside = text.substr(1, end - 1);
    const auto value_of = [&](std::string_view name) -> std::optional<std::string_view> {
        if (!inside.starts_with(name) || inside.size() <= name.size() || inside[name.size()] != '=')
            return std::nullopt;
        std::string_view value = inside.substr(name.size() + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return value;
    };
    if (inside == "b") {
        ++state.bold;
    } else if (inside == "/b") {
        if (state.bold == 0) return 0;
        --state.bold;
    } else if (inside == "/color") {
        if (state.colors.empty()) return 0;
        state.colors.pop_back();
    } else if (inside == "/size") {
        if (state.scales.empty()) return 0;
        state.scales.pop_back();
    } else if (const auto color = value_of("color")) {
        const std::optional<Color> parsed = Color::Parse(*color);
        if (!parsed) return 0;
        state.colors.push_back(*parsed);
    } else if (const auto size = value_of("size")) {
        float value = 0;
        const auto result = std::from_chars(size->data(), size->data() + size->size(), value);
        // The whole value must be a number above zero: "12px" is refused, and the negated
        // comparison refuses NaN too.
        if (result.ec != std::errc() || result.ptr != size->data() + size->size() || !(value > 0)) return 0;
        // Kept as a ratio to the base size: 36 at a font size of 24 is 1.5. An inner size replaces
        // the outer one rather than multiplying it.
        state.scales.push_back(font_size > 0 ? value / font_size : 1);
    } else {
        return 0;
    }
    return end + 1;
}

}  // namespace

std::vector<Styled> Parse(std::string_view text, bool rich, float font_size) {
    std::vector<Styled> out;
    // Enough for any text, as each character takes at least one byte.
    out.reserve(text.size());
    State state;
    size_t at = 0;
    while (at < text.size()) {
        if (rich && text[at] == '<') {
            if (const size_t length = Tag(text.substr(at), font_size, state)) {
                at += length;
                continue;
            }
        }
        utf8proc_int32_t code = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                                                         static_cast<utf8proc_ssize_t>(text.size() - at), &code);
        Styled& styled = out.emplace_back();
        if (length <= 0) {
            styled.code = kReplacement;
            // Moves on by a single byte, so decoding picks up at the next valid character; a
            // three-byte character cut to two bytes gives two replacements.
            at += 1;
        } else {
            styled.code = static_cast<char32_t>(code);
            at += static_cast<size_t>(length);
        }
        styled.scale = state.scales.empty() ? 1 : state.scales.back();
        styled.tinted = !state.colors.empty();
        if (styled.tinted) styled.color = state.colors.back();
        styled.bold = state.bold > 0;
    }
    return out;
}

}  // namespace engine::text
