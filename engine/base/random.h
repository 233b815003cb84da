#pragma once

#include <cstdint>

/// The one generator behind all chance in the game. Main thread only, but for Entropy.
namespace engine::random {

/// Makes the draws that follow repeatable. Without a call they differ from run to run.
void Seed(uint64_t seed);

/// A whole number from 0 up to, but without, `bound`; 0 when `bound` is 0.
uint64_t Below(uint64_t bound);

/// A number from 0 to 1, both included.
double Unit();

/// 64 bits from the operating system, whatever the seed: for ids that must never repeat.
uint64_t Entropy();

}  // namespace engine::random
