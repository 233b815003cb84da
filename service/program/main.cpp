/*
 * Runs the service as a program of its own until it is told to stop. Options begin as defaults,
 * the command line overwrites them through SetAddress and the bound fields, and only then does
 * ServeUntilSignalled build the server from them. SIGINT or SIGTERM ends the wait there, and
 * leaving that scope shuts the server down.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "service/server.h"

namespace {

namespace fs = std::filesystem;

// An empty XDG_DATA_HOME counts as unset. With no HOME either, the folder is relative to the one
// the program was started in.
fs::path DefaultDataFolder() {
    const char* const data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && *data_home) return fs::path(data_home) / "sorvane-service";
    const char* const home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/sorvane-service";
}

void SetAddress(service::Server::Options& options, const std::string& address) {
    // The last colon parts host from port, so "::1:8702" gives the host "::1" and the port "8702".
    const size_t colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0) throw CLI::ValidationError("--listen", "HOST:PORT is expected");
    const std::string port = address.substr(colon + 1);
    if (const std::string error = CLI::Range(0, UINT16_MAX)(port); !error.empty()) {
        throw CLI::ValidationError("--listen", error);
    }
    options.host = address.substr(0, colon);
    options.port = std::stoi(port);
}

void ServeUntilSignalled(const service::Server::Options& options) {
    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // Its threads inherit the blocked mask, so it must be built after the mask is set.
    const service::Server server(options);
    std::cout << "Listening on " << server.Address() << std::endl;
    int received = 0;
    sigwait(&signals, &received);
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int kDefaultPort = 8702;
    service::Server::Options options{
        .data = DefaultDataFolder(), .content = engine::app::ProgramFolder() / "../content", .port = kDefaultPort};

    CLI::App command("The game service and update server of Sorvane.");
    command.add_option_function<std::string>(
        "--listen", [&](const std::string& address) { SetAddress(options, address); },
        "HOST:PORT; 127.0.0.1:8702 by default. Port 0 takes any free one.");
    command.add_option("--data", options.data, "Accounts, saves, the notice and the gift codes")->capture_default_str();
    command.add_option("--content", options.content, "The release to offer")->capture_default_str();
    // Returns from main by itself on a bad option or on --help.
    CLI11_PARSE(command, argc, argv);

    return engine::log::Guard("sorvane-service", [&] { ServeUntilSignalled(options); }) ? EXIT_SUCCESS : EXIT_FAILURE;
}
