#pragma once

#include <string>
#include <string_view>

namespace UtilsExtend {

/// `color` is a colour's name, or "#" and six or eight hexadecimal digits.
std::string ColorText(std::string_view tx, std::string_view color);

std::string FontSize(std::string_view tx, int size);

}  // namespace UtilsExtend
