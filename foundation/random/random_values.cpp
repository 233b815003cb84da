#include "foundation/random/random_values.h"

#include <cmath>
#include <cstdint>

#include "engine/base/random.h"

namespace UtilsExtend {

int RandomRange(int min, int max) {
    const int64_t span = int64_t{max} - min;
    const auto offset = static_cast<int64_t>(engine::random::Below(std::abs(span)));
    return static_cast<int>(span < 0 ? min - offset : min + offset);
}

float RandomRange(float min, float max) {
    return static_cast<float>(std::lerp(double{min}, double{max}, engine::random::Unit()));
}

std::string RandomName() {
    std::string name(firName[RandomRange(0, static_cast<int>(firName.size()))]);
    name += secondName[RandomRange(0, static_cast<int>(secondName.size()))];
    return name;
}

}  // namespace UtilsExtend
