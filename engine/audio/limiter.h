#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

/// Keeps a mix within full scale: it turns down at once for a peak, and comes back up over about a quarter second.
class Limiter {
public:
    void Process(std::span<float> samples, float volume) {
        for (float& sample : samples) {
            sample *= volume;
            peak_ = std::max({std::abs(sample), peak_ * kRelease, kCeiling});
            sample *= kCeiling / peak_;
        }
    }

private:
    static constexpr float kCeiling = 0.95F;
    /// For each sample of a stereo stream.
    static constexpr float kRelease = 0.99996F;

    float peak_ = kCeiling;
};

}  // namespace engine
