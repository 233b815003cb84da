#pragma once

#include "net/serializer/format.h"

/// The thirteen kinds of value, by the names that the codecs of BinaryWriter and BinaryReader bear. Each is a template
/// over the enumeration or record type, which the eleven plain kinds ignore.
namespace Serializer::kind {

// clang-format off
template <typename> using Bool = bool;
template <typename> using Byte = uint8_t;
template <typename> using Int16 = int16_t;
template <typename> using UInt16 = uint16_t;
template <typename> using Int32 = int32_t;
template <typename> using UInt32 = uint32_t;
template <typename> using Int64 = int64_t;
template <typename> using UInt64 = uint64_t;
template <typename> using Float32 = float;
template <typename> using Float64 = double;
template <typename> using String = std::string;
template <typename T> using Enum = T;
template <typename T> using Struct = std::shared_ptr<T>;
// clang-format on

/// The types that a codec of the kinds Key and Value works on. `Named` are its type arguments: none, or one for each
/// of the two kinds that is Enum or Struct.
template <template <typename> typename Key, template <typename> typename Value, typename... Named>
struct Types {
    using Element = Key<std::tuple_element_t<0, std::tuple<Named..., void>>>;
    using Mapped = Value<std::tuple_element_t<sizeof...(Named), std::tuple<void, Named...>>>;
    /// Only a text that is a field of its own can be none.
    using Field = std::conditional_t<std::same_as<Element, std::string>, Text, Element>;
    using List = std::vector<Element>;
    using Map = OrderedMap<Element, Mapped>;
};

}  // namespace Serializer::kind

// clang-format off
#define SORVANE_EACH_PLAIN_KIND(APPLY)                                                              \
    APPLY(Bool) APPLY(Byte) APPLY(Int16) APPLY(UInt16) APPLY(Int32) APPLY(UInt32) APPLY(Int64)      \
    APPLY(UInt64) APPLY(Float32) APPLY(Float64) APPLY(String)

#define SORVANE_EACH_KIND(APPLY) SORVANE_EACH_PLAIN_KIND(APPLY) APPLY(Enum) APPLY(Struct)

// The list again, since a macro cannot be used within its own expansion.
#define SORVANE_EACH_VALUE_KIND(APPLY, Key)                                                         \
    APPLY(Key, Bool) APPLY(Key, Byte) APPLY(Key, Int16) APPLY(Key, UInt16) APPLY(Key, Int32)        \
    APPLY(Key, UInt32) APPLY(Key, Int64) APPLY(Key, UInt64) APPLY(Key, Float32) APPLY(Key, Float64) \
    APPLY(Key, String) APPLY(Key, Enum) APPLY(Key, Struct)

#define SORVANE_KIND_TYPE(Key, Value, Shape) typename kind::Types<kind::Key, kind::Value, Named...>::Shape
// clang-format on
