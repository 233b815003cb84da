#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

/// The number that `json` holds, as a T, for a JSON text that comes from outside the program. Where nlohmann's own
/// `get` wraps round or cuts off, this refuses: a number that T cannot hold throws nlohmann's `out_of_range` (the
/// error it throws for a number too large to parse), and anything but a number, a truth value among them, its
/// `type_error`. So a reader that refuses a text that does not parse refuses these in the same way.
///
/// For an integer T, refused are a number past either end of T's range, a negative one for an unsigned T, and any
/// number written with a point or an exponent (3.0 and 1e3 too, since every writer of the game's JSON writes whole
/// numbers as digits alone). For a float T, refused is a number beyond the largest float; a double takes any number
/// that parses, since parsing already refuses what would not fit it.
template <typename T, typename Json>
T JsonNumber(const Json& json) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a truth value is no number");
    if (!json.is_number()) {
        throw Json::type_error::create(302, std::string("type must be number, but is ") + json.type_name(), &json);
    }
    const auto refused = [&json](const char* why) {
        return Json::out_of_range::create(406, json.dump() + " " + why, &json);
    };
    constexpr const char* kTooLarge = "is too large for its field";
    if constexpr (std::is_integral_v<T>) {
        if (json.is_number_float()) throw refused("is not a whole number");
        if (json.is_number_unsigned()) {
            const auto value = json.template get<uint64_t>();
            if (!std::in_range<T>(value)) throw refused(kTooLarge);
            return static_cast<T>(value);
        }
        const auto value = json.template get<int64_t>();
        if (value < 0 && std::is_unsigned_v<T>) throw refused("is negative where no sign is allowed");
        if (!std::in_range<T>(value)) throw refused(value < 0 ? "is too small for its field" : kTooLarge);
        return static_cast<T>(value);
    } else {
        const auto value = json.template get<double>();
        if (std::abs(value) > static_cast<double>(std::numeric_limits<T>::max())) throw refused(kTooLarge);
        return static_cast<T>(value);
    }
}

}  // namespace engine
