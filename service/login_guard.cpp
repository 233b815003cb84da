#include "service/login_guard.h"

#include <algorithm>

namespace service {

std::optional<LoginGuard::Permit> LoginGuard::TryCheck() {
    int running = running_.load();
    do {
        if (running >= kChecksAtOnce) return std::nullopt;
    } while (!running_.compare_exchange_weak(running, running + 1));
    return Permit(running_);
}

int64_t LoginGuard::WaitSeconds(int64_t account, int64_t now_seconds) const {
    const std::lock_guard lock(mutex_);
    const auto found = failures_.find(account);
    return found == failures_.end() ? 0 : std::max<int64_t>(0, found->second.until_seconds - now_seconds);
}

void LoginGuard::Failed(int64_t account, int64_t now_seconds) {
    const std::lock_guard lock(mutex_);
    Failures& failures = failures_[account];
    ++failures.count;
    if (failures.count <= kFreeFailures) return;
    // Capped before the shift, which could otherwise overflow after sixty failures.
    const int doublings = std::min(failures.count - kFreeFailures - 1, 16);
    failures.until_seconds = now_seconds + std::min(kFirstWaitSeconds << doublings, kLongestWaitSeconds);
}

void LoginGuard::Succeeded(int64_t account) {
    const std::lock_guard lock(mutex_);
    failures_.erase(account);
}

}  // namespace service
