#pragma once

#include <string_view>
#include <vector>

#include "engine/base/color.h"

namespace engine::text {

/// One character with the look that the tags around it give.
struct Styled {
    char32_t code = 0;
    /// A share of the text's own size: `<size=36>` in a text of 24 gives 1.5.
    float scale = 1;
    /// Replaces the text's colour when `tinted`.
    Color color;
    bool tinted = false;
    bool bold = false;
};

/// Decodes UTF-8, each byte that is not part of a character becoming U+FFFD. A rich text obeys `<color=…>`,
/// `<size=…>` and `<b>` with their closing tags, sizes being in design units; any other `<…>` is shown as it is.
std::vector<Styled> Parse(std::string_view text, bool rich, float font_size);

}  // namespace engine::text
