/*
 * Turns bytes into hexadecimal or Base64 text and back, hashes text and makes random ids. The
 * functions share no state. The encoders size their result first and let Nettle write straight
 * into it.
 */
#include "foundation/bytes/encoding.h"

#include <nettle/base16.h>
#include <nettle/base64.h>
#include <nettle/md5.h>

#include <array>
#include <stdexcept>

#include "engine/base/random.h"
#include "foundation/text/characters.h"

namespace UtilsExtend {

std::string ByesToHex(engine::ByteView by) {
    std::string text(BASE16_ENCODE_LENGTH(by.size()), '\0');
    base16_encode_update(text.data(), by.size(), by.data());
    return text;
}

std::string ToBase64(engine::ByteView bys) {
    // Four characters for each started group of three bytes: 4 bytes give 8.
    std::string text(BASE64_ENCODE_RAW_LENGTH(bys.size()), '\0');
    base64_encode_raw(text.data(), bys.size(), bys.data());
    return text;
}

engine::Bytes Base64ToBytes(std::string_view base64String) {
    // An upper bound, cut down below to what was written: "TWE=" reserves 3 bytes and yields 2.
    engine::Bytes bytes(BASE64_DECODE_LENGTH(base64String.size()));
    size_t length = bytes.size();
    base64_decode_ctx decoder;
    base64_decode_init(&decoder);
    // The update rejects bad characters; the final call rejects text that stops inside a group.
    if (!base64_decode_update(&decoder, &length, bytes.data(), base64String.size(), base64String.data()) ||
        !base64_decode_final(&decoder)) {
        throw std::invalid_argument("The text is not valid Base64");
    }
    bytes.resize(length);
    return bytes;
}

std::string MD5Encrypt(std::string_view strText) {
    md5_ctx hash;
    md5_init(&hash);
    if (!strText.empty()) md5_update(&hash, strText.size(), engine::AsBytes(strText).data());
    std::array<uint8_t, MD5_DIGEST_SIZE> digest{};
    md5_digest(&hash, digest.size(), digest.data());
    // The result can exceed sixteen bytes, as U+FFFD takes three in UTF-8.
    return ValidUtf8(engine::AsText(digest));
}

int64_t UUID() {
    constexpr uint64_t kVersionBits = uint64_t{4} << 60;
    // The shift binds before the or, clearing the top four bits for 0100. The sign bit stays 0.
    return static_cast<int64_t>(kVersionBits | engine::random::Entropy() >> 4);
}

}  // namespace UtilsExtend
