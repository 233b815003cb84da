/*
 * Holds the checks that keep a reader within its bytes: each length, count or record size from the
 * input is compared with what is left before it is used. Taking bytes moves one shared position,
 * and readStruct brackets a record's fields with ReadRecordEnd and LeaveRecord.
 */
#include "net/serializer/binary_reader.h"

#include <algorithm>

namespace Serializer {

void BinaryReader::GetArray(std::span<uint8_t> buffer, uint64_t length) {
    if (length > buffer.size()) throw std::out_of_range("the array is too short for the bytes asked for");
    std::ranges::copy(Take(length), buffer.begin());
}

uint64_t BinaryReader::readLength() {
    uint64_t length = 0;
    for (int i = 0; i < kMaxVarintBytes; ++i) {
        const uint64_t byte = GetUint8();
        // The low group comes first: 0xAC 0x02 gives 44 + (2 << 7) = 300. The eighth byte ends the
        // value even if its top bit is set.
        length |= (byte % kVarintContinues) << (i * kVarintGroupBits);
        if (byte < kVarintContinues) break;
    }
    return length;
}

size_t BinaryReader::ReadCount() {
    const uint64_t count = readLength();
    if (count > BytesLeft()) throw FormatError("a count is larger than the bytes left");
    return count;
}

size_t BinaryReader::ReadRecordEnd() {
    const size_t size = GetUint32();
    if (size > BytesLeft() + 1) throw FormatError("a record is larger than the bytes left");
    // A body of 3 bytes is stored as 4, so the end is 3 past the position.
    return mPosition + size - 1;
}

void BinaryReader::LeaveRecord(size_t end) {
    // The size is trusted over the fields. Without a limit, though, sizes that are too small could have the same bytes
    // read over and over, and a small input fill the memory.
    if (end < mPosition) rewound_ += mPosition - end;
    if (rewound_ > mBuffer.size()) throw FormatError("records overlap");
    mPosition = end;
}

engine::ByteView BinaryReader::Take(uint64_t count) {
    if (count > BytesLeft()) throw FormatError("a length is larger than the bytes left");
    // SkipByte may have left the position outside the buffer, where even an empty subspan is
    // undefined.
    if (count == 0) return {};
    return mBuffer.subspan(std::exchange(mPosition, mPosition + count), count);
}

void BinaryReader::FailAtEnd() {
    mPosition += BytesLeft();
    throw FormatError("the bytes end within a value");
}

void BinaryReader::DecodeInto(engine::Bytes& list) {
    const engine::ByteView bytes = Take(readLength());
    list.assign(bytes.begin(), bytes.end());
}

}  // namespace Serializer
