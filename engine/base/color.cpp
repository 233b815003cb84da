/*
 * Turns colour text into channels: a known name is first swapped for its hex form, then names and
 * hex take the same path through ParseHex.
 */
#include "engine/base/color.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine {
namespace {

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"black", "#000000"},  {"blue", "#0000ff"}, {"clear", "#00000000"}, {"cyan", "#00ffff"},    {"gray", "#808080"},
    {"green", "#008000"},  {"grey", "#808080"}, {"lime", "#00ff00"},    {"magenta", "#ff00ff"}, {"orange", "#ffa500"},
    {"purple", "#800080"}, {"red", "#ff0000"},  {"white", "#ffffff"},   {"yellow", "#ffff00"},
};

std::optional<Color> ParseHex(std::string_view digits) {
    // Up to 4 digits mean one per channel, more mean two. Five digits fail the remainder test
    // below, and 2 or 10 fail the count.
    const size_t width = digits.size() > 4 ? 2 : 1;
    const size_t count = digits.size() / width;
    if (digits.size() % width != 0 || (count != 3 && count != 4)) return std::nullopt;

    std::array<uint8_t, 4> channels{0, 0, 0, 255};
    for (size_t i = 0; i < count; ++i) {
        const char* first = digits.data() + i * width;
        // Parsing must use up the full width, so "1g" is refused although its first digit is
        // valid.
        if (std::from_chars(first, first + width, channels[i], 16).ptr != first + width) return std::nullopt;
        // Repeats the digit: 8 becomes 0x88, or 136, and f becomes 255.
        if (width == 1) channels[i] *= 0x11;
    }
    return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    for (const auto& [name, hex] : kNamedColors) {
        // The loop may run on, since the replaced text starts with '#' and equals no later name.
        if (text == name) text = hex;
    }
    return text.starts_with('#') ? ParseHex(text.substr(1)) : std::nullopt;
}

}  // namespace engine
