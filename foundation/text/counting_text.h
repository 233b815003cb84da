#pragma once

#include <cstdint>

#include "engine/tween/tween.h"

namespace engine {
class Text;
}

// Number texts that count from what they show to a new value. The start is the text as it stands, "," removed.
namespace UtilsExtend {

/// Counts in grouped whole numbers; a text that is no number counts from 0.
engine::Tween NumTo(engine::Text& text, int64_t endVal, float duration);

/// Without grouping. Throws std::invalid_argument, before anything moves, when the text is no number; does nothing
/// when it already shows `endVal`.
void NumTo(engine::Text& text, float endVal, float duration);
void NumTo(engine::Text& text, double endVal, float duration);

}  // namespace UtilsExtend
