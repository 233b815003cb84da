#pragma once

#include "engine/base/bytes.h"
#include "net/serializer/kinds.h"

namespace Serializer {

/// Turns records into the bytes that format.h describes. One writer serves one call; most code wants Proto::Marshal.
class BinaryWriter {
public:
    explicit BinaryWriter(ByteOrder byteOrder);

    /// Starts again with an empty buffer of `size` bytes. The mask stays.
    void Reset(uint32_t size);
    /// Starts a new mask. The buffer stays.
    void Reset();

    void PutUint8(uint8_t value) { putByte(value); }
    void PutUint16(uint16_t value) { Put(value); }
    void PutUint32(uint32_t value) { Put(value); }
    void PutUint64(uint64_t value) { Put(value); }
    /// A copy of what has been written.
    engine::Bytes ToBytes() const;

    uint64_t GetFlag() const { return mFlag; }
    void SetFlag(uint64_t flag) { mFlag = flag; }
    uint64_t GetOrder() const { return mOrder; }
    void SetOrder(uint64_t order) { mOrder = order; }
    static int32_t SingleToInt32Bits(float value) { return std::bit_cast<int32_t>(value); }

    /// Adds the next field to the mask, as present unless `ignore`.
    void Detect(bool ignore) {
        if (!ignore) mFlag |= mOrder;
        mOrder <<= 1;
    }

    /// Takes the next bit of the mask, and writes `field` when it is set.
    template <typename T>
    void Write(const T& field) {
        if (isSerialize()) Encode(field);
    }

    /// Writes a whole record, which may be null.
    template <ISerializable T>
    void writeStruct(const T* value);

