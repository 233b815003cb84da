#pragma once

#include "net/serializer/binary_reader.h"
#include "net/serializer/binary_writer.h"

/// Whole records to bytes and back. Safe on any thread. The bytes carry no type: the class named when reading decides
/// what they mean.
namespace Serializer::Proto {

/// A null record gives the single byte 0.
template <ISerializable T>
engine::Bytes Marshal(const T* serializable) {
    BinaryWriter writer(ByteOrder::LittleEndian);
    writer.writeStruct(serializable);
    return writer.ToBytes();
}

template <ISerializable T>
engine::Bytes Marshal(const std::shared_ptr<T>& serializable) {
    return Marshal(serializable.get());
}

template <ISerializable T>
engine::Bytes Marshal(const T& serializable) {
    return Marshal(&serializable);
}

/// A new record, or null when the bytes hold a null one. Bytes after the record are ignored. Throws FormatError.
template <ISerializable T>
std::shared_ptr<T> Unmarshal(engine::ByteView data) {
    return BinaryReader(data, ByteOrder::LittleEndian).readStruct<T>();
}

/// Replaces `serializable`, which keeps its value when the bytes are malformed.
template <ISerializable T>
void Unmarshal(engine::ByteView data, std::shared_ptr<T>& serializable) {
    serializable = Unmarshal<T>(data);
}

/// A deep copy of what the format keeps: an empty text comes back as none, and none as an empty text.
template <ISerializable T>
std::shared_ptr<T> CloneObject(const std::shared_ptr<T>& t) {
    return Unmarshal<T>(Marshal(t));
}

}  // namespace Serializer::Proto
