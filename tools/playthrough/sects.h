#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The three kinds of sect. The sects table says which is which: a sect's kind is the attack that its per-cent columns
// raise most, and the sect of a kind is the choosable sect that raises that attack the most.
namespace playthrough {

enum class SectKind { Outer, Inner, Spell };

struct SectChoice {
    SectKind kind;
    int32_t sect = 0;
    std::string name;
};

/// "outer", "inner" or "spell".
const char* KindName(SectKind kind);
/// The sect of each kind, in the order outer, inner, spell, from the sects that the creation page offers.
std::vector<SectChoice> SectsByKind();

}  // namespace playthrough
