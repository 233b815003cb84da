/*
 * Seals shared objects into signed modules and, on the other side, checks and loads them. Seal and
 * Check share one layout through the constants and the small view helpers, so a change to it must
 * keep both in step. Load goes through Check before it makes a memory file, hands that file to the
 * dynamic loader and asks the module for its table. The key set by TrustKey is state of the whole
 * process, and without it Check refuses every module.
 */
#include "engine/script/script_module.h"

#include <dlfcn.h>
#include <sodium.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/base/log.h"
#include "engine_interface_stamp.h"

namespace engine::script {
namespace {

constexpr std::string_view kMagic = "SVMODULE";
constexpr size_t kSignatureLength = crypto_sign_BYTES;
// 8 bytes of magic, 64 of signature and 32 of stamp: the shared object begins at byte 104.
constexpr size_t kHeaderLength = kMagic.size() + kSignatureLength + kStampLength;

// The header writes these sizes as plain numbers, without libsodium; a mismatch would let its
// calls run past the arrays.
static_assert(sizeof(PublicKey) == crypto_sign_PUBLICKEYBYTES);
static_assert(sizeof(Seed) == crypto_sign_SEEDBYTES);

std::optional<PublicKey>& Trusted() {
    static std::optional<PublicKey> key;
    return key;
}

void StartSodium() {
    // A repeated call returns 1, which is no failure, so each entry point may start the library
    // again.
    if (sodium_init() < 0) throw std::runtime_error("Cannot start libsodium");
}

// The signed part is the stamp and the shared object together. The caller must have checked the
// length, since subspan does not.
ByteView Signed(ByteView sealed) {
    return sealed.subspan(kMagic.size() + kSignatureLength);
}

std::string_view StampOf(ByteView sealed) {
    return AsText(Signed(sealed).first(kStampLength));
}

ByteView SharedObjectOf(ByteView sealed) {
    return sealed.subspan(kHeaderLength);
}

// A single write may take only part: if 600 of 1000 bytes go through, the next round offers the
// other 400. An interrupted call is simply repeated.
void WriteAll(int descriptor, ByteView bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw std::system_error(errno, std::generic_category(), "Cannot write the module");
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
}

}  // namespace

std::string_view InterfaceStamp() {
    return kEngineInterfaceStamp;
}

void TrustKey(const PublicKey& key) {
    // Setting the same key again is allowed and changes nothing.
    if (Trusted() && *Trusted() != key) throw std::logic_error("Another key is trusted already");
    Trusted() = key;
}

// The order matters. The length is tested first, because the later steps cut views at fixed
// offsets; a file of exactly kHeaderLength bytes is refused too, as it holds no shared object. The
// stamp is compared after the signature that covers it.
std::string Check(ByteView sealed) {
    if (sealed.size() <= kHeaderLength || AsText(sealed.first(kMagic.size())) != kMagic) return "not a game module";
    if (!Trusted()) return "no key is trusted";
    StartSodium();
    const ByteView content = Signed(sealed);
    if (crypto_sign_verify_detached(sealed.data() + kMagic.size(), content.data(), content.size(), Trusted()->data()) !=
        0) {
        return "the signature is wrong";
    }
    if (StampOf(sealed) != InterfaceStamp()) {
        return fmt::format("built for the engine {}, not {}", StampOf(sealed), InterfaceStamp());
    }
    return "";
}

const Table& Load(ByteView sealed, const std::string& name) {
    if (const std::string fault = Check(sealed); !fault.empty()) {
        throw std::runtime_error(fmt::format("{} cannot run: {}", name, fault));
    }
    // The memory file stays open for good: the loader maps from it, and a new one for every load keeps the copies
    // apart. dlclose is never called, since objects and code of an earlier load may still be in use.
    const int descriptor = memfd_create(name.c_str(), MFD_CLOEXEC);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "Cannot make a memory file");
    WriteAll(descriptor, SharedObjectOf(sealed));

    const std::string path = fmt::format("/proc/self/fd/{}", descriptor);
    // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a later call.
    // RTLD_LOCAL keeps the module's symbols from serving modules loaded afterwards.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const std::string reason = dlerror();
        close(descriptor);
        throw std::runtime_error(fmt::format("{} cannot be loaded: {}", name, reason));
    }
    auto entry = reinterpret_cast<TableEntry>(dlsym(handle, kTableEntry));
    if (!entry) throw std::runtime_error(fmt::format("{} has no {}", name, kTableEntry));
    log::Info("Loaded {} from memory file {}", name, descriptor);
    return entry();
}

// Builds the layout front to back, leaving 64 zero bytes where the signature goes. A shared object
// of 1000 bytes gives 1104 in all.
Bytes Seal(ByteView shared_object, std::string_view stamp, const Seed& seed) {
    if (stamp.size() != kStampLength) throw std::invalid_argument("A stamp has 32 characters");
    StartSodium();
    std::array<uint8_t, crypto_sign_PUBLICKEYBYTES> public_key{};
    std::array<uint8_t, crypto_sign_SECRETKEYBYTES> secret_key{};
    crypto_sign_seed_keypair(public_key.data(), secret_key.data(), seed.data());

    Bytes sealed;
    sealed.reserve(kHeaderLength + shared_object.size());
    for (const char letter : kMagic) sealed.push_back(static_cast<uint8_t>(letter));
    sealed.resize(kMagic.size() + kSignatureLength);
    for (const char letter : stamp) sealed.push_back(static_cast<uint8_t>(letter));
    sealed.insert(sealed.end(), shared_object.begin(), shared_object.end());
    // This view points into `sealed`, so nothing may be appended from here on. The signature is
    // written into the gap ahead of it.
    const ByteView content = Signed(sealed);
    crypto_sign_detached(sealed.data() + kMagic.size(), nullptr, content.data(), content.size(), secret_key.data());
    // An ordinary fill of a dying array could be optimised away; this one is not.
    sodium_memzero(secret_key.data(), secret_key.size());
    return sealed;
}

// The same seed gives the same key pair each time, so the public key need not be stored beside it.
PublicKey PublicKeyOf(const Seed& seed) {
    StartSodium();
    PublicKey public_key{};
    std::array<uint8_t, crypto_sign_SECRETKEYBYTES> secret_key{};
    crypto_sign_seed_keypair(public_key.data(), secret_key.data(), seed.data());
    sodium_memzero(secret_key.data(), secret_key.size());
    return public_key;
}

Seed NewSeed() {
    StartSodium();
    Seed seed{};
    randombytes_buf(seed.data(), seed.size());
    return seed;
}

}  // namespace engine::script
