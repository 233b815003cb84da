#include "foundation/bytes/compress.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace Compress {
namespace {

constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kMemoryLevel = 8;
constexpr size_t kFirstBufferSize = 4096;
constexpr size_t kMaxPiece = std::numeric_limits<uInt>::max() / 2;

using StreamCloser = std::unique_ptr<z_stream, int (*)(z_streamp)>;

[[noreturn]] void Fail(const char* reason) {
    throw std::runtime_error(std::string("GZip: ") + reason);
}

z_stream StreamOver(engine::ByteView input) {
    if (input.size() > kMaxPiece) Fail("the input is too large");
    return {.next_in = input.data(), .avail_in = static_cast<uInt>(input.size())};
}

/// Resizes `output` and lets the stream go on writing where it stopped.
void MakeRoom(z_stream& stream, engine::Bytes& output, size_t size) {
    output.resize(size);
    stream.next_out = output.data() + stream.total_out;
    stream.avail_out = static_cast<uInt>(size - stream.total_out);
}

}  // namespace

engine::Bytes CompressData(engine::ByteView data) {
    z_stream stream = StreamOver(data);
    const int opened =
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY);
    if (opened != Z_OK) Fail(zError(opened));
    const StreamCloser closer(&stream, deflateEnd);

    engine::Bytes output;
    MakeRoom(stream, output, deflateBound(&stream, data.size()));
    if (const int status = deflate(&stream, Z_FINISH); status != Z_STREAM_END) Fail(zError(status));
    output.resize(stream.total_out);
    return output;
}

engine::Bytes Decompress(engine::ByteView data, size_t limit) {
    z_stream stream = StreamOver(data);
    if (const int opened = inflateInit2(&stream, kGzipWindowBits); opened != Z_OK) Fail(zError(opened));
    const StreamCloser closer(&stream, inflateEnd);

    limit = std::min(limit, kMaxPiece);
    engine::Bytes output;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        // One byte beyond the limit is enough to tell that the stream exceeds it.
        if (stream.avail_out == 0) MakeRoom(stream, output, std::min(output.size() * 2 + kFirstBufferSize, limit + 1));
        status = inflate(&stream, Z_NO_FLUSH);
        if (stream.total_out > limit) Fail("the content is too large");
        if (status == Z_BUF_ERROR) Fail("the stream is cut short");
        if (status != Z_OK && status != Z_STREAM_END) Fail(stream.msg ? stream.msg : zError(status));
    }
    output.resize(stream.total_out);
    return output;
}

}  // namespace Compress
