#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/random/random_values.h"

/// Draws values in proportion to their weights. Weights are not negative, and an entry of weight 0 is never drawn.
template <typename T>
class WeightUtil {
public:
    struct Val {
        T val;
        int32_t weight = 0;
    };

    /// Adds an entry, also when the value is there already.
    void SetVal(T t, int w) {
        valList.push_back({std::move(t), w});
        totalWeight += w;
        sorted = false;
    }

    /// Lightest first; equal weights keep their order. The draws call it when needed.
    void Sort() {
        std::stable_sort(valList.begin(), valList.end(),
                         [](const Val& a, const Val& b) { return a.weight < b.weight; });
        sorted = true;
    }

    /// The default of T when there is no weight to draw from.
    T GetOne() {
        const auto drawn = Draw();
        return drawn == valList.end() ? T{} : drawn->val;
    }

    /// As GetOne, and takes the drawn entry out.
    T Pop() {
        const auto drawn = Draw();
        if (drawn == valList.end()) return T{};
        T value = std::move(drawn->val);
        totalWeight -= drawn->weight;
        valList.erase(drawn);
        return value;
    }

    /// Entries of weight 0 count although Pop never takes them, so a loop on this alone may not end.
    bool CanPop() const { return !valList.empty(); }

    std::vector<Val> valList;
    int32_t totalWeight = 0;
    bool sorted = false;

private:
    auto Draw() {
        if (totalWeight == 0) return valList.end();
        if (!sorted) Sort();
        int32_t left = UtilsExtend::RandomRange(0, totalWeight);
        auto entry = valList.begin();
        while (entry != valList.end() && (left -= entry->weight) >= 0) ++entry;
        return entry;
    }
};
