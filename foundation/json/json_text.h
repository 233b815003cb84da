#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

// JSON as the game writes it: compact, every character outside printable ASCII escaped, doubles that always show they
// are doubles (2 is written 2.0), and an object's members in the order in which they were declared. A type takes part
// through nlohmann's to_json and from_json on a `UtilsExtend::Json`.
namespace UtilsExtend {

/// Objects keep their members in the order of insertion, as they were declared or read.
using Json = nlohmann::ordered_json;

/// `value` in the game's own JSON form.
std::string JsonText(const Json& value);

/// A text is returned as it is, not quoted; anything else becomes JSON.
template <typename T>
std::string EncodeObject(const T& obj) {
    if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string(std::string_view(obj));
    } else {
        return JsonText(Json(obj));
    }
}

/// The empty text when there is no object.
template <typename T>
std::string ToJson(const T* obj) {
    return obj ? EncodeObject(*obj) : std::string();
}

/// Logs why a text could not be read as `type`. Never quotes the text, which may hold a secret.
void LogDecodeFailure(const std::type_info& type, const std::exception& error);

/// Nothing, and an entry in the error log, when the text is no T.
template <typename T>
std::optional<T> DecodeJson(std::string_view json) {
    try {
        return Json::parse(json).get<T>();
    } catch (const std::exception& error) {
        LogDecodeFailure(typeid(T), error);
        return std::nullopt;
    }
}

/// The elements' texts joined by ",", without any "," at either end: 1,2,3. `format` is not read: the separator is
/// always ",".
template <typename T>
std::string Format(const std::vector<T>& list, std::string_view format = {}) {
    static_cast<void>(format);
    std::string joined;
    for (const T& element : list) joined += EncodeObject(element) + ",";
    const size_t first = joined.find_first_not_of(',');
    if (first == std::string::npos) return {};
    return joined.substr(first, joined.find_last_not_of(',') - first + 1);
}

}  // namespace UtilsExtend
