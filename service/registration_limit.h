#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace service {

/// How many accounts one network address may make: a few at once, as a family or a player who changes their mind
/// would, then one more each while. It is charged only for registrations whose password is checked, and so grows no
/// faster than those checks go; besides, it forgets the least owed of its addresses once it holds kMostAddresses.
/// Safe on any thread.
class RegistrationLimit {
public:
    static constexpr int kAccountsAtOnce = 5;
    static constexpr int64_t kSecondsPerAccount = int64_t{12} * 60;
    static constexpr size_t kMostAddresses = 4096;

    /// Counts a registration from the address (as the peer's text, "127.0.0.1" or "::1"), unless it has had its fill:
    /// then nothing is counted, and the answer is the seconds until it may register again. 0 when counted.
    int64_t Take(std::string_view address, int64_t now_seconds);
    /// Gives back what Take counted, for a registration that went no further.
    void GiveBack(std::string_view address);
    /// How many addresses are remembered.
    size_t Addresses() const;

private:
    mutable std::mutex mutex_;
    /// For each address, the time at which it owes nothing.
    std::map<std::string, int64_t> free_at_;
};

}  // namespace service
