#pragma once

#include <memory>
#include <string>
#include <system_error>

#include "net/tcp/frames.h"

namespace net {

/// One TCP connection with a thread of its own, which connects, receives, writes and keeps the heartbeat.
class Connection {
public:
    /// Starts connecting. `receive` runs on the connection's thread. Throws std::system_error when `address` is not
    /// numeric or no socket can be made.
    Connection(const std::string& address, int port, FrameParser::Receiver receive);
    /// Closes the socket and joins the thread.
    ~Connection();

    bool Connected() const;
    /// Why the connect could not even start, such as a network that cannot be reached; no error when it is under way.
    /// Such a connection never comes up.
    std::error_code StartFailure() const;
    /// Whether a connect, send or receive has failed since the last call.
    bool TakeFailure();

    /// Blocks until the frame is written or has failed. Frames never interleave.
    void Send(engine::Bytes frame);

private:
    class Worker;

    std::unique_ptr<Worker> worker_;
};

}  // namespace net
