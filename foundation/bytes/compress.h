#pragma once

#include <cstddef>

#include "engine/base/bytes.h"

/// GZip. Failures are thrown as std::runtime_error.
namespace Compress {

/// Far above any save, far below what would exhaust a device.
inline constexpr size_t kMaxDecompressedSize = size_t{64} << 20;

engine::Bytes CompressData(engine::ByteView data);

/// Fails on anything but a whole GZip stream, and on one that holds more than `limit` bytes.
engine::Bytes Decompress(engine::ByteView data, size_t limit = kMaxDecompressedSize);

}  // namespace Compress
