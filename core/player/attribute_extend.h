#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/records/attribute.h"

// Arithmetic on attribute sets, for the totals, the battle and the pages. Sums stop at the ends of 64 bits.
namespace Extend {

/// The field of attribute id `id` (1 to 30); null for any other id.
int64_t* Field(Data::Attribute& attribute, int32_t id);

/// Adds every field of `plus`; null adds nothing.
Data::Attribute& Add(Data::Attribute& attribute, const Data::Attribute* plus);
/// Adds `val` to the field of id `id`; other ids add nothing.
Data::Attribute& Add(Data::Attribute& attribute, int32_t id, int64_t val);
/// Adds the cells "id#value"; a cell of another shape adds nothing, and a part that is no number counts as 0.
Data::Attribute& Add(Data::Attribute& attribute, std::span<const std::string> attributeString);
/// The same with each value times `rateVal`, truncated toward zero. Null adds nothing.
Data::Attribute& Add(Data::Attribute& attribute, const std::vector<std::string>* attributeString, float rateVal);

/// Combat power; 0 for null.
int64_t BattleCnt(const Data::Attribute* attribute);

/// An interval or a pause lengthened or shortened by a speed rate: base × 100 ÷ (100 + rate), a rate of -100 or below
/// counting as -99. A base of 0 stays 0.
int64_t SpeedByRate(int64_t base, int64_t rate);

}  // namespace Extend
