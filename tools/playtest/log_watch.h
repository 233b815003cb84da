#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace playtest {

/// Hears every warning and error that the game, the engine or the local service logs, on whatever thread, and tells
/// the expected ones from the rest. A script expects a line by a part of its text.
class LogWatch {
public:
    LogWatch();

    /// From now on lines holding `part` are expected, or with `whole` only lines that are exactly `part`; `line` is
    /// the script's line that said so.
    void Expect(std::string part, int line, bool whole = false);

    /// The first line logged since the last call that no expectation covers, prefixed with its level. The lines
    /// after it are dropped, since they usually follow from it.
    std::optional<std::string> TakeUnexpected();

    struct Expectation {
        std::string part;
        int line = 0;
        bool whole = false;
        bool met = false;

        bool Covers(const std::string& text) const {
            return whole ? text == part : text.find(part) != std::string::npos;
        }
    };

    /// The first expectation that no logged line has met.
    std::optional<Expectation> Unmet() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<engine::log::Level, std::string>> lines_;
    std::vector<Expectation> expectations_;
    engine::log::Listener listener_;
};

}  // namespace playtest
