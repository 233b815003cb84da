/*
 * Runs web requests against an HTTP server started inside the test, and against local files. Each
 * test gets its own server on a free port, with handlers that echo a form, send a large body,
 * redirect or stay silent. Finished waits for the transfers and hands back the completed request.
 * The server runs on a thread of its own, so the fixture's order of shutdown matters.
 */
#include <httplib.h>

#include <future>

#include "engine/web/request.h"
#include "tests/support/engine_test.h"

namespace engine::web {
namespace {

class WebTest : public support::EngineTest {
protected:
    WebTest() {
        server_.Post("/echo", [](const auto& request, auto& response) {
            response.set_content(request.get_param_value("a b") + "|" + request.get_param_value("c"), "text/plain");
        });
        server_.Get("/large", [](const auto&, auto& response) { response.set_content(std::string(5000, 'x'), "a/b"); });
        server_.Get("/secret", [](const auto&, auto& response) { response.set_redirect("file:///etc/passwd"); });
        // Blocks a server thread until the fixture's destructor fulfils end_, so no answer comes
        // during the test.
        server_.Get("/silent", [this](const auto&, auto&) { ended_.wait(); });
        // One request per connection, so no server thread lingers on an idle connection at
        // shutdown.
        server_.set_keep_alive_max_count(1);
        // The port is bound before the thread starts, so base_ is complete before a request can
        // use it.
        base_ = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::jthread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~WebTest() override {
        // Must come first: the silent handlers wait on this, and the server thread cannot be
        // joined while they are blocked.
        end_.set_value();
        server_.stop();
    }

    static Request Finished(Request request) {
        WaitForTransfers();
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to
        // return one.
        EXPECT_TRUE(request.Done());
        return request;
    }

    std::promise<void> end_;
    std::shared_future<void> ended_ = end_.get_future();
    httplib::Server server_;
    std::string base_;
    // Declared last so that it is destroyed, and thereby joined, before the server it runs.
    std::jthread thread_;
};

TEST_F(WebTest, PostsGetsAndAsksForHeaders) {
    // Unescaped, the plus would arrive as a space and the ampersand would split the form, so the
    // echo proves the encoding of names and values.
    EXPECT_EQ(Finished(Request::Post(base_ + "/echo", {{"a b", "+/=&"}, {"c", "武当"}})).Text(), "+/=&|武当");
    // The limit is inclusive: 5000 bytes pass at 5000 and fail at 4999 in the next test.
    EXPECT_EQ(Finished(Request::Get(base_ + "/large", {.max_bytes = 5000})).ReceivedBytes(), 5000);
    EXPECT_EQ(Finished(Request::Head(base_ + "/large")).Header("CONTENT-LENGTH"), "5000");

    // Read as a URL, this name would be cut at # or ? and %41 would turn into A, so the path must
    // be taken literally.
    const auto file = profile_.Path() / "a b#%41?";
    WriteFileAtomically(file, AsBytes("local"));
    EXPECT_EQ(Finished(Request::Get(file)).Text(), "local");
}

TEST_F(WebTest, ReportsFailures) {
    for (const std::string& address : {base_ + "/missing", base_ + "/secret", std::string("http://127.0.0.1:1/"),
                                       std::string("/no/such/file"), std::string()}) {
        EXPECT_NE(Finished(Request::Get(address)).Error(), "") << address;
    }
    EXPECT_NE(Finished(Request::Get(base_ + "/large", {.max_bytes = 4999})).Error(), "");
}

TEST_F(WebTest, ASilentServerTimesOutOnEitherClockOrIsCancelled) {
    // This timeout runs out in real time, while the one of 100 seconds below is reached by moving
    // the test clock.
    EXPECT_NE(Finished(Request::Get(base_ + "/silent", {.timeout_seconds = 0.05})).Error(), "");
    {
        const Request dropped = Request::Get(base_ + "/silent");
        const Request request = Request::Get(base_ + "/silent", {.timeout_seconds = 100});
        EXPECT_FALSE(request.Done());
        EXPECT_TRUE(TransfersInFlight());
        clock_.Advance(101);
        EXPECT_TRUE(request.Done());
        EXPECT_NE(request.Error(), "");
    }
    // Both requests have gone out of scope while the server still holds its answers, so this
    // returns only if dropping a request ends its transfer.
    WaitForTransfers();
}

}  // namespace
}  // namespace engine::web
