#pragma once

#include <cstdint>
#include <memory>
#include <tuple>

#include "net/records/attribute.h"

namespace Data {

/// The effect of a pill.
struct Buff {
    int32_t Id = 0;                              ///< A PlanTable::Buff row.
    int64_t EndMills = 0;                        ///< By the device's clock.
    int32_t IncreaseMonsterCnt = 0;              ///< When not 0, the size of a wave in place of the stage's own.
    std::shared_ptr<Data::Attribute> Attribute;  ///< Added to the main fighter; may be null.
    int32_t BuffSecDmg = 0;                      ///< Added to the main fighter's damage each second.

    auto Fields() { return std::tie(Id, EndMills, IncreaseMonsterCnt, Attribute, BuffSecDmg); }
};

}  // namespace Data
