#include "service/registration_limit.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>

namespace service {
namespace {

constexpr int64_t kMostOwed = RegistrationLimit::kAccountsAtOnce * RegistrationLimit::kSecondsPerAccount;

/// What the address is known by. A household is given a whole block of IPv6 addresses (a /64), so the block counts as
/// one address; a text that is no address counts as itself.
std::string Key(std::string_view address) {
    std::string text(address);
    std::array<uint8_t, 16> bytes{};
    if (inet_pton(AF_INET, text.c_str(), bytes.data()) == 1) return {bytes.begin(), bytes.begin() + 4};
    if (inet_pton(AF_INET6, text.c_str(), bytes.data()) != 1) return text;
    // An IPv4 address that reached an IPv6 socket counts as the IPv4 address.
    constexpr std::array<uint8_t, 12> kMappedPrefix{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::equal(kMappedPrefix.begin(), kMappedPrefix.end(), bytes.begin())) {
        return {bytes.begin() + kMappedPrefix.size(), bytes.end()};
    }
    constexpr size_t kBlockBytes = 8;
    return {bytes.begin(), bytes.begin() + kBlockBytes};
}

}  // namespace

int64_t RegistrationLimit::Take(std::string_view address, int64_t now_seconds) {
    const std::string key = Key(address);
    const std::lock_guard lock(mutex_);
    auto found = free_at_.find(key);
    if (found == free_at_.end()) {
        if (free_at_.size() >= kMostAddresses) {
            std::erase_if(free_at_, [&](const auto& entry) { return entry.second <= now_seconds; });
        }
        if (free_at_.size() >= kMostAddresses) {
            free_at_.erase(std::ranges::min_element(free_at_, {}, [](const auto& entry) { return entry.second; }));
        }
        found = free_at_.emplace(key, now_seconds).first;
    }
    int64_t& free_at = found->second;
    const int64_t owed = std::max(free_at, now_seconds) + kSecondsPerAccount - now_seconds;
    if (owed > kMostOwed) return owed - kMostOwed;
    free_at = now_seconds + owed;
    return 0;
}

void RegistrationLimit::GiveBack(std::string_view address) {
    const std::lock_guard lock(mutex_);
    const auto found = free_at_.find(Key(address));
    if (found != free_at_.end()) found->second -= kSecondsPerAccount;
}

size_t RegistrationLimit::Addresses() const {
    const std::lock_guard lock(mutex_);
    return free_at_.size();
}

}  // namespace service
