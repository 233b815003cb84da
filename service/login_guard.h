#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace service {

/// Keeps password checks, each of which takes tens of megabytes and a tenth of a second, from starving the service:
/// few run at once, a few more wait a short while for one, and an account's repeated failures make its next try wait
/// longer each time. Safe on any thread.
///
/// Logins of trusted accounts go first: those whose last try was neither a wrong password nor made while another login
/// of the same account was going on, which a player's own device never does. Registrations come last, and never take
/// the last check, so that a flood of them leaves logins a check of their own.
class LoginGuard {
public:
    /// How many password checks may run at once.
    static constexpr int kChecksAtOnce = 2;
    /// How many logins and registrations may wait for a check. Each holds one of the service's threads, of which
    /// there are at least eight: the rest go on answering everything else.
    static constexpr int kMostWaiting = 4;
    /// How long one may wait for a check before it is refused as busy. A check costs about a tenth of a second of a
    /// processor, so on a quiet machine the last of those waiting has its turn after three checks or so; but a flood
    /// that keeps every processor busy makes each check take many times as long, and a trusted login that waited one
    /// second was then refused. Three seconds still leave most of the ten that the game gives a request.
    static constexpr std::chrono::milliseconds kLongestWait{3000};
    /// Failures in a row that an account may have before its tries are slowed down.
    static constexpr int kFreeFailures = 3;
    /// The wait after the first failure beyond the free ones, which doubles with each further failure.
    static constexpr int64_t kFirstWaitSeconds = 2;
    static constexpr int64_t kLongestWaitSeconds = 300;

    /// Holds one of the places for a password check while it lives.
    class Permit {
    public:
        Permit(LoginGuard& guard, std::optional<int64_t> account) : guard_(&guard), account_(account) {}
        Permit(Permit&& other) noexcept
            : guard_(std::exchange(other.guard_, nullptr)), account_(std::exchange(other.account_, std::nullopt)) {}
        Permit(const Permit&) = delete;
        Permit& operator=(const Permit&) = delete;
        Permit& operator=(Permit&&) = delete;
        ~Permit() {
            if (guard_) guard_->Release(account_);
        }

    private:
        LoginGuard* guard_;
        std::optional<int64_t> account_;
    };

    explicit LoginGuard(std::chrono::milliseconds longest_wait = kLongestWait) : longest_wait_(longest_wait) {}

    /// A check of the account's password, waited for up to the longest wait; none when the service is busy, or when
    /// another login of the account is being checked or waiting already.
    std::optional<Permit> CheckLogin(int64_t account);
    /// A check of a new account's password, on the same terms behind the logins, and never the last one free.
    std::optional<Permit> CheckRegistration();
    /// How many are waiting for a check now.
    int Waiting() const;

    /// The seconds that the account must still wait before its password is checked again; 0 when it may be now.
    int64_t WaitSeconds(int64_t account, int64_t now_seconds) const;
    void Failed(int64_t account, int64_t now_seconds);
    void Succeeded(int64_t account);

private:
    struct Failures {
        int count = 0;
        int64_t until_seconds = 0;
        /// A login of the account came while another was going on.
        bool crowded = false;
    };
    /// One who waits for a check, on the stack of its own thread.
    struct Waiter {
        std::optional<int64_t> account;
        uint64_t arrival = 0;
        bool granted = false;
        /// Gave its place up to a login that goes before it.
        bool dropped = false;
    };

    std::optional<Permit> Check(std::optional<int64_t> account);
    /// Takes one who waits out of the queue, and its account out of those being checked.
    void Unqueue(const Waiter& waiter);
    /// Lower goes first. Read anew whenever a check comes free: an account may lose its trust while it waits.
    int Rank(const Waiter& waiter) const;
    bool Before(const Waiter& one, const Waiter& other) const;
    /// Hands the free checks to the best of the waiters that may take them.
    void Grant();
    void Release(const std::optional<int64_t>& account);

    std::chrono::milliseconds longest_wait_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int running_ = 0;
    uint64_t arrivals_ = 0;
    std::vector<Waiter*> waiting_;
    /// The accounts whose login is being checked or waits.
    std::set<int64_t> busy_accounts_;
    std::map<int64_t, Failures> failures_;
};

}  // namespace service
