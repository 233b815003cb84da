#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace PlanTable {

/// A stretch of a series in which every term is `percent` per cent of the one before, up to term `last`.
struct GrowthBand {
    int last;
    int percent;
};

/// The whole parts of `factor` times the terms of a series that begins with `start` and then grows band by band.
/// Term n, counted from 1, stands at index n; index 0 holds 0. Fractions are carried from term to term without any
/// rounding, which floating point cannot do over hundreds of steps.
std::vector<int64_t> GrowthSeries(std::initializer_list<int> start, std::initializer_list<GrowthBand> bands,
                                  int factor = 1);

}  // namespace PlanTable
