#include "foundation/text/counting_text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/text.h"
#include "foundation/text/number_text.h"

namespace UtilsExtend {
namespace {

std::string WithoutGroups(std::string text) {
    std::erase(text, ',');
    return text;
}

template <typename Number>
void CountTo(engine::Text& text, Number endVal, float duration) {
    const auto start = ParseNumber<Number>(WithoutGroups(text.GetText()));
    if (start == endVal) return;
    const engine::Handle<engine::Text> target(text);
    engine::tween::Progress(text, duration, [target, start, endVal](float share) {
        const Number value = share >= 1 ? endVal : static_cast<Number>(start + (endVal - start) * share);
        target->SetText(DecimalText(value));
    });
}

}  // namespace

engine::Tween NumTo(engine::Text& text, int64_t endVal, float duration) {
    const int64_t start = TryParseNumber<int64_t>(WithoutGroups(text.GetText())).value_or(0);
    const engine::Handle<engine::Text> target(text);
    return engine::tween::Progress(text, duration, [target, start, endVal](float share) {
        const double span = static_cast<double>(endVal) - static_cast<double>(start);
        const int64_t value = share >= 1 ? endVal : start + std::llround(span * share);
        target->SetText(NumSplit(value));
    });
}

void NumTo(engine::Text& text, float endVal, float duration) {
    CountTo(text, endVal, duration);
}

void NumTo(engine::Text& text, double endVal, float duration) {
    CountTo(text, endVal, duration);
}

}  // namespace UtilsExtend
