#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace service {

/// Keeps password checks, each of which takes tens of megabytes and a tenth of a second, from starving the service:
/// few run at once, and an account's repeated failures make its next try wait longer each time. Safe on any thread.
class LoginGuard {
public:
    /// How many password checks may run at once.
    static constexpr int kChecksAtOnce = 2;
    /// Failures in a row that an account may have before its tries are slowed down.
    static constexpr int kFreeFailures = 3;
    /// The wait after the first failure beyond the free ones, which doubles with each further failure.
    static constexpr int64_t kFirstWaitSeconds = 2;
    static constexpr int64_t kLongestWaitSeconds = 300;

    /// Holds one of the places for a password check while it lives.
    class Permit {
    public:
        explicit Permit(std::atomic<int>& running) : running_(&running) {}
        Permit(Permit&& other) noexcept : running_(std::exchange(other.running_, nullptr)) {}
        Permit(const Permit&) = delete;
        Permit& operator=(const Permit&) = delete;
        Permit& operator=(Permit&&) = delete;
        ~Permit() {
            if (running_) running_->fetch_sub(1);
        }

    private:
        std::atomic<int>* running_;
    };

    /// None when kChecksAtOnce checks are running already: the caller refuses at once.
    std::optional<Permit> TryCheck();

    /// The seconds that the account must still wait before its password is checked again; 0 when it may be now.
    int64_t WaitSeconds(int64_t account, int64_t now_seconds) const;
    void Failed(int64_t account, int64_t now_seconds);
    void Succeeded(int64_t account);

private:
    struct Failures {
        int count = 0;
        int64_t until_seconds = 0;
    };

    std::atomic<int> running_ = 0;
    mutable std::mutex mutex_;
    std::map<int64_t, Failures> failures_;
};

}  // namespace service
