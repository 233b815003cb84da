#pragma once

#include <cstdint>
#include <vector>

// What a rising battle number is made of: sprites for a sign, digits and words, chosen apart from their drawing.
namespace battle {

struct FloatGlyph {
    enum class Kind { Plus, Minus, HealDigit, CriticalDigit, DamageDigit, Miss, Paralysis };

    Kind kind = Kind::Plus;
    /// 0 to 9 for a digit.
    int digit = 0;

    bool operator==(const FloatGlyph&) const = default;
};

/// The digit's value for '0' to '9', -1 for any other character.
int GetIndex(char c);

/// A plus sign and the digits of `cure`, without a minus sign.
std::vector<FloatGlyph> CureGlyphs(int32_t cure);
/// A minus sign and the digits of `dmg` in critical or plain colours; the miss word for 0.
std::vector<FloatGlyph> DamageGlyphs(int32_t dmg, bool critical);
/// The paralysis word for state 1; nothing for any other state.
std::vector<FloatGlyph> StateGlyphs(int32_t state);

/// How long each kind rises, 100 units, and whether at an even pace.
struct FloatRise {
    float seconds = 0;
    bool linear = false;
};
constexpr float kFloatRiseUnits = 100;
constexpr FloatRise kCureRise{1.5F, true};
constexpr FloatRise kDamageRise{1.5F, false};
constexpr FloatRise kStateRise{2, false};

}  // namespace battle
