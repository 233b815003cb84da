#pragma once

#include <optional>

#include "engine/base/bytes.h"

// DES in CBC mode with PKCS#7 padding, as the TCP transport speaks it. Key and vector have eight bytes each. A failure
// is logged and gives nothing.
namespace UtilsExtend {

std::optional<engine::Bytes> EncryptFromBytes(engine::ByteView cryptBytes, engine::ByteView tmpkey,
                                              engine::ByteView tmpiv);

std::optional<engine::Bytes> DecryptFromBytes(engine::ByteView cryptBytes, engine::ByteView tmpkey,
                                              engine::ByteView tmpiv);

}  // namespace UtilsExtend
