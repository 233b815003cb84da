/*
 * Builds frames and takes them apart again; the length field leaves out its own four bytes.
 * Enciphering is separate from framing, so MakeFrame and FrameParser handle a body as plain bytes.
 * Between reads the parser keeps an unfinished frame at the front of its buffer, and the next
 * bytes go in behind it.
 */
#include "net/tcp/frames.h"

#include <algorithm>
#include <cstring>

#include "build_settings.h"
#include "foundation/bytes/byte_order.h"
#include "foundation/bytes/cipher.h"

namespace net {
namespace {

constexpr size_t kHeaderSize = TCPDataLen + TCPMsgIdLen;
constexpr std::string_view kKey = build_settings::kTcpKey;
constexpr std::string_view kVector = build_settings::kTcpVector;
static_assert(kKey.size() == 8 && kVector.size() == 8, "DES takes a key and a vector of eight bytes");

}  // namespace

engine::Bytes MakeFrame(int32_t id, engine::ByteView body) {
    engine::Bytes frame(kHeaderSize + body.size());
    auto out = frame.begin();
    // A body of 3 bytes gives a length of 7 in a frame of 11 bytes.
    for (const int32_t number : {static_cast<int32_t>(TCPMsgIdLen + body.size()), id}) {
        out = std::ranges::copy(UtilsExtend::IntoBytesBigEnd(number), out).out;
    }
    std::ranges::copy(body, out);
    return frame;
}

std::optional<engine::Bytes> EncipherBody(engine::ByteView body) {
    return UtilsExtend::EncryptFromBytes(body, engine::AsBytes(kKey), engine::AsBytes(kVector));
}

std::optional<engine::Bytes> DecipherBody(engine::ByteView body) {
    if (body.empty()) return engine::Bytes();
    return UtilsExtend::DecryptFromBytes(body, engine::AsBytes(kKey), engine::AsBytes(kVector));
}

bool FrameParser::ReadBuffer(size_t count, const Receiver& receive) {
    engine::ByteView rest = engine::ByteView(buffer_).first(held_ + count);
    held_ = 0;
    while (rest.size() >= kHeaderSize) {
        const int32_t length = UtilsExtend::BytesToIntBigEnd(rest);
        if (length <= 0) {
            // No frame starts here; perhaps one does at the next byte.
            rest = rest.subspan(1);
            continue;
        }
        const size_t size = TCPDataLen + static_cast<size_t>(length);
        // A length of 3 gives a size of 7, less than the 8 bytes of a header. An oversized frame
        // has to be refused here, since waiting for its end would fill the buffer and leave
        // FreeSpace empty.
        if (size < kHeaderSize || size > kMaxFrameSize) return false;
        if (size > rest.size()) break;
        receive(UtilsExtend::BytesToIntBigEnd(rest.subspan(TCPDataLen)), rest.first(size).subspan(kHeaderSize));
        rest = rest.subspan(size);
    }
    // The tail may overlap its new place, hence memmove. It moves only after the last receive,
    // whose body points into this buffer.
    std::memmove(buffer_.data(), rest.data(), rest.size());
    held_ = rest.size();
    return true;
}

}  // namespace net
