/*
 * Checks typed credentials by length, keeps the last pair between runs, and turns an accepted
 * login reply into session state, making the reply's character the live record when it has one.
 */
#include "pages/login_rules.h"

#include "core/player/data_base.h"
#include "engine/storage/key_ring.h"
#include "foundation/cache/player_cache.h"
#include "foundation/text/characters.h"
#include "net/http/service_provider.h"

namespace Pages::Login {
namespace {

bool Within(std::string_view text, int min, int max) {
    // Counts characters rather than bytes, so a four-character Chinese name passes a minimum of 4
    // as 4, not as its 12 UTF-8 bytes.
    const auto length = static_cast<int>(UtilsExtend::Characters(text).size());
    return length >= min && length <= max;
}

}  // namespace

std::optional<std::string> CheckInput(std::string_view account, std::string_view passwd) {
    if (!Within(account, kAccountMin, kAccountMax)) return kBadAccount;
    if (!Within(passwd, kPasswdMin, kPasswdMax)) return kBadPasswd;
    return std::nullopt;
}

void Remember(const std::string& account, const std::string& passwd) {
    PlayerCache::StoreInLocal(kAccountKey, account);
    engine::TheKeyRing().Set(kPasswdSecret, passwd);
}

std::string RememberedAccount() {
    return PlayerCache::RestoreInLocal<std::string>(kAccountKey);
}

std::string RememberedPasswd() {
    return engine::TheKeyRing().Get(kPasswdSecret).value_or("");
}

bool HasCharacter(const Data::ResLoginToGame& reply) {
    // The null test must stay first, as the other two read through Data.
    return reply.Data && reply.Data->Level != 0 && !std::string_view(reply.Data->RoleName).empty();
}

bool TakeOver(const Data::ResLoginToGame& reply) {
    // Token and account id are set before the character test, so a login without a character
    // leaves them set too.
    ServiceProvider::SetLoginToken(reply.Token);
    ServiceProvider::uidTmp = reply.AccountId;
    if (!HasCharacter(reply)) return false;
    DataBase::SetRoleData(*reply.Data);
    return true;
}

}  // namespace Pages::Login
