#pragma once

#include "engine/base/log.h"

/// The game's error log, which can be switched off as a whole.
namespace Log {

inline bool show = true;

/// One entry for each value.
template <typename... Values>
void Errors(const Values&... error) {
    if (show) (engine::log::Error("{}", error), ...);
}

template <typename Value, typename... Values>
void Error(const Value& val, const Values&... error) {
    Errors(val, error...);
}

}  // namespace Log
