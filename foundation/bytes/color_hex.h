#pragma once

#include <string>
#include <string_view>

#include "engine/base/color.h"

// Colours as the screens' colour tables write them: "RRGGBBAA" in hexadecimal, without "#".
namespace UtilsExtend {

/// Eight upper-case digits, red, green, blue and alpha; each channel times 255, rounded half to even and kept within
/// a byte.
std::string ColorToHex(engine::Color color);

/// Six digits are an opaque colour; of a longer text the first eight count. Either case. Throws
/// std::invalid_argument for anything else.
engine::Color HexToColor(std::string_view hex);

}  // namespace UtilsExtend
