#pragma once

#include <string>
#include <string_view>

#include "engine/base/bytes.h"

/// Passwords and tokens, of which the service keeps only hashes. Safe on any thread.
namespace service {

/// Argon2id, with its salt and costs in the result. Slow on purpose.
std::string HashPassword(std::string_view password);
bool PasswordMatches(const std::string& hash, std::string_view password);

/// 256 random bits, in hexadecimal.
std::string NewToken();
engine::Bytes HashToken(std::string_view token);

}  // namespace service
