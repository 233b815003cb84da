#include "foundation/bytes/cipher.h"

#include <nettle/cbc.h>
#include <nettle/des.h>
#include <sodium/utils.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/log.h"

namespace UtilsExtend {
namespace {

/// One pass over one message. Wipes its key when it goes.
class DesCbc {
public:
    DesCbc(engine::ByteView key, engine::ByteView vector) {
        if (key.size() != DES_KEY_SIZE || vector.size() != DES_BLOCK_SIZE) {
            throw std::invalid_argument("key and vector must have 8 bytes each");
        }
        des_set_key(&state_.ctx, key.data());
        CBC_SET_IV(&state_, vector.data());
    }
    DesCbc(const DesCbc&) = delete;
    DesCbc& operator=(const DesCbc&) = delete;
    ~DesCbc() { sodium_memzero(&state_, sizeof state_); }

    engine::Bytes Encrypt(engine::ByteView plain) {
        const auto padding = static_cast<uint8_t>(DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE);
        engine::Bytes bytes(plain.size() + padding, padding);
        std::copy(plain.begin(), plain.end(), bytes.begin());
        CBC_ENCRYPT(&state_, des_encrypt, bytes.size(), bytes.data(), bytes.data());
        return bytes;
    }

    engine::Bytes Decrypt(engine::ByteView cipher) {
        if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) {
            throw std::invalid_argument("the input is not a whole number of blocks");
        }
        engine::Bytes bytes(cipher.size());
        CBC_DECRYPT(&state_, des_decrypt, bytes.size(), bytes.data(), cipher.data());
        const uint8_t padding = bytes.back();
        if (padding == 0 || padding > DES_BLOCK_SIZE ||
            std::count(bytes.end() - padding, bytes.end(), padding) != padding) {
            throw std::invalid_argument("the padding is wrong");
        }
        bytes.erase(bytes.end() - padding, bytes.end());
        return bytes;
    }

private:
    struct CBC_CTX(des_ctx, DES_BLOCK_SIZE) state_ {};
};

}  // namespace

std::optional<engine::Bytes> EncryptFromBytes(engine::ByteView cryptBytes, engine::ByteView tmpkey,
                                              engine::ByteView tmpiv) {
    std::optional<engine::Bytes> result;
    engine::log::Guard("Cannot encipher", [&] { result = DesCbc(tmpkey, tmpiv).Encrypt(cryptBytes); });
    return result;
}

std::optional<engine::Bytes> DecryptFromBytes(engine::ByteView cryptBytes, engine::ByteView tmpkey,
                                              engine::ByteView tmpiv) {
    std::optional<engine::Bytes> result;
    engine::log::Guard("Cannot decipher", [&] { result = DesCbc(tmpkey, tmpiv).Decrypt(cryptBytes); });
    return result;
}

}  // namespace UtilsExtend
