#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "tools/playtest/service_front.h"

// The front's moods, before a service that counts what reaches it.
namespace playtest {
namespace {

using namespace std::chrono_literals;

constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kForm = "application/x-www-form-urlencoded";

class CountingService {
public:
    CountingService() {
        const auto count = [this](const httplib::Request&, httplib::Response& response) {
            ++reached;
            response.set_content("ok", "text/plain");
        };
        server_.Get(".*", count);
        server_.Post(".*", count);
        port_ = server_.bind_to_any_port(kLoopback);
        thread_ = std::jthread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~CountingService() { server_.stop(); }

    std::string Address() const { return std::string(kLoopback) + ":" + std::to_string(port_); }

    std::atomic<int> reached = 0;

private:
    httplib::Server server_;
    int port_ = 0;
    std::jthread thread_;
};

httplib::Client ClientOf(const ServiceFront& front) {
    const std::string& address = front.Address();
    const size_t colon = address.rfind(':');
    httplib::Client client(address.substr(0, colon), std::stoi(address.substr(colon + 1)));
    client.set_read_timeout(1s);
    return client;
}

TEST(ServiceFront, ASlowServiceHoldsTheGamesRequestsAndNeverHandsThemOn) {
    CountingService service;
    {
        ServiceFront front(service.Address());
        httplib::Client client = ClientOf(front);
        ASSERT_TRUE(client.Post("/gameRequest/5", "data=1", kForm));
        EXPECT_EQ(service.reached, 1);

        front.SetMood("slow");
        EXPECT_FALSE(client.Post("/gameRequest/8", "data=2", kForm)) << "the game stops waiting";
        // Downloads pass while the game's requests are held.
        const httplib::Result download = client.Get("/download/UpdateManifest.txt");
        ASSERT_TRUE(download);
        EXPECT_EQ(download->body, "ok");
        EXPECT_EQ(service.reached, 2);

        front.SetMood("well");
        ASSERT_TRUE(client.Post("/gameRequest/8", "data=3", kForm));
    }
    // The front has finished whatever it held: the upload the game gave up on never reached the service, and so
    // cannot land after the one that came once it was well.
    EXPECT_EQ(service.reached, 3);
}

}  // namespace
}  // namespace playtest
