#pragma once

#include <stdexcept>

#include "engine/base/bytes.h"
#include "net/serializer/kinds.h"

namespace Serializer {

/// The bytes end too early, or promise more than they hold. Never quotes them, so it is safe to log.
class FormatError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

/// Reads records from the bytes that format.h describes, and throws FormatError where they are malformed. One reader
/// serves one call; most code wants Proto::Unmarshal.
class BinaryReader {
public:
    /// The bytes are not copied, and must outlive the reader.
    BinaryReader(engine::ByteView buffer, ByteOrder byteOrder) : mBuffer(buffer), mByteOrder(byteOrder) {}

    uint8_t GetUint8() { return Get<uint8_t>(); }
    uint16_t GetUint16() { return Get<uint16_t>(); }
    uint32_t GetUint32() { return Get<uint32_t>(); }
    uint64_t GetUint64() { return Get<uint64_t>(); }
    /// Copies the next `length` bytes to the start of `buffer`, which must have room for them.
    void GetArray(std::span<uint8_t> buffer, uint64_t length);
    /// Moves either way. Leaving the bytes is an error only once something is read there.
    void SkipByte(int64_t length) { mPosition += static_cast<size_t>(length); }
    /// A second cursor over the same bytes.
    BinaryReader Backup() const { return *this; }

    uint64_t GetFlag() const { return mFlag; }
    void SetFlag(uint64_t flag) { mFlag = flag; }
    static float Int32BitsToSingle(int32_t value) { return std::bit_cast<float>(value); }

    /// Takes the next bit of the mask, and reads a field when it is set. Otherwise the result is 0, none or empty.
    template <typename T>
    T Read() {
        return isSerialize() ? Decode<T>() : T{};
    }

    /// Reads a whole record, which may be null. Fields that T does not declare are stepped over.
    template <ISerializable T>
    std::shared_ptr<T> readStruct();

