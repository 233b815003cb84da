#include "tools/playtest/service_front.h"

#include <httplib.h>
#include <strings.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace playtest {
namespace {

using namespace std::chrono_literals;

constexpr const char* kLoopback = "127.0.0.1";
/// What a proxy answers for a service that never did.
constexpr int kGatewayTimeout = 504;
/// What a broken proxy or a captive portal might give instead of the protocol.
constexpr const char* kRubbish = "<html><head><title>502 Bad Gateway</title></head><body>nginx</body></html>";
/// The game's requests, and the one whose record `Wrong` answers them all with: the notice, which takes no record.
constexpr std::string_view kGameRequests = "/gameRequest/";
constexpr const char* kOtherRequest = "/gameRequest/3";
/// Of what the game sends, what the service may look at.
constexpr std::array<const char*, 3> kPassedOn = {"Range", "Accept-Encoding", "User-Agent"};
/// Of what the service answers, what the front says itself.
constexpr std::array<const char*, 5> kOwnHeaders = {"Content-Length", "Content-Type", "Transfer-Encoding", "Connection",
                                                    "Keep-Alive"};

constexpr std::array<std::pair<std::string_view, ServiceFront::Mood>, 6> kMoods = {{
    {"well", ServiceFront::Mood::Well},
    {"down", ServiceFront::Mood::Down},
    {"slow", ServiceFront::Mood::Slow},
    {"rubbish", ServiceFront::Mood::Rubbish},
    {"cut", ServiceFront::Mood::Cut},
    {"wrong", ServiceFront::Mood::Wrong},
}};

}  // namespace

struct ServiceFront::State {
    std::string service_host;
    int service_port = 0;
    int port = 0;
    std::string address;
    std::atomic<Mood> mood = Mood::Well;
    /// Wakes the requests held while slow, when the mood changes or the front stops.
    std::mutex held_mutex;
    std::condition_variable held;
    bool stopping = false;
    std::unique_ptr<httplib::Server> server;
    std::jthread thread;

    void Listen() {
        {
            const std::lock_guard lock(held_mutex);
            stopping = false;
        }
        server = std::make_unique<httplib::Server>();
        server->Get(
            ".*", [this](const httplib::Request& request, httplib::Response& response) { Answer(request, response); });
        server->Post(
            ".*", [this](const httplib::Request& request, httplib::Response& response) { Answer(request, response); });
        if (port == 0) {
            port = server->bind_to_any_port(kLoopback);
            if (port < 0) throw std::runtime_error("the service's front finds no free port");
        } else if (!server->bind_to_port(kLoopback, port)) {
            throw std::runtime_error("the service's front cannot listen again on its port");
        }
        thread = std::jthread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::yield();
    }

    void Stop() {
        if (!server) return;
        {
            const std::lock_guard lock(held_mutex);
            stopping = true;
        }
        held.notify_all();
        server->stop();
        thread = {};
        server.reset();
    }

    /// Sets the mood and lets go of the requests held while slow.
    void SetMood(Mood next) {
        {
            const std::lock_guard lock(held_mutex);
            mood = next;
        }
        held.notify_all();
    }

    void Answer(const httplib::Request& request, httplib::Response& response) {
        const Mood now = mood;
        const bool game_request = request.path.starts_with(kGameRequests);
        if (now == Mood::Slow && game_request) {
            // A script changes the mood only once the game has stopped waiting, so whatever the load this comes after
            // the game gave up. Were the request handed on then, an upload given up on could reach the service after
            // a later one.
            std::unique_lock lock(held_mutex);
            held.wait(lock, [this] { return mood != Mood::Slow || stopping; });
            response.status = kGatewayTimeout;
            return;
        }
        if (now == Mood::Rubbish) {
            response.set_content(kRubbish, "text/html");
            return;
        }
        std::string path = httplib::append_query_params(request.path, request.params);
        if (now == Mood::Wrong && game_request) path = kOtherRequest;

        httplib::Headers headers;
        for (const char* name : kPassedOn) {
            if (request.has_header(name)) headers.emplace(name, request.get_header_value(name));
        }
        httplib::Client client(service_host, service_port);
        client.set_read_timeout(60s);
        const httplib::Result result = request.method == "POST" ? client.Post(path, headers, request.body,
                                                                              request.get_header_value("Content-Type"))
                                                                : client.Get(path, headers);
        if (!result) {
            response.status = 502;
            return;
        }
        response.status = result->status;
        for (const auto& [name, value] : result->headers) {
            if (std::ranges::none_of(kOwnHeaders,
                                     [&name = name](const char* own) { return strcasecmp(name.c_str(), own) == 0; })) {
                response.headers.emplace(name, value);
            }
        }
        const std::string type = result->get_header_value("Content-Type");
        if (now != Mood::Cut) {
            response.set_content(result->body, type);
            return;
        }
        // The length of the whole, but only half of it, and then the connection goes.
        auto body = std::make_shared<std::string>(result->body);
        response.set_content_provider(body->size(), type, [body](size_t, size_t, httplib::DataSink& sink) {
            sink.write(body->data(), body->size() / 2);
            return false;
        });
    }
};

ServiceFront::ServiceFront(std::string service) : state_(std::make_unique<State>()) {
    const size_t colon = service.rfind(':');
    if (colon == std::string::npos) throw std::runtime_error("the service's address has no port: " + service);
    state_->service_host = service.substr(0, colon);
    state_->service_port = std::stoi(service.substr(colon + 1));
    state_->Listen();
    state_->address = std::string(kLoopback) + ":" + std::to_string(state_->port);
}

ServiceFront::~ServiceFront() {
    state_->Stop();
}

const std::string& ServiceFront::Address() const {
    return state_->address;
}

void ServiceFront::SetMood(std::string_view word) {
    const auto found = std::ranges::find(kMoods, word, &std::pair<std::string_view, Mood>::first);
    if (found == kMoods.end()) throw std::invalid_argument("no such mood of the service: " + std::string(word));
    const Mood mood = found->second;
    if (mood == Mood::Down) {
        state_->Stop();
    } else if (!state_->server) {
        state_->Listen();
    }
    state_->SetMood(mood);
}

}  // namespace playtest
