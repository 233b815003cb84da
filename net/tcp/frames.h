#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/base/bytes.h"

/// The wire form of the TCP transport. A frame is a length, a message id and a body; both numbers are 32-bit and
/// little-endian, and the length counts the id and the body.
namespace net {

constexpr size_t TCPDataLen = 4;
constexpr size_t TCPMsgIdLen = 4;
constexpr size_t kMaxFrameSize = size_t{3} << 20;
/// A frame with this id and no body keeps the connection alive.
constexpr int32_t heartBeatId = 10;
/// That frame as it goes on the wire: the length of the id alone, then the id.
constexpr std::array<uint8_t, TCPDataLen + TCPMsgIdLen> heartBeatBytes{TCPMsgIdLen, 0, 0, 0, heartBeatId, 0, 0, 0};

engine::Bytes MakeFrame(int32_t id, engine::ByteView body);

/// Bodies travel enciphered under the key and vector of the build. A failure is logged and gives nothing.
std::optional<engine::Bytes> EncipherBody(engine::ByteView body);
/// An empty body stays empty.
std::optional<engine::Bytes> DecipherBody(engine::ByteView body);

/// Puts frames together from a stream of bytes, in one buffer that is allocated once.
class FrameParser {
public:
    /// The body is good for the length of the call.
    using Receiver = std::function<void(int32_t id, engine::ByteView body)>;

    /// Where the next bytes go. Never empty.
    std::span<uint8_t> FreeSpace() { return std::span(buffer_).subspan(held_); }

    /// Takes in the `count` bytes that were put into FreeSpace, and hands on each frame that is now complete. False
    /// when a length is too short for an id or too long for the buffer: the stream is then of no further use.
    bool ReadBuffer(size_t count, const Receiver& receive);

private:
    engine::Bytes buffer_ = engine::Bytes(kMaxFrameSize);
    size_t held_ = 0;
};

}  // namespace net
