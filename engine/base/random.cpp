/*
 * Draws all its numbers from one shared generator, seeded from the operating system on first use,
 * except Entropy, which asks the system each time.
 */
#include "engine/base/random.h"

#include <sodium/randombytes.h>

#include <random>

namespace engine::random {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(Entropy());
    return generator;
}

}  // namespace

void Seed(uint64_t seed) {
    Generator().seed(seed);
}

uint64_t Below(uint64_t bound) {
    return bound == 0 ? 0 : std::uniform_int_distribution<uint64_t>(0, bound - 1)(Generator());
}

double Unit() {
    // A double holds each whole number up to 2^53 exactly; the extra step in the draw lets 1
    // itself come up.
    constexpr uint64_t kSteps = uint64_t{1} << 53;
    return static_cast<double>(Below(kSteps + 1)) / static_cast<double>(kSteps);
}

uint64_t Entropy() {
    uint64_t bits = 0;
    randombytes_buf(&bits, sizeof bits);
    return bits;
}

}  // namespace engine::random
