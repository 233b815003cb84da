#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string_view>

/// The developer's log. Safe to use from any thread.
namespace engine::log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view text);

template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Lines below `level` are no longer printed. Listeners still get them.
void SetPrintedLevel(Level level);

/// Hands every line to `receive` for as long as it lives, on the thread that wrote the line.
class Listener {
public:
    using Receiver = std::function<void(Level, std::string_view)>;

    explicit Listener(Receiver receive);
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener();

private:
    Receiver receive_;
};

/// Runs `action`. An exception is logged as "<what>: <message>" and goes no further. False when there was one.
template <typename Action>
bool Guard(std::string_view what, Action&& action) {
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const std::exception& error) {
        Error("{}: {}", what, error.what());
        return false;
    }
}

}  // namespace engine::log
