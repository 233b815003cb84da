#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Walkers of lists and maps that stop at the first step that answers false.
namespace Extend {

namespace detail {

template <typename>
struct IsFunction : std::false_type {};
template <typename R, typename... Arguments>
struct IsFunction<std::function<R(Arguments...)>> : std::true_type {};

/// Whether `a` is an empty function or a null pointer to one, which the walkers take for no step at all.
template <typename Step>
bool Absent(const Step& a) {
    using Plain = std::remove_cvref_t<Step>;
    if constexpr (IsFunction<Plain>::value || std::is_pointer_v<Plain>) {
        return !a;
    } else {
        return false;
    }
}

/// `a` takes the element, or its index and the element.
template <typename Sequence, typename Step>
void EachIn(const Sequence& list, Step& a) {
    if (Absent(a)) return;
    // The count is read once: elements appended on the way are not visited. A step that removes elements ends the walk
    // at the shortened end rather than reading past it.
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        if constexpr (std::is_invocable_v<Step&, int, decltype(list[i])>) {
            if (!a(static_cast<int>(i), list[i])) return;
        } else {
            if (!a(list[i])) return;
        }
    }
}

}  // namespace detail

/// Visits the elements that were there at the start, in order, until `a` answers false. An empty `a` does nothing.
template <typename T, typename Step>
void Each(const std::vector<T>& list, Step&& a) {
    detail::EachIn(list, a);
}

template <typename T, typename Step>
void Each(std::span<const T> array, Step&& a) {
    detail::EachIn(array, a);
}

/// Visits the entries in the map's own order, with key and value, until `a` answers false. An empty `a` does nothing.
template <typename Map, typename Step>
requires requires {
    typename Map::mapped_type;
}
void Each(const Map& m, Step&& a) {
    if (detail::Absent(a)) return;
    for (const auto& [key, value] : m) {
        if (!a(key, value)) return;
    }
}

/// The elements for which `a` holds, in order. None for an empty list or an empty `a`; an empty list when nothing
/// matches.
template <typename T, typename Predicate>
std::optional<std::vector<T>> FindAllInList(const std::vector<T>& list, Predicate&& a) {
    if (list.empty() || detail::Absent(a)) return std::nullopt;
    std::vector<T> found;
    for (const T& element : list) {
        if (a(element)) found.push_back(element);
    }
    return found;
}

/// "3000#500" gives (3000, 500). A part that is no whole number gives 0, and so does a missing second part; parts
/// after the second are ignored.
std::pair<int32_t, int32_t> SplitAttribute(std::string_view line);

}  // namespace Extend
