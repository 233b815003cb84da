#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/base/bytes.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
}
namespace net {
class Connection;
}

/// A long-lived connection to a message server, whose messages reach their handlers on the fixed step. Main thread
/// only. Any callback may be empty, and may close, reconnect or destroy the transport.
class TcpNet final : public engine::Object {
public:
    using Action = std::function<void()>;
    /// Deciphered; nothing when that failed.
    using Body = std::optional<engine::Bytes>;
    using Handler = std::function<void(const Body&)>;

    /// Starts connecting, and runs `connected` once that is done. `trans` carries the component that dispatches, and
    /// from now on survives changes of scene. An empty `addr` quits the application; one that is not numeric throws.
    /// A connect that cannot even start, to a network out of reach, runs the disconnect callback at once, on the
    /// calling thread, and closes.
    static std::unique_ptr<TcpNet> NewInstance(std::string addr, int port, engine::Node& trans, Action connected);

    /// Not yet connecting.
    TcpNet(std::string addr, int port, engine::Node& trans);
    ~TcpNet() override;

    /// Replaces an earlier handler of the id.
    void RegistFunc(int32_t msgId, Handler func_);
    /// Blocks until the frame is written. A failure shows only as a lost connection.
    void SendDataToServer(engine::Bytes frame);
    /// Runs once for each connection that fails or is lost.
    void OnDisconnected(Action call);
    /// Runs before each message, heartbeats included.
    void SetReceiveInvoke(Action call) { dataReceiveInvoke = std::move(call); }

    /// Does nothing while connected. Messages left over from the last connection are dispatched first.
    void Reconnect(Action connted);
    /// Runs no callback.
    void CloseAll();

    /// Takes effect at the next connect.
    void ChangeAddrPort(std::string addr, int port);
    const std::string& GetNetAddr() const { return Addr; }
    int GetNetPort() const { return Port; }
    std::string GetNetUrl() const;

    /// One received message. Holders are pooled, so that a steady stream of messages allocates none.
    struct ReceiveData {
        int32_t MsgId = 0;
        Body data;

        /// From the pool, or a new one when it is empty. Safe from any thread.
        static std::unique_ptr<ReceiveData> GetOne();
        /// Back to the pool, emptied. Safe from any thread.
        static void Return(std::unique_ptr<ReceiveData> holder);
        /// How many wait in the pool.
        static size_t PoolSize();
    };

    /// Brings what happens on one connection to the main thread, on each fixed step: a failure reported since the
    /// last step, or a connection seen and then lost, runs the disconnect callback once; the first step on which the
    /// connection is up runs the connect callback once; then the messages received so far reach their handlers.
    class Updater final : public engine::Component {
    public:
        /// Serves `transport` from now on, and keeps its node through changes of scene.
        void SetTcp(TcpNet& transport);
        void SetOnConnected(Action call) { connected = std::move(call); }
        void ListenDisConnected(Action call) { disconnected = std::move(call); }
        /// The connection failed: the next fixed step reports it as lost. A failure on the connection's own threads
        /// is reported to the same flag, which the step reads.
        void ConnectedFailed() { connectError = true; }

    private:
        void FixedUpdate() override;
        void OnApplicationPause(bool paused) override;
        void OnApplicationQuit() override;
        /// False once the transport was closed or destroyed.
        bool InCharge() const;

        engine::Handle<TcpNet> tcp;
        Action connected;
        Action disconnected;
        /// The connection has been up.
        bool init = false;
        bool connectError = false;
    };

    /// Bodies arrive enciphered.
    static constexpr bool needCode = true;

private:
    void ConnectToServer(Action connected);
    bool Connected() const;
    size_t QueuedCount();
    void DispatchNext();

    std::string Addr;
    int Port;
    engine::Handle<engine::Node> obj;
    engine::Handle<Updater> lastComponent;
    std::unordered_map<int32_t, Handler> invokeFuncPool;
    Action disEvent;
    Action dataReceiveInvoke;

    std::mutex queue_mutex_;
    std::deque<std::unique_ptr<ReceiveData>> receiveQueue;
    /// Null while closed.
    std::unique_ptr<net::Connection> socket;
};
