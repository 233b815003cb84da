#pragma once

#include <nlohmann/json.hpp>

#include <exception>
#include <string_view>

#include "engine/base/log.h"
#include "foundation/json/json_text.h"

/// A log that can be switched off as a whole: while `show` is false every call does nothing. Each call writes its
/// arguments as one JSON array, such as ["血量",30]. Main thread only.
class LoggerHelper {
public:
    static inline bool show = true;

    template <typename... Args>
    static void Error(const Args&... args) {
        Write(engine::log::Level::Error, args...);
    }
    template <typename... Args>
    static void Debug(const Args&... args) {
        Write(engine::log::Level::Info, args...);
    }
    template <typename... Args>
    static void Warning(const Args&... args) {
        Write(engine::log::Level::Warning, args...);
    }
    /// The exception as an error, then `path` as information.
    static void Except(const std::exception& ex, std::string_view path);

private:
    template <typename... Args>
    static void Write(engine::log::Level level, const Args&... args) {
        if (!show) return;
        engine::log::Write(level, UtilsExtend::JsonText(UtilsExtend::Json::array({UtilsExtend::Json(args)...})));
    }
};
