/*
 * Runs one TCP connection on a thread of its own, which other threads reach through blocking sends
 * and two atomic flags. The constructor begins the connect; once that succeeds, a chain of reads
 * starts, each passing its bytes to the parser before beginning the next. Frames to send are
 * posted to the thread and join the heartbeats in an outbox that is written one frame at a time. A
 * lost connection is not reopened: the socket is closed and a flag is left for the owner to take.
 */
#include "net/tcp/connection.h"

#include <sys/socket.h>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <atomic>
#include <cerrno>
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

/// "127.0.0.1:8702", or "[::1]:8702", so that the port cannot be taken for a part of an IPv6 address.
std::string EndPointText(const asio::ip::tcp::endpoint& end_point) {
    const std::string address = end_point.address().to_string();
    return end_point.address().is_v6() ? fmt::format("[{}]:{}", address, end_point.port())
                                       : fmt::format("{}:{}", address, end_point.port());
}

}  // namespace

/// Once constructed, all but the two flags belongs to the thread.
class Connection::Worker {
public:
    Worker(const std::string& address, int port, FrameParser::Receiver receive)
        : end_point_(asio::ip::make_address(address), static_cast<uint16_t>(port)),
          socket_(context_, end_point_.protocol()),
          receive_(std::move(receive)) {
        // Both run on the caller's thread, which needs no lock because the worker thread does not
        // exist yet. The timer also gives run() lasting work, so that later sends are handled even
        // if the connect could not start.
        StartConnect();
        KeepHeartBeat();
        thread_ = std::thread([this] { context_.run(); });
    }

    ~Worker() {
        // The heartbeat timer renews itself, so without the stop run() would not return and the
        // join would hang. After the join the socket can be used from here.
        context_.stop();
        thread_.join();
        if (!socket_.is_open()) return;
        std::error_code error;
        socket_.shutdown(asio::socket_base::shutdown_both, error);
        if (error) engine::log::Info("{}", error.message());
    }

    // Returns once the frame is written, dropped or failed, without telling which; a failure shows
    // in the flag. The worker thread must not call this, as it would wait for itself.
    void Send(engine::Bytes frame) {
        Outgoing outgoing{std::move(frame)};
        const std::future<void> finished = outgoing.finished.get_future();
        asio::post(context_, [this, outgoing = std::move(outgoing)]() mutable { Queue(std::move(outgoing)); });
        finished.wait();
    }

    std::atomic<bool> connected = false;
    std::atomic<bool> failed = false;
    /// Set before the thread starts, and never again.
    std::error_code start_failure;

private:
    struct Outgoing {
        engine::Bytes frame;
        std::promise<void> finished;
    };

    /// The connect is begun by hand, since asio would report a connect that cannot start only later, as one that
    /// failed on the way.
    void StartConnect() {
        std::error_code error;
        socket_.native_non_blocking(true, error);
        if (!error && ::connect(socket_.native_handle(), end_point_.data(), end_point_.size()) != 0 &&
            errno != EINPROGRESS) {
            error = std::error_code(errno, std::system_category());
        }
        if (error) {
            start_failure = error;
            return Lose();
        }
        // The socket turns writable when the connect ends, well or badly. SO_ERROR tells which: 0
        // makes an error code that tests as false.
        socket_.async_wait(asio::socket_base::wait_write, [this](std::error_code waited) {
            int pending = 0;
            socklen_t length = sizeof(pending);
            if (!waited && getsockopt(socket_.native_handle(), SOL_SOCKET, SO_ERROR, &pending, &length) != 0) {
                pending = errno;
            }
            OnConnect(waited ? waited : std::error_code(pending, std::system_category()));
        });
    }

    void OnConnect(std::error_code error) {
        if (error) {
            engine::log::Info("({})连接失败", EndPointText(end_point_));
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
            // A frame that comes before the connect is done is dropped, not kept, and its sender
            // is released. A heartbeat that falls due without a connection sets the flag too.
            failed = true;
            return outgoing.finished.set_value();
        }
        outbox_.push_back(std::move(outgoing));
        // With more than one queued, a write is under way and its handler will go on to this
        // frame. Two writes at once could mix their bytes.
        if (outbox_.size() == 1) WriteNext();
    }

    void WriteNext() {
        // asio does not copy the frame, so it stays at the front until the handler runs. After an
        // error the remaining frames are still tried on the closed socket, and each failure
        // releases its sender.
        asio::async_write(socket_, asio::buffer(outbox_.front().frame), [this](std::error_code error, size_t) {
            if (error) Lose();
            outbox_.front().finished.set_value();
            outbox_.pop_front();
            if (!outbox_.empty()) WriteNext();
        });
    }

    void KeepHeartBeat() {
        if (const double now = engine::TheClock().Seconds(); now >= next_beat_) {
            // Counted from now, not from the time it was due: a beat due at 15.0 but noticed at
            // 15.1 puts the next at 30.1.
            next_beat_ = now + kHeartBeatSeconds;
            Queue({engine::Bytes(heartBeatBytes.begin(), heartBeatBytes.end())});
        }
        timer_.expires_after(kClockPoll);
        timer_.async_wait([this](std::error_code) { KeepHeartBeat(); });
    }

    // May run more than once for one loss, since closing the socket ends a pending read or write
    // with an error, and that handler comes here again.
    void Lose() {
        connected = false;
        failed = true;
        std::error_code ignored;
        socket_.close(ignored);
    }

    // Declared before the socket and the timer, which are built on it and must be destroyed first.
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

// Defined here because deleting the Worker needs its complete type.
Connection::~Connection() = default;

bool Connection::Connected() const {
    return worker_->connected;
}

std::error_code Connection::StartFailure() const {
    return worker_->start_failure;
}

bool Connection::TakeFailure() {
    // Reading and clearing in one step means that a failure set in between cannot be lost.
    return worker_->failed.exchange(false);
}

void Connection::Send(engine::Bytes frame) {
    worker_->Send(std::move(frame));
}

}  // namespace net
