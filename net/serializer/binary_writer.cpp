/*
 * Keeps the growing buffer of a writer: its size is the room there is, and mPosition marks how
 * much of that has been written.
 */
#include "net/serializer/binary_writer.h"

#include <algorithm>

namespace Serializer {
namespace {

constexpr uint32_t kFirstCapacity = 256;

}  // namespace

BinaryWriter::BinaryWriter(ByteOrder byteOrder) : mByteOrder(byteOrder) {
    Reset(kFirstCapacity);
}

void BinaryWriter::Reset(uint32_t size) {
    mBuffer = engine::Bytes(size);
    mPosition = 0;
}

void BinaryWriter::Reset() {
    mFlag = 0;
    mOrder = 1;
}

engine::Bytes BinaryWriter::ToBytes() const {
    return {mBuffer.data(), mBuffer.data() + mPosition};
}

void BinaryWriter::writeLength(uint64_t length) {
    for (int i = 0; i < kMaxVarintBytes; ++i, length >>= kVarintGroupBits) {
        if (length < kVarintContinues) return PutUint8(static_cast<uint8_t>(length));
        // The cast drops all but the low byte, so 300 goes out as 0xAC, then 0x02.
        PutUint8(static_cast<uint8_t>(length | kVarintContinues));
    }
}

void BinaryWriter::Grow(size_t count) {
    // Doubling keeps many small writes cheap; the other term covers a larger write, or a buffer of
    // size 0.
    mBuffer.resize(std::max(mBuffer.size() * 2, mPosition + count));
}

void BinaryWriter::PutCounted(engine::ByteView bytes) {
    writeLength(bytes.size());
    const size_t offset = Extend(bytes.size());
    std::ranges::copy(bytes, mBuffer.data() + offset);
}

}  // namespace Serializer