    // Read under the name of each kind: ReadInt32, ReadStringList, ReadEnumArray<T>, and for maps ReadStringBool,
    // ReadInt64Struct<TV> and so on. The Lua forms read a value without taking a bit.
#define SORVANE_READER(Name, Key, Value, Shape)              \
    template <typename... Named>                             \
    auto Name() {                                            \
        return Read<SORVANE_KIND_TYPE(Key, Value, Shape)>(); \
    }
#define SORVANE_MAP_READER(Key, Value) SORVANE_READER(Read##Key##Value, Key, Value, Map)
#define SORVANE_READERS(Kind)                           \
    SORVANE_READER(Read##Kind, Kind, Kind, Field)       \
    SORVANE_READER(Read##Kind##Array, Kind, Kind, List) \
    SORVANE_READER(Read##Kind##List, Kind, Kind, List)  \
    SORVANE_EACH_VALUE_KIND(SORVANE_MAP_READER, Kind)
#define SORVANE_BARE_READER(Kind)      \
    kind::Kind<void> LuaRead##Kind() { \
        return read##Kind();           \
    }
    SORVANE_EACH_KIND(SORVANE_READERS)
    SORVANE_EACH_PLAIN_KIND(SORVANE_BARE_READER)
#undef SORVANE_BARE_READER
#undef SORVANE_READERS
#undef SORVANE_MAP_READER
#undef SORVANE_READER
    bool LuaIsSerialize() {
        return isSerialize();
    }
    uint64_t LuaReadLength() {
        return readLength();
    }

private:
    // One value of each kind, read without taking a bit.
    // clang-format off
    bool readBool() { return Decode<bool>(); }
    uint8_t readByte() { return Decode<uint8_t>(); }
    int16_t readInt16() { return Decode<int16_t>(); }
    uint16_t readUInt16() { return Decode<uint16_t>(); }
    int32_t readInt32() { return Decode<int32_t>(); }
    uint32_t readUInt32() { return Decode<uint32_t>(); }
    int64_t readInt64() { return Decode<int64_t>(); }
    uint64_t readUInt64() { return Decode<uint64_t>(); }
    float readFloat32() { return Decode<float>(); }
    double readFloat64() { return Decode<double>(); }
    std::string readString() { return Decode<std::string>(); }
    // clang-format on
    template <Enumeration T>
    T readEnum() {
        return Decode<T>();
    }

    bool isSerialize() {
        return (std::exchange(mFlag, mFlag >> 1) & 1) != 0;
    }
    /// A varint.
    uint64_t readLength();
    /// The number of elements that follow. Each takes at least a byte, so it cannot exceed the bytes left.
    size_t ReadCount();
    /// Reads a record's size, and returns the position of the end of its body.
    size_t ReadRecordEnd();
    void LeaveRecord(size_t end);

    size_t BytesLeft() const {
        return mPosition < mBuffer.size() ? mBuffer.size() - mPosition : 0;
    }
    engine::ByteView Take(uint64_t count);
    [[noreturn]] void FailAtEnd();

    template <std::unsigned_integral T>
    T Get() {
        if (BytesLeft() < sizeof(T)) FailAtEnd();
        const uint8_t* const bytes = &mBuffer[std::exchange(mPosition, mPosition + sizeof(T))];
        uint64_t value = 0;
        for (size_t i = 0; i < sizeof(T); ++i) value |= uint64_t{bytes[i]} << ByteShift(mByteOrder, sizeof(T), i);
        return static_cast<T>(value);
    }

    template <typename T>
    T Decode() {
        T value{};
        DecodeInto(value);
        return value;
    }

    template <typename T>
    requires Number<T> || Enumeration<T>
    void DecodeInto(T& value) {
        value = std::bit_cast<T>(Get<BitsOf<T>>());
    }

    void DecodeInto(bool& value) {
        value = GetUint8() != 0;
    }
    void DecodeInto(std::string& text) {
        text = engine::AsText(Take(readLength()));
    }
    void DecodeInto(Text& text) {
        text = Decode<std::string>();
    }
    void DecodeInto(engine::Bytes& list);

    template <typename T>
    void DecodeInto(std::shared_ptr<T>& record) {
        record = readStruct<T>();
    }

    template <typename T>
    void DecodeInto(std::vector<T>& list) {
        const size_t count = ReadCount();
        list.reserve(count);
        for (size_t i = 0; i < count; ++i) list.push_back(Decode<T>());
    }

    /// A repeated key keeps its first place and takes its last value.
    template <typename Key, typename Value>
    void DecodeInto(OrderedMap<Key, Value>& map) {
        const size_t count = ReadCount();
        map.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            const Key key = Decode<Key>();
            if constexpr (requires { key.get(); }) {
                if (!key) throw FormatError("a map has a null record for a key");
            }
            map[key] = Decode<Value>();
        }
    }

    engine::ByteView mBuffer;
    size_t mPosition = 0;
    ByteOrder mByteOrder;
    /// The mask of the record in hand, used up by Read.
    uint64_t mFlag = 0;
    /// How many bytes were gone back over because a record's size was less than its fields took.
    size_t rewound_ = 0;
};

/// Gives every field of `record` a value: the one in the bytes, or else 0, none or empty.
template <ISerializable T>
void Deserialize(T& record, BinaryReader& reader) {
    if constexpr (WalksFields<T>) {
        record.Deserialize(reader);
    } else {
        std::apply([&]<typename... Field>(Field&... field) { ((field = reader.Read<Field>()), ...); }, record.Fields());
    }
}

template <ISerializable T>
std::shared_ptr<T> BinaryReader::readStruct() {
    const uint64_t header = readLength();
    if (header == 0) return nullptr;

    const size_t end = ReadRecordEnd();
    auto record = std::make_shared<T>();
    const uint64_t outer_flag = std::exchange(mFlag, header >> 1);
    Serializer::Deserialize(*record, *this);
    LeaveRecord(end);
    mFlag = outer_flag;
    return record;
}

}  // namespace Serializer
