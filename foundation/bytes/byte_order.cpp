#include "foundation/bytes/byte_order.h"

#include <algorithm>
#include <stdexcept>

namespace UtilsExtend {

IntBytes IntToBytes(int32_t value) {
    const auto byte = [value](int shift) { return static_cast<uint8_t>(value >> shift); };
    return {byte(24), byte(16), byte(8), byte(0)};
}

IntBytes IntToBytesLittEnd(int32_t value) {
    return IntToBytes(value);
}

int32_t BytesToInt(engine::ByteView src) {
    if (src.size() != sizeof(int32_t)) return 0;
    uint32_t value = 0;
    for (const uint8_t byte : src) value = value << 8 | byte;
    return static_cast<int32_t>(value);
}

int32_t BytesToIntLittEnd(engine::ByteView src) {
    return BytesToInt(src);
}

IntBytes IntoBytesBigEnd(int32_t num) {
    IntBytes bytes = IntToBytes(num);
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

int32_t BytesToIntBigEnd(engine::ByteView data) {
    if (data.size() < sizeof(int32_t)) throw std::invalid_argument("A 32-bit number takes four bytes");
    return BytesToInt(IntBytes{data[3], data[2], data[1], data[0]});
}

}  // namespace UtilsExtend
