/*
 * Turns battle numbers and states into glyph lists, a number becoming its sign and then one glyph
 * for each decimal digit.
 */
#include "core/battle/float_glyphs.h"

#include <string>

namespace battle {
namespace {

void AddDigits(std::vector<FloatGlyph>& glyphs, int32_t value, FloatGlyph::Kind kind) {
    for (const char c : std::to_string(value)) {
        // For -35 the minus yields -1 and is skipped, leaving 3 and 5; the sign comes from the
        // caller alone.
        if (const int digit = GetIndex(c); digit >= 0) glyphs.push_back({kind, digit});
    }
}

}  // namespace

int GetIndex(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

std::vector<FloatGlyph> CureGlyphs(int32_t cure) {
    std::vector<FloatGlyph> glyphs{{FloatGlyph::Kind::Plus}};
    AddDigits(glyphs, cure, FloatGlyph::Kind::HealDigit);
    return glyphs;
}

std::vector<FloatGlyph> DamageGlyphs(int32_t dmg, bool critical) {
    // Returned before a sign is added, so a miss is a single word glyph.
    if (dmg == 0) return {{FloatGlyph::Kind::Miss}};
    std::vector<FloatGlyph> glyphs{{FloatGlyph::Kind::Minus}};
    AddDigits(glyphs, dmg, critical ? FloatGlyph::Kind::CriticalDigit : FloatGlyph::Kind::DamageDigit);
    return glyphs;
}

std::vector<FloatGlyph> StateGlyphs(int32_t state) {
    if (state == 1) return {{FloatGlyph::Kind::Paralysis}};
    return {};
}

}  // namespace battle
