/*
 * Generates growth series in whole numbers by keeping the exact fraction of the latest term beside
 * it, so that nothing is rounded however long the series runs.
 */
#include "tables/catalogue/growth_series.h"

namespace PlanTable {

std::vector<int64_t> GrowthSeries(std::initializer_list<int> start, std::initializer_list<GrowthBand> bands,
                                  int factor) {
    std::vector<int64_t> terms = {0};
    for (const int term : start) terms.push_back(int64_t{term} * factor);

    // The last term's fraction in base 100, least significant digit first. Each step adds one digit.
    std::vector<int> fraction;
    // Index 0 is already filled, so a band runs until term `last` exists. From 25 at 130 per cent:
    // 3250 hundredths give 32 and digit 50; next, 50 * 130 leaves digit 0 and carries 65, and 32 *
    // 130 + 65 = 4225 gives 42 and digit 25, exactly 42.25.
    for (const GrowthBand& band : bands) {
        while (std::ssize(terms) <= band.last) {
            int carry = 0;
            for (int& digit : fraction) {
                carry += digit * band.percent;
                digit = carry % 100;
                carry /= 100;
            }
            const int64_t hundredths = terms.back() * band.percent + carry;
            fraction.push_back(static_cast<int>(hundredths % 100));
            terms.push_back(hundredths / 100);
        }
    }
    return terms;
}

}  // namespace PlanTable
