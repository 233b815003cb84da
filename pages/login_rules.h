#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/messages/account.h"

// The rules of signing in, apart from the screen that offers them.
namespace Pages::Login {

inline constexpr int kAccountMin = 4;
inline constexpr int kAccountMax = 10;
inline constexpr int kPasswdMin = 4;
inline constexpr int kPasswdMax = 20;
inline constexpr const char* kBadAccount = "账号不正确";
inline constexpr const char* kBadPasswd = "密码不正确";
/// Where the remembered account and password are kept.
inline constexpr const char* kAccountKey = "localAccount";
inline constexpr const char* kPasswdSecret = "localPasswd";

/// Why the account and password may not be sent, the account's fault first; empty when they may. Lengths count
/// characters.
std::optional<std::string> CheckInput(std::string_view account, std::string_view passwd);

/// Remembers the account in the preferences and the password in the key ring. Without a key ring the password is not
/// remembered at all.
void Remember(const std::string& account, const std::string& passwd);
/// The remembered account and password; empty texts for what is not remembered.
std::string RememberedAccount();
std::string RememberedPasswd();

/// Whether the login's reply carries a character to play: one with a level and a name.
bool HasCharacter(const Data::ResLoginToGame& reply);

/// Takes over what an accepted login gives: its token, its account, and its character when it has one, which becomes
/// the live record and is saved. True when there was a character.
bool TakeOver(const Data::ResLoginToGame& reply);

}  // namespace Pages::Login
