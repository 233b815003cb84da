#include "net/tcp/connection.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <deque>
#include <future>
#include <thread>
#include <utility>

#include "engine/base/clock.h"
#include "engine/base/log.h"

namespace net {
namespace {

constexpr double kHeartBeatSeconds = 15;
/// The game's clock cannot be waited on, so it is looked at this often.
constexpr std::chrono::milliseconds kClockPoll(200);

}  // namespace

/// Once constructed, all but the two flags belongs to the thread.
class Connection::Worker {
public:
    Worker(const std::string& address, int port, FrameParser::Receiver receive)
        : end_point_(asio::ip::make_address(address), static_cast<uint16_t>(port)),
          socket_(context_, end_point_.protocol()),
          receive_(std::move(receive)) {
        socket_.async_connect(end_point_, [this](std::error_code error) { OnConnect(error); });
        KeepHeartBeat();
        thread_ = std::thread([this] { context_.run(); });
    }

    ~Worker() {
        context_.stop();
        thread_.join();
        if (!socket_.is_open()) return;
        std::error_code error;
        socket_.shutdown(asio::socket_base::shutdown_both, error);
        if (error) engine::log::Info("{}", error.message());
    }

    void Send(engine::Bytes frame) {
        Outgoing outgoing{std::move(frame)};
        const std::future<void> finished = outgoing.finished.get_future();
        asio::post(context_, [this, outgoing = std::move(outgoing)]() mutable { Queue(std::move(outgoing)); });
        finished.wait();
    }

    std::atomic<bool> connected = false;
    std::atomic<bool> failed = false;

private:
    struct Outgoing {
        engine::Bytes frame;
        std::promise<void> finished;
    };

    void OnConnect(std::error_code error) {
        if (error) {
            engine::log::Info("({}:{})连接失败", end_point_.address().to_string(), end_point_.port());
            return Lose();
        }
        socket_.set_option(asio::ip::tcp::no_delay(true), error);
        connected = true;
        engine::log::Info("服务器连接成功");
        Receive();
    }

    void Receive() {
        const auto space = parser_.FreeSpace();
        socket_.async_read_some(asio::buffer(space.data(), space.size()), [this](std::error_code error, size_t count) {
            if (error || !parser_.ReadBuffer(count, receive_)) return Lose();
            Receive();
        });
    }

    void Queue(Outgoing outgoing) {
        if (!connected) {
            failed = true;
            return outgoing.finished.set_value();
        }
        outbox_.push_back(std::move(outgoing));
        if (outbox_.size() == 1) WriteNext();
    }

    void WriteNext() {
        asio::async_write(socket_, asio::buffer(outbox_.front().frame), [this](std::error_code error, size_t) {
            if (error) Lose();
            outbox_.front().finished.set_value();
            outbox_.pop_front();
            if (!outbox_.empty()) WriteNext();
        });
    }

    void KeepHeartBeat() {
        if (const double now = engine::TheClock().Seconds(); now >= next_beat_) {
            next_beat_ = now + kHeartBeatSeconds;
            Queue({engine::Bytes(heartBeatBytes.begin(), heartBeatBytes.end())});
        }
        timer_.expires_after(kClockPoll);
        timer_.async_wait([this](std::error_code) { KeepHeartBeat(); });
    }

    void Lose() {
        connected = false;
        failed = true;
        std::error_code ignored;
        socket_.close(ignored);
    }

    asio::io_context context_;
    asio::ip::tcp::endpoint end_point_;
    asio::ip::tcp::socket socket_;
    asio::steady_timer timer_{context_};
    double next_beat_ = engine::TheClock().Seconds() + kHeartBeatSeconds;
    FrameParser parser_;
    FrameParser::Receiver receive_;
    /// The first is being written.
    std::deque<Outgoing> outbox_;
    std::thread thread_;
};

Connection::Connection(const std::string& address, int port, FrameParser::Receiver receive)
    : worker_(std::make_unique<Worker>(address, port, std::move(receive))) {}

Connection::~Connection() = default;

bool Connection::Connected() const {
    return worker_->connected;
}

bool Connection::TakeFailure() {
    return worker_->failed.exchange(false);
}

void Connection::Send(engine::Bytes frame) {
    worker_->Send(std::move(frame));
}

}  // namespace net
