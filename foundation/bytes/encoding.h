#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"

namespace UtilsExtend {

/// Two lower-case hexadecimal digits a byte.
std::string ByesToHex(engine::ByteView by);

/// Standard Base64: padded, on one line.
std::string ToBase64(engine::ByteView bys);

/// White space is skipped. Throws std::invalid_argument for anything else that is not Base64.
engine::Bytes Base64ToBytes(std::string_view base64String);

/// The sixteen bytes of the MD5 digest read as UTF-8, not as hexadecimal digits; invalid ones become U+FFFD.
std::string MD5Encrypt(std::string_view strText);

/// A fresh positive id: the bits 0100, then sixty random ones.
int64_t UUID();

}  // namespace UtilsExtend
