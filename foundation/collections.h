#pragma once

#include <iterator>
#include <memory>
#include <ranges>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace UtilsExtend {

/// Reads a map without ever adding the key. Numbers, pointers and whatever acts as one come back as a copy, 0 or null
/// for a missing key. For records and texts the result points into the map, and is null for a missing key.
template <typename Map>
auto GetValue(Map& map, const typename Map::key_type& key) {
    using Value = typename Map::mapped_type;
    auto* const found = [&] {
        if constexpr (requires { map.Find(key); }) {
            return map.Find(key);
        } else {
            const auto entry = map.find(key);
            return entry == map.end() ? nullptr : &entry->second;
        }
    }();
    constexpr bool kPointerLike = std::is_copy_constructible_v<Value> && requires(Value value) {
        value.operator->();
    };
    if constexpr (std::is_scalar_v<Value> || kPointerLike) {
        return found ? *found : Value{};
    } else {
        return found;
    }
}

template <std::ranges::input_range Sequence>
int Count(Sequence&& col) {
    return static_cast<int>(std::ranges::distance(col));
}

/// A sequence of pointers as pointers to T. Null stays null; throws std::bad_cast for an element that is no T.
template <typename T, std::ranges::forward_range Sequence>
std::vector<T*> ToTypeList(const Sequence& col) {
    std::vector<T*> list;
    list.reserve(Count(col));
    for (const auto& element : col) list.push_back(element ? &dynamic_cast<T&>(*element) : nullptr);
    return list;
}

/// For where an action is required and none is wanted.
inline void empty() {}

}  // namespace UtilsExtend
