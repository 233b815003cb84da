/*
 * Sends each line to stderr through spdlog and then to the registered listeners, all under one
 * lock that also guards the list of receivers.
 */
#include "engine/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>
#include <vector>

namespace engine::log {
namespace {

struct Output {
    // Recursive, so that a receiver may itself log from within Write on the same thread.
    std::recursive_mutex mutex;
    spdlog::logger logger{"sorvane", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    std::vector<const Listener::Receiver*> receivers;
};

Output& TheOutput() {
    // Never destroyed: other statics may still log while the process ends.
    static Output& output = *new Output;
    return output;
}

spdlog::level::level_enum ToSpdlog(Level level) {
    switch (level) {
        case Level::Info: return spdlog::level::info;
        case Level::Warning: return spdlog::level::warn;
        case Level::Error: break;
    }
    return spdlog::level::err;
}

}  // namespace

void Write(Level level, std::string_view text) {
    Output& output = TheOutput();
    const std::scoped_lock lock(output.mutex);
    output.logger.log(ToSpdlog(level), text);
    // Runs whatever the printed level is, since that level filters only inside the logger.
    for (const Listener::Receiver* receive : output.receivers) (*receive)(level, text);
}

void SetPrintedLevel(Level level) {
    TheOutput().logger.set_level(ToSpdlog(level));
}

Listener::Listener(Receiver receive) : receive_(std::move(receive)) {
    const std::scoped_lock lock(TheOutput().mutex);
    // The list holds the address of the member, so a listener must stay in place while registered.
    TheOutput().receivers.push_back(&receive_);
}

Listener::~Listener() {
    // Waits for a Write on another thread to finish, so receive_ is not destroyed while it runs
    // there.
    const std::scoped_lock lock(TheOutput().mutex);
    std::erase(TheOutput().receivers, &receive_);
}

}  // namespace engine::log
