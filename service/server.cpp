#include "service/server.h"

#include <fmt/core.h>
#include <httplib.h>

#include "service/game_service.h"
#include "service/routes.h"

namespace service {
namespace {

/// How long a silent client can hold a thread, and with it the end of the service.
constexpr time_t kPatienceSeconds = 2;
/// Connections that may wait to be taken. The library's own 5 would make a burst of games wait a second or more for
/// the system to try their connections again, or fail them.
constexpr int kWaitingConnections = 512;

/// The library's default would let a second service share the port, and each get half of the requests.
void ReuseAddressOnly(socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

}  // namespace

struct Server::State {
    explicit State(const std::filesystem::path& data) : game(data) {}

    GameService game;
    httplib::Server http;
    socket_t listening = INVALID_SOCKET;
    std::string address;
    std::thread listener;
};

Server::Server(const Options& options) : state_(std::make_unique<State>(options.data)) {
    httplib::Server& http = state_->http;
    http.set_socket_options([this](socket_t socket) {
            ReuseAddressOnly(socket);
            state_->listening = socket;
        })
        .set_tcp_nodelay(true);
    http.set_keep_alive_max_count(1).set_keep_alive_timeout(kPatienceSeconds).set_read_timeout(kPatienceSeconds);
    AddRoutes(http, state_->game, options.content);

    const int port = options.port == 0 ? http.bind_to_any_port(options.host) : options.port;
    if (port < 0 || (options.port != 0 && !http.bind_to_port(options.host, port))) {
        throw std::runtime_error(fmt::format("cannot listen on {}:{}", options.host, options.port));
    }
    // Listening again on the same socket only makes its queue longer.
    if (state_->listening != INVALID_SOCKET) listen(state_->listening, kWaitingConnections);
    state_->address = fmt::format("{}:{}", options.host, port);
    state_->listener = std::thread([&http] { http.listen_after_bind(); });
    // Until then a stop would go unheard.
    while (!http.is_running()) std::this_thread::yield();
}

Server::~Server() {
    state_->http.stop();
    state_->listener.join();
}

const std::string& Server::Address() const {
    return state_->address;
}

}  // namespace service
