#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "foundation/ordered_map.h"
#include "net/serializer/text.h"

/// The positional format of everything that is stored or sent. A record is
///
///     header   varint    0 for a null record, which ends there; otherwise 2 * mask + 1
///     size     uint32    the length of the body plus one
///     body               the fields whose bit is set in the mask, in the order of declaration
///
/// Numbers have their fixed width. Texts, lists and maps start with a varint count. Nothing names a field, so a record
/// may gain fields at its end but never lose, reorder or retype one.
namespace Serializer {

class BinaryReader;
class BinaryWriter;

enum class ByteOrder { LittleEndian = 0, BigEndian = 1 };

constexpr int kMaxVarintBytes = 8;
constexpr int kVarintGroupBits = 7;
constexpr uint8_t kVarintContinues = 0x80;
/// One bit of the header is the constant 1.
constexpr size_t kMaxFields = kMaxVarintBytes * kVarintGroupBits - 1;

/// The usual record: `auto Fields() { return std::tie(...); }` lists its fields in wire order.
template <typename T>
concept DeclaresFields = requires(T& record) {
    record.Fields();
};

/// A record that walks its fields by hand, with one call for each field in each of the three operations.
template <typename T>
concept WalksFields = requires(T& record, BinaryWriter& writer, BinaryReader& reader) {
    std::as_const(record).Serialize(writer);
    record.Deserialize(reader);
    std::as_const(record).Detect(writer);
};

template <typename T>
concept ISerializable = std::default_initializable<T> &&(DeclaresFields<T> || WalksFields<T>);

template <typename T>
concept Number = std::is_arithmetic_v<T>;

template <typename T>
concept Enumeration = std::is_enum_v<T> && sizeof(T) == sizeof(int32_t);

/// The unsigned integer that holds the bit pattern of a number or enumeration.
template <typename T>
using BitsOf = std::conditional_t<
    sizeof(T) == 1, uint8_t,
    std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

/// How far byte `index` of a value of `width` bytes is shifted.
constexpr size_t ByteShift(ByteOrder order, size_t width, size_t index) {
    return 8 * (order == ByteOrder::BigEndian ? width - 1 - index : index);
}

/// The presence rule: whether a field holds the value that is left out of the bytes.
template <typename T>
bool IsLeftOut(const T& field) {
    if constexpr (std::same_as<T, Text>) {
        return field.empty() && !field.IsNone();
    } else if constexpr (requires { field.empty(); }) {
        return field.empty();
    } else if constexpr (std::floating_point<T>) {
        // Negative zero is kept.
        return std::bit_cast<BitsOf<T>>(field) == 0;
    } else {
        return field == T{};
    }
}

}  // namespace Serializer
