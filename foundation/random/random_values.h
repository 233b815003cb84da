#pragma once

#include <span>
#include <string>
#include <string_view>

namespace UtilsExtend {

/// From `min` up to, but without, `max`. Equal bounds give `min`; with `max` below `min`, it is still `max` that is
/// left out.
int RandomRange(int min, int max);

/// From `min` to `max`, both included.
float RandomRange(float min, float max);

/// A family name and a given name, two or three characters in all. Not checked against the banned words.
std::string RandomName();

/// The family names and the given names that RandomName draws from.
extern const std::span<const std::string_view> firName;
extern const std::span<const std::string_view> secondName;

}  // namespace UtilsExtend
