#pragma once

#include <cstdint>
#include <span>

namespace PlanTable {

/// A straight stretch of a level curve: `value` at `first_level`, and `rise` more at each level after it.
struct Slope {
    int32_t first_level;
    int32_t value;
    int32_t rise;
};

/// The value at `level` of a curve whose slopes stand in ascending order of level.
constexpr int32_t ValueAt(std::span<const Slope> curve, int32_t level) {
    Slope current = curve.front();
    for (const Slope& slope : curve) {
        if (slope.first_level <= level) current = slope;
    }
    return current.value + current.rise * (level - current.first_level);
}

}  // namespace PlanTable
