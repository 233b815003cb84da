#include "foundation/text/rich_text.h"

#include <fmt/core.h>

namespace UtilsExtend {

std::string ColorText(std::string_view tx, std::string_view color) {
    return fmt::format("<color={}>{}</color>", color, tx);
}

std::string FontSize(std::string_view tx, int size) {
    return fmt::format("<size={}>{}</size>", size, tx);
}

}  // namespace UtilsExtend
