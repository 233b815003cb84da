/*
 * Collects logged warnings and errors under a mutex, as they may come from any thread, and
 * compares them with the expectations only when TakeUnexpected is called.
 */
#include "tools/playtest/log_watch.h"

namespace playtest {

LogWatch::LogWatch()
    : listener_([this](engine::log::Level level, std::string_view text) {
          if (level == engine::log::Level::Info) return;
          const std::lock_guard lock(mutex_);
          lines_.emplace_back(level, text);
      }) {}

void LogWatch::Expect(std::string part, int line, bool whole) {
    const std::lock_guard lock(mutex_);
    expectations_.push_back({.part = std::move(part), .line = line, .whole = whole});
}

// Returns the first uncovered line and forgets all of them. The inner loop does not stop at a
// match, so one line can meet several expectations.
std::optional<std::string> LogWatch::TakeUnexpected() {
    const std::lock_guard lock(mutex_);
    std::optional<std::string> unexpected;
    for (const auto& [level, text] : lines_) {
        bool expected = false;
        for (Expectation& expectation : expectations_) {
            if (!expectation.Covers(text)) continue;
            expectation.met = true;
            expected = true;
        }
        if (!expected && !unexpected) {
            unexpected = (level == engine::log::Level::Error ? "error: " : "warning: ") + text;
        }
    }
    lines_.clear();
    return unexpected;
}

// Only TakeUnexpected marks expectations as met, so call it first, or lines still waiting do not
// count.
std::optional<LogWatch::Expectation> LogWatch::Unmet() const {
    const std::lock_guard lock(mutex_);
    for (const Expectation& expectation : expectations_) {
        if (!expectation.met) return expectation;
    }
    return std::nullopt;
}

}  // namespace playtest
