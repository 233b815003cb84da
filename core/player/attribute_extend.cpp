/*
 * Treats the fields of an attribute set as an array, so that whole sets and table cells can be
 * added field by field, and works out a battle score and a rate-adjusted interval. Table texts go
 * through Cell to an id and a value, then through Field to the slot. Sums and products saturate,
 * so extreme values do not wrap.
 */
#include "core/player/attribute_extend.h"

#include <array>
#include <cmath>

#include "core/config/cell.h"
#include "foundation/saturating.h"

namespace Extend {
namespace {

/// The ids that table cells give the fields; the two speed values have none.
constexpr int32_t kLastAttributeId = 30;
// Must match what Fields() yields: more fields would not compile, and fewer would leave null
// pointers that Add dereferences.
constexpr size_t kFieldCount = 32;

std::array<int64_t*, kFieldCount> AllFields(Data::Attribute& attribute) {
    return std::apply([](auto&... field) { return std::array<int64_t*, kFieldCount>{&field...}; }, attribute.Fields());
}

}  // namespace

int64_t* Field(Data::Attribute& attribute, int32_t id) {
    if (id < 1 || id > kLastAttributeId) return nullptr;
    // Ids count from 1: id 1 is element 0 and id 30 element 29, which leaves the last two elements
    // out of reach.
    return AllFields(attribute)[id - 1];
}

Data::Attribute& Add(Data::Attribute& attribute, const Data::Attribute* plus) {
    if (!plus) return attribute;
    auto to = AllFields(attribute);
    // The cast only serves AllFields; `plus` is just read. It may be `attribute` itself, which is
    // then doubled.
    auto from = AllFields(const_cast<Data::Attribute&>(*plus));
    for (size_t field = 0; field < kFieldCount; ++field) *to[field] = SaturatingAdd(*to[field], *from[field]);
    return attribute;
}

Data::Attribute& Add(Data::Attribute& attribute, int32_t id, int64_t val) {
    if (int64_t* field = Field(attribute, id)) *field = SaturatingAdd(*field, val);
    return attribute;
}

Data::Attribute& Add(Data::Attribute& attribute, std::span<const std::string> attributeString) {
    for (const std::string& text : attributeString) {
        const PlanTable::Cell cell(text);
        // "3#100" adds 100 to field 3; "3" or "3#1#2" is passed over, as is an unknown id.
        if (cell.size() == 2) Add(attribute, cell.Int(0), cell.Int(1));
    }
    return attribute;
}

Data::Attribute& Add(Data::Attribute& attribute, const std::vector<std::string>* attributeString, float rateVal) {
    if (!attributeString) return attribute;
    for (const std::string& text : *attributeString) {
        const PlanTable::Cell cell(text);
        // The product is taken in single precision, as the design sheets were worked out.
        if (cell.size() == 2) {
            // "3#150" at rate 1.5 adds 225.
            Add(attribute, cell.Int(0), SaturatingCast<int32_t>(static_cast<float>(cell.Int(1)) * rateVal));
        }
    }
    return attribute;
}

int64_t BattleCnt(const Data::Attribute* attribute) {
    if (!attribute) return 0;
    const Data::Attribute& a = *attribute;
    const auto add = [](std::initializer_list<int64_t> terms) {
        int64_t sum = 0;
        for (const int64_t term : terms) sum = SaturatingAdd(sum, term);
        return sum;
    };
    const auto times = [](int64_t value, int64_t weight) { return SaturatingMultiply(value, weight); };
    constexpr int64_t kSpeedBase = 3000;
    // AtkSpeedVal counts against 3000: a value of 2000 earns (3000 - 2000) * 10 = 10000, and one
    // above 3000 lowers the score. A set of zeros thus scores 30000, whereas null scores 0.
    return add({
        times(add({a.DmgSuckRate, a.HpPercentSec, a.DmgTotalDown, a.DmgTotalUp}), 50),
        times(add({a.HpRecover, a.MpRecover, SaturatingSubtract(kSpeedBase, a.AtkSpeedVal)}), 10),
        a.Hp,
        a.Mp,
        times(add({a.Def, a.NDef, a.MDef}), 3),
        times(a.Dodge, 20),
        times(a.CriticalRate, 30),
        times(add({a.Atk, a.NeiGong, a.Magic, a.CriticalDmg}), 5),
    });
}

int64_t SpeedByRate(int64_t base, int64_t rate) {
    // The formula holds down to -99; at -100 it would divide by zero and below give a negative interval, so those
    // rates count as the slowest one it defines.
    constexpr int64_t kLowestRate = -99;
    constexpr int64_t kPerCent = 100;
    const int64_t divisor = SaturatingAdd(kPerCent, std::max(rate, kLowestRate));
    // Multiplied before dividing to lose less to rounding: base 3000 gives 300000 / 150 = 2000 at
    // rate 50, 6000 at -50, and 300000 at -99 or lower.
    return SaturatingMultiply(base, kPerCent) / divisor;
}

}  // namespace Extend
