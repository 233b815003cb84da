#pragma once

#include <array>
#include <cstdint>

#include "engine/base/bytes.h"

// Go by the comments here, not by the names: the wire format depends on the orders as they are.
namespace UtilsExtend {

using IntBytes = std::array<uint8_t, 4>;

/// Both big-endian.
IntBytes IntToBytes(int32_t value);
IntBytes IntToBytesLittEnd(int32_t value);

/// Both big-endian; 0 unless there are exactly four bytes.
int32_t BytesToInt(engine::ByteView src);
int32_t BytesToIntLittEnd(engine::ByteView src);

/// Little-endian.
IntBytes IntoBytesBigEnd(int32_t num);

/// The first four bytes, little-endian. Throws std::invalid_argument when there are fewer.
int32_t BytesToIntBigEnd(engine::ByteView data);

}  // namespace UtilsExtend
