#pragma once

#include <vector>

#include "net/serializer/proto.h"
#include "net/tcp/tcp_net.h"

/// Records over a TcpNet. A message id is a member of any 32-bit enumeration; a request and its answer share one.
/// Main thread only. Any filler or handler may be empty.
class SocketTcp {
public:
    using Action = TcpNet::Action;
    using Waiter = std::function<void(bool error)>;
    template <typename T>
    using Filler = std::function<void(T&)>;
    /// The record is null when the body could not be deciphered, and a new one when the body is empty or a null
    /// record. A body that is no T is logged, and reaches no handler.
    template <typename T>
    using Handler = std::function<void(const std::shared_ptr<T>&)>;

    /// Starts connecting, as TcpNet::NewInstance does.
    static std::unique_ptr<SocketTcp> NewInstance(std::string addr, int port, engine::Node& trans, Action connected);

    explicit SocketTcp(std::unique_ptr<TcpNet> transport) : netSupport(std::move(transport)) {}
    SocketTcp(const SocketTcp&) = delete;
    SocketTcp& operator=(const SocketTcp&) = delete;

    /// With `needWait` a mask stays up until the next message with this id is handled.
    template <typename T>
    void SendDataToServer(Serializer::Enumeration auto id, const Filler<T>& fill, bool needWait) {
        T record;
        if (fill) fill(record);
        Send(static_cast<int32_t>(id), Serializer::Proto::Marshal(record), needWait);
    }

    /// Replaces an earlier handler of the id.
    template <typename T>
    void RegistFunc(Serializer::Enumeration auto id, Handler<T> handler) {
        Listen(static_cast<int32_t>(id), [handler = std::move(handler)](const TcpNet::Body& body) {
            std::shared_ptr<T> record;
            if (body && !body->empty()) Serializer::Proto::Unmarshal(*body, record);
            if (body && !record) record = std::make_shared<T>();
            if (handler) handler(record);
        });
    }

    template <typename T1, typename T2>
    void SendAndListen(Serializer::Enumeration auto id, const Filler<T1>& fill, Handler<T2> handler, bool needWait) {
        RegistFunc<T2>(id, std::move(handler));
        SendDataToServer<T1>(id, fill, needWait);
    }

    template <typename T1, typename T2>
    void SendAndListen(Serializer::Enumeration auto id, Handler<T2> handler, bool needWait) {
        SendAndListen<T1, T2>(id, nullptr, std::move(handler), needWait);
    }

    /// The waiter runs once, before the handler of the next message with this id.
    void ListenMsgIdWait(int32_t id, Waiter waiter);
    /// Runs and removes the waiters of the id.
    void InvokeWaitingEvent(int32_t id, bool error);

    void OnDisconnected(Action call) { netSupport->OnDisconnected(std::move(call)); }
    void Reconnect(Action connected) { netSupport->Reconnect(std::move(connected)); }
    void CloseAll() { netSupport->CloseAll(); }
    void ChangeAddrPort(std::string addr, int port) { netSupport->ChangeAddrPort(std::move(addr), port); }
    void SetReceiveInvoke(Action call) { netSupport->SetReceiveInvoke(std::move(call)); }
    const std::string& GetNetAddr() const { return netSupport->GetNetAddr(); }
    int GetNetPort() const { return netSupport->GetNetPort(); }
    std::string GetNetUrl() const { return netSupport->GetNetUrl(); }

private:
    void Send(int32_t id, engine::ByteView record, bool wait);
    void Listen(int32_t id, TcpNet::Handler handler);

    std::unique_ptr<TcpNet> netSupport;
    std::unordered_map<int32_t, std::vector<Waiter>> waitingEvent;
};
