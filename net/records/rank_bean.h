#pragma once

#include <cstdint>
#include <tuple>

#include "net/serializer/text.h"

namespace Data {

/// One row of a ranking.
struct RankBean {
    int64_t RoleId = 0;
    Serializer::Text Name;
    Serializer::Text HeadImg;
    int64_t Val = 0;  ///< The value that is ranked.
    int64_t Time = 0;

    auto Fields() { return std::tie(RoleId, Name, HeadImg, Val, Time); }
};

}  // namespace Data
