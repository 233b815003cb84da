#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/json_number.h"
#include "foundation/json/json_text.h"

/// Typed values in the preferences, each kept as the JSON of a wrapper with the one member "Data": {"Data":3},
/// {"Data":true}, {"Data":0.5}, {"Data":"abc"}. A stored value is on disk when the call returns. Main thread only.
namespace PlayerCache {

template <typename T>
struct SaveBean {
    T Data{};
};

template <typename T>
void to_json(UtilsExtend::Json& json, const SaveBean<T>& bean) {
    json = UtilsExtend::Json{{"Data", bean.Data}};
}

/// A null value reads as the default of T. A number that T cannot hold (too large, negative for an unsigned T, a
/// fraction for a whole one) is no T, as a text is not.
template <typename T>
void from_json(const UtilsExtend::Json& json, SaveBean<T>& bean) {
    const UtilsExtend::Json& data = json.at("Data");
    if (data.is_null()) {
        bean.Data = T{};
    } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        bean.Data = engine::JsonNumber<T>(data);
    } else {
        bean.Data = data.get<T>();
    }
}

/// Whether anything is stored under the key, in whatever form.
bool HasKey(std::string_view key);

/// For the typed calls below.
void StoreText(std::string_view key, std::string_view json);
std::optional<std::string> StoredText(std::string_view key);

/// A float is stored as a double.
template <typename T>
void StoreInLocal(std::string_view key, const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        StoreText(key, UtilsExtend::EncodeObject(SaveBean<double>{value}));
    } else {
        StoreText(key, UtilsExtend::EncodeObject(SaveBean<T>{value}));
    }
}

/// The default of T when nothing is stored, and also, with an entry in the error log, when what is stored is no T.
template <typename T>
T RestoreInLocal(std::string_view key) {
    const std::optional<std::string> text = StoredText(key);
    if (!text) return T{};
    // A float is read as one, which refuses a stored double beyond its range.
    const auto bean = UtilsExtend::DecodeJson<SaveBean<T>>(*text);
    return bean ? bean->Data : T{};
}

}  // namespace PlayerCache
