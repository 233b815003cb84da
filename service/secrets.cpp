/*
 * Hashes and checks passwords, and makes and hashes tokens, with libsodium. Each of the public
 * functions starts the library first, so callers need no setup and no order of calls.
 */
#include "service/secrets.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

#include "foundation/bytes/encoding.h"

namespace service {
namespace {

constexpr size_t kTokenBytes = 32;

// sodium_init returns 1 when it has run already, so only a negative result is a failure.
void StartSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

}  // namespace

std::string HashPassword(std::string_view password) {
    StartSodium();
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("no memory to hash a password");
    }
    return hash.data();
}

bool PasswordMatches(const std::string& hash, std::string_view password) {
    StartSodium();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string NewToken() {
    StartSodium();
    std::array<uint8_t, kTokenBytes> bits{};
    randombytes_buf(bits.data(), bits.size());
    return UtilsExtend::ByesToHex(bits);
}

// No key and no salt, so equal tokens give equal hashes and a token can be looked up by its hash;
// a password's hash differs each time and has to go through PasswordMatches.
engine::Bytes HashToken(std::string_view token) {
    StartSodium();
    engine::Bytes hash(crypto_generichash_BYTES);
    crypto_generichash(hash.data(), hash.size(), engine::AsBytes(token).data(), token.size(), nullptr, 0);
    return hash;
}

}  // namespace service
