/*
 * Writes both lines as plain text, not as JSON arrays.
 */
#include "shell/ui/logger_helper.h"

void LoggerHelper::Except(const std::exception& ex, std::string_view path) {
    if (!show) return;
    engine::log::Error("{}", ex.what());
    engine::log::Info("{}", path);
}
