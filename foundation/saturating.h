#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

// Arithmetic that stops at the ends of a type's range instead of wrapping round: an idle game's counters grow for
// as long as it is left running. Name the type when the arguments differ: SaturatingAdd<int64_t>(coins, 5).

template <std::signed_integral T>
constexpr T SaturatingAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::signed_integral T>
constexpr T SaturatingSubtract(T a, T b) {
    T difference{};
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::signed_integral T>
constexpr T SaturatingMultiply(T a, T b) {
    T product{};
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

/// The value of type T nearest to `value`.
template <std::signed_integral T, std::signed_integral From>
constexpr T SaturatingCast(From value) {
    return static_cast<T>(std::clamp<int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

/// Drops the fraction. Not-a-number gives 0.
template <std::signed_integral T, std::floating_point From>
constexpr T SaturatingCast(From value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<From>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (value >= static_cast<From>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}