    // Write under the name of each kind: WriteInt32, WriteStringList, WriteEnumArray<T>, and for maps WriteStringBool,
    // WriteInt64Struct<TV> and so on. The Lua forms write a value without taking a bit.
#define SORVANE_WRITER(Name, Key, Value, Shape)                     \
    template <typename... Named>                                    \
    void Name(const SORVANE_KIND_TYPE(Key, Value, Shape) & value) { \
        Write(value);                                               \
    }
#define SORVANE_MAP_WRITER(Key, Value) SORVANE_WRITER(Write##Key##Value, Key, Value, Map)
#define SORVANE_WRITERS(Kind)                            \
    SORVANE_WRITER(Write##Kind, Kind, Kind, Field)       \
    SORVANE_WRITER(Write##Kind##Array, Kind, Kind, List) \
    SORVANE_WRITER(Write##Kind##List, Kind, Kind, List)  \
    SORVANE_EACH_VALUE_KIND(SORVANE_MAP_WRITER, Kind)
#define SORVANE_BARE_WRITER(Kind)                        \
    void LuaWrite##Kind(const kind::Kind<void>& value) { \
        write##Kind(value);                              \
    }
    SORVANE_EACH_KIND(SORVANE_WRITERS)
    SORVANE_EACH_PLAIN_KIND(SORVANE_BARE_WRITER)
#undef SORVANE_BARE_WRITER
#undef SORVANE_WRITERS
#undef SORVANE_MAP_WRITER
#undef SORVANE_WRITER
    bool LuaIsSerialize() {
        return isSerialize();
    }
    void LuaWriteLength(uint64_t length) {
        writeLength(length);
    }

private:
    bool isSerialize() {
        return (std::exchange(mFlag, mFlag >> 1) & 1) != 0;
    }
    /// A varint. Bits above the 56th are lost.
    void writeLength(uint64_t length);

    // One value of each kind, written without taking a bit.
    // clang-format off
    void writeBool(bool value) { Encode(value); }
    void writeByte(uint8_t value) { Encode(value); }
    void writeInt16(int16_t value) { Encode(value); }
    void writeUInt16(uint16_t value) { Encode(value); }
    void writeInt32(int32_t value) { Encode(value); }
    void writeUInt32(uint32_t value) { Encode(value); }
    void writeInt64(int64_t value) { Encode(value); }
    void writeUInt64(uint64_t value) { Encode(value); }
    void writeFloat32(float value) { Encode(value); }
    void writeFloat64(double value) { Encode(value); }
    void writeString(const std::string& value) { Encode(value); }
    // clang-format on
    template <Enumeration T>
    void writeEnum(T value) {
        Encode(value);
    }

    /// The SetUint forms overwrite bytes already written at `offset`, which lies within them; the write position stays
    /// where it is.
    // clang-format off
    void putByte(uint8_t value) { Put(value); }
    void SetUint8(int64_t offset, uint8_t value) { Set(static_cast<size_t>(offset), value); }
    void SetUint16(int64_t offset, uint16_t value) { Set(static_cast<size_t>(offset), value); }
    void SetUint32(int64_t offset, uint32_t value) { Set(static_cast<size_t>(offset), value); }
    void SetUint64(int64_t offset, uint64_t value) { Set(static_cast<size_t>(offset), value); }
    // clang-format on

    /// Makes room for `count` more bytes, and returns where they start.
    size_t Extend(size_t count) {
        if (mBuffer.size() - mPosition < count) Grow(count);
        return std::exchange(mPosition, mPosition + count);
    }
    void Grow(size_t count);

    /// Overwrites bytes that are already there.
    template <std::unsigned_integral T>
    void Set(size_t offset, T value) {
        uint8_t* const bytes = &mBuffer[offset];
        for (size_t i = 0; i < sizeof(T); ++i) {
            bytes[i] = static_cast<uint8_t>(value >> ByteShift(mByteOrder, sizeof(T), i));
        }
    }

    template <std::unsigned_integral T>
    void Put(T value) {
        Set(Extend(sizeof(T)), value);
    }

    void PutCounted(engine::ByteView bytes);

    template <typename T>
    requires Number<T> || Enumeration<T>
    void Encode(T value) {
        Put(std::bit_cast<BitsOf<T>>(value));
    }

    void Encode(const std::string& text) {
        PutCounted(engine::AsBytes(text));
    }
    void Encode(const engine::Bytes& list) {
        PutCounted(list);
    }

    template <typename T>
    void Encode(const std::shared_ptr<T>& record) {
        writeStruct(record.get());
    }

    template <typename T>
    void Encode(const std::vector<T>& list) {
        writeLength(list.size());
        for (const T& element : list) Encode(element);
    }

    template <typename Key, typename Value>
    void Encode(const OrderedMap<Key, Value>& map) {
        writeLength(map.size());
        for (const auto& [key, value] : map) {
            Encode(key);
            Encode(value);
        }
    }

    engine::Bytes mBuffer;
    size_t mPosition = 0;
    ByteOrder mByteOrder;
    /// The mask of the record in hand: built by Detect, used up by Write.
    uint64_t mFlag = 0;
    /// The bit that the next Detect stands for.
    uint64_t mOrder = 1;
};

/// Calls `visit` with each field of a record that is only looked at.
template <DeclaresFields T, typename Visit>
void EachField(const T& record, Visit visit) {
    // Fields() only takes references, so one declaration can serve reading and writing.
    const auto fields = const_cast<T&>(record).Fields();
    static_assert(std::tuple_size_v<decltype(fields)> <= kMaxFields);
    std::apply([&](const auto&... field) { (visit(field), ...); }, fields);
}

/// Adds the fields of `record` to the writer's mask.
template <ISerializable T>
void Detect(const T& record, BinaryWriter& writer) {
    if constexpr (WalksFields<T>) {
        record.Detect(writer);
    } else {
        EachField(record, [&](const auto& field) { writer.Detect(IsLeftOut(field)); });
    }
}

/// Writes the fields of `record` that the writer's mask calls present.
template <ISerializable T>
void Serialize(const T& record, BinaryWriter& writer) {
    if constexpr (WalksFields<T>) {
        record.Serialize(writer);
    } else {
        EachField(record, [&](const auto& field) { writer.Write(field); });
    }
}

template <ISerializable T>
void BinaryWriter::writeStruct(const T* value) {
    if (!value) return writeLength(0);

    const uint64_t outer_flag = std::exchange(mFlag, 0);
    const uint64_t outer_order = std::exchange(mOrder, 1);
    Serializer::Detect(*value, *this);
    writeLength(mFlag << 1 | 1);
    const size_t size_offset = Extend(sizeof(uint32_t));
    const size_t body = mPosition;
    Serializer::Serialize(*value, *this);
    SetUint32(static_cast<int64_t>(size_offset), static_cast<uint32_t>(mPosition - body + 1));
    mFlag = outer_flag;
    mOrder = outer_order;
}

}  // namespace Serializer
