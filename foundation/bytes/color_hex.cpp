#include "foundation/bytes/color_hex.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace UtilsExtend {
namespace {

constexpr float kChannelMax = 255;
constexpr size_t kOpaqueDigits = 6;
constexpr size_t kDigits = 8;

int ChannelByte(float channel) {
    // The default rounding of the floating-point unit is to the nearest, halves to even.
    return static_cast<int>(std::clamp(std::nearbyint(channel * kChannelMax), 0.0F, kChannelMax));
}

}  // namespace

std::string ColorToHex(engine::Color color) {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b),
                       ChannelByte(color.a));
}

engine::Color HexToColor(std::string_view hex) {
    std::string digits(hex.substr(0, kDigits));
    if (digits.size() == kOpaqueDigits) digits += "FF";
    if (digits.size() != kDigits) throw std::invalid_argument("A colour takes six or eight hexadecimal digits");
    std::array<float, 4> channels{};
    for (size_t i = 0; i < channels.size(); ++i) {
        const char* const first = digits.data() + 2 * i;
        unsigned value = 0;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        if (error != std::errc() || end != first + 2) throw std::invalid_argument("A colour takes hexadecimal digits");
        channels[i] = static_cast<float>(value) / kChannelMax;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace UtilsExtend
