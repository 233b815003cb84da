#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/script/script_table.h"

/// A game module as it travels: "SVMODULE", an Ed25519 signature of all that follows, the interface stamp of the
/// engine it was built against, and the shared object. Nothing of it runs before both are found sound.
namespace engine::script {

using PublicKey = std::array<uint8_t, 32>;
/// The secret half of a key pair is kept as its 32-byte seed.
using Seed = std::array<uint8_t, 32>;
constexpr size_t kStampLength = 32;

/// The stamp of the engine headers that this engine was built from: kStampLength hexadecimal digits.
std::string_view InterfaceStamp();

/// The key that every module must be signed with. Set once, by the native shell, before any module is loaded; a later
/// call with another key throws std::logic_error.
void TrustKey(const PublicKey& key);

/// Why the sealed bytes must not run: not a module, no trusted key, a wrong signature, another stamp. Empty when they
/// may. Runs none of them.
std::string Check(ByteView sealed);

/// Loads the module as a fresh copy, with statics of its own, and returns its table. Earlier loads stay mapped, since
/// objects of theirs may live on. Throws std::runtime_error naming the fault; nothing of the module has run then.
const Table& Load(ByteView sealed, const std::string& name);

// For the build.

/// Throws std::invalid_argument for a stamp of the wrong length.
Bytes Seal(ByteView shared_object, std::string_view stamp, const Seed& seed);
PublicKey PublicKeyOf(const Seed& seed);
/// A new seed from the system's source of chance.
Seed NewSeed();

}  // namespace engine::script
