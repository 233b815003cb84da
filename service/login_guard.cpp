/*
 * Shares out a few places for password checks under one mutex. Check queues the caller as a Waiter
 * on its own stack, lets Grant fill the free places by rank, then sleeps until it is granted,
 * pushed out or past its deadline. Release frees a place and runs Grant again. Failed and
 * Succeeded keep the failures by account, which set both a waiter's rank and the wait that
 * WaitSeconds reports.
 */
#include "service/login_guard.h"

#include <algorithm>

namespace service {

std::optional<LoginGuard::Permit> LoginGuard::CheckLogin(int64_t account) {
    return Check(account);
}

std::optional<LoginGuard::Permit> LoginGuard::CheckRegistration() {
    return Check(std::nullopt);
}

int LoginGuard::Waiting() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(waiting_.size());
}

std::optional<LoginGuard::Permit> LoginGuard::Check(std::optional<int64_t> account) {
    const auto deadline = std::chrono::steady_clock::now() + longest_wait_;
    std::unique_lock lock(mutex_);
    if (account && !busy_accounts_.insert(*account).second) {
        // A second login of an account that already waits or runs is refused, and the mark lowers
        // the account's rank until Succeeded clears it.
        failures_[*account].crowded = true;
        return std::nullopt;
    }
    Waiter me{.account = account, .arrival = arrivals_++};
    const auto leave = [&] {
        Unqueue(me);
        return std::nullopt;
    };
    waiting_.push_back(&me);
    Grant();
    if (me.granted) return Permit(*this, account);

    if (std::ssize(waiting_) > kMostWaiting) {
        // Before puts the next to be served first, so the largest element is the one served last;
        // that may be the newcomer itself.
        Waiter* const last =
            *std::ranges::max_element(waiting_, [&](auto* one, auto* other) { return Before(*one, *other); });
        if (last == &me) return leave();
        // The one behind gives up its place, and hears so at once rather than at the end of its wait.
        Unqueue(*last);
        last->dropped = true;
        changed_.notify_all();
    }
    // The condition is looked at once more at the deadline, so a grant that came just in time is
    // kept and its place not lost.
    if (!changed_.wait_until(lock, deadline, [&] { return me.granted || me.dropped; })) return leave();
    if (me.dropped) return std::nullopt;
    return Permit(*this, account);
}

void LoginGuard::Unqueue(const Waiter& waiter) {
    std::erase(waiting_, &waiter);
    if (waiter.account) busy_accounts_.erase(*waiter.account);
}

// The lowest goes first: accounts without failures, then those with a failure or crowding, then
// registrations.
int LoginGuard::Rank(const Waiter& waiter) const {
    if (!waiter.account) return 2;
    const auto found = failures_.find(*waiter.account);
    const bool trusted = found == failures_.end() || (found->second.count == 0 && !found->second.crowded);
    return trusted ? 0 : 1;
}

bool LoginGuard::Before(const Waiter& one, const Waiter& other) const {
    const int one_rank = Rank(one);
    const int other_rank = Rank(other);
    return one_rank != other_rank ? one_rank < other_rank : one.arrival < other.arrival;
}

void LoginGuard::Grant() {
    bool granted = false;
    for (;;) {
        Waiter* best = nullptr;
        for (Waiter* waiter : waiting_) {
            // Registrations leave one place free for logins: with one place left a login sees 1
            // and may go, a registration sees 0 and stays queued.
            const int free = kChecksAtOnce - running_ - (waiter->account ? 0 : 1);
            if (free > 0 && (!best || Before(*waiter, *best))) best = waiter;
        }
        if (!best) break;
        best->granted = granted = true;
        ++running_;
        std::erase(waiting_, best);
    }
    if (granted) changed_.notify_all();
}

void LoginGuard::Release(const std::optional<int64_t>& account) {
    const std::lock_guard lock(mutex_);
    --running_;
    if (account) busy_accounts_.erase(*account);
    Grant();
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
    // Failures past the free ones wait kFirstWaitSeconds times 1, 2, 4 and so on, up to
    // kLongestWaitSeconds.
    failures.until_seconds = now_seconds + std::min(kFirstWaitSeconds << doublings, kLongestWaitSeconds);
}

void LoginGuard::Succeeded(int64_t account) {
    const std::lock_guard lock(mutex_);
    failures_.erase(account);
}

}  // namespace service
