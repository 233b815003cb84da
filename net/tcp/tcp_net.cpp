/*
 * Carries messages from a connection's thread to handlers on the main thread. The connection's
 * thread deciphers each body into a pooled holder and queues it under a mutex; the Updater empties
 * the queue on the fixed step and also turns connection changes into callbacks. A callback may
 * close, reconnect or destroy the transport, so actions are copied or moved out before they run,
 * and ownership is checked again afterwards. Each successful start adds a new Updater, and only
 * the latest one acts.
 */
#include "net/tcp/tcp_net.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "net/tcp/connection.h"

namespace {

/// Takes a copy, since the action may replace or destroy the original.
void Run(const TcpNet::Action action) {
    if (action) engine::log::Guard("a callback of a connection", action);
}

std::mutex pool_mutex;
std::vector<std::unique_ptr<TcpNet::ReceiveData>>& Pool() {
    // Never destroyed: a connection's thread may return a holder while the statics go away.
    static auto* pool = new std::vector<std::unique_ptr<TcpNet::ReceiveData>>;
    return *pool;
}

/// A holder taken off the queue, which goes back to the pool however the dispatch ends, also when a handler destroys
/// the transport.
class Lent {
public:
    explicit Lent(std::unique_ptr<TcpNet::ReceiveData> held) : held_(std::move(held)) {}
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;
    ~Lent() { TcpNet::ReceiveData::Return(std::move(held_)); }

    const TcpNet::ReceiveData* operator->() const { return held_.get(); }

private:
    std::unique_ptr<TcpNet::ReceiveData> held_;
};

}  // namespace

std::unique_ptr<TcpNet::ReceiveData> TcpNet::ReceiveData::GetOne() {
    const std::lock_guard lock(pool_mutex);
    if (Pool().empty()) return std::make_unique<ReceiveData>();
    std::unique_ptr<ReceiveData> holder = std::move(Pool().back());
    Pool().pop_back();
    return holder;
}

// The body is freed before the lock is taken, so other threads do not wait for that. Only the
// holder itself is reused.
void TcpNet::ReceiveData::Return(std::unique_ptr<ReceiveData> holder) {
    if (!holder) return;
    holder->MsgId = 0;
    holder->data.reset();
    const std::lock_guard lock(pool_mutex);
    Pool().push_back(std::move(holder));
}

size_t TcpNet::ReceiveData::PoolSize() {
    const std::lock_guard lock(pool_mutex);
    return Pool().size();
}

void TcpNet::Updater::SetTcp(TcpNet& transport) {
    tcp = transport;
    init = false;
    GetNode().SetParent(engine::TheScenes().Persistent());
}

void TcpNet::Updater::FixedUpdate() {
    if (!InCharge()) return;
    if (tcp->socket->TakeFailure()) ConnectedFailed();
    // The exchange empties the callback before it runs. While the connection stays down this
    // branch is taken again on later steps, but then finds nothing to run.
    if (std::exchange(connectError, false) || (init && !tcp->Connected())) return Run(std::exchange(disconnected, {}));
    if (!tcp->Connected()) return;

    init = true;
    // The callback may close or reconnect, so InCharge is asked before the queue is counted and
    // again before each message. With 3 messages queued and 2 more arriving during their handlers,
    // this step dispatches 3 and leaves 2.
    Run(std::exchange(connected, {}));
    // What arrives meanwhile waits for the next step.
    for (size_t left = InCharge() ? tcp->QueuedCount() : 0; left > 0 && InCharge(); --left) tcp->DispatchNext();
}

// On the return to the foreground a heartbeat is written. If the write fails, the next fixed step
// picks that up through TakeFailure.
void TcpNet::Updater::OnApplicationPause(bool paused) {
    if (paused || !InCharge() || !tcp->Connected()) return;
    tcp->SendDataToServer(engine::Bytes(net::heartBeatBytes.begin(), net::heartBeatBytes.end()));
}

void TcpNet::Updater::OnApplicationQuit() {
    if (InCharge()) tcp->CloseAll();
}

// The handle covers a destroyed transport; the comparison covers a closed one and an older updater
// that is still around after a reconnect.
bool TcpNet::Updater::InCharge() const {
    return tcp && tcp->lastComponent == this;
}

std::unique_ptr<TcpNet> TcpNet::NewInstance(std::string addr, int port, engine::Node& trans, Action connected) {
    auto transport = std::make_unique<TcpNet>(std::move(addr), port, trans);
    transport->ConnectToServer(std::move(connected));
    return transport;
}

TcpNet::TcpNet(std::string addr, int port, engine::Node& trans) : Addr(std::move(addr)), Port(port), obj(trans) {}

// The receive callback uses this object, so the connection's thread has to be joined before the
// queue and its mutex go away.
TcpNet::~TcpNet() {
    CloseAll();
}

void TcpNet::RegistFunc(int32_t msgId, Handler func_) {
    invokeFuncPool[msgId] = std::move(func_);
}

void TcpNet::SendDataToServer(engine::Bytes frame) {
    // Without a socket the frame is dropped silently.
    if (socket) socket->Send(std::move(frame));
}

void TcpNet::OnDisconnected(Action call) {
    // The updater spends its copy when it runs it. This one stays, and arms the updater of every
    // later connection.
    disEvent = std::move(call);
    if (lastComponent) lastComponent->ListenDisConnected(disEvent);
}

void TcpNet::Reconnect(Action connted) {
    // An attempt still under way does not count as connected, so it is dropped and a new one
    // begins.
    if (Connected()) return;
    CloseAll();
    ConnectToServer(std::move(connted));
}

void TcpNet::CloseAll() {
    if (!socket) return;
    // Joining the thread first means that nothing more is queued after this point. Messages
    // already queued stay.
    socket.reset();
    engine::log::Info("network is closed!");
    if (const auto updater = std::exchange(lastComponent, nullptr)) updater->Remove();
}

void TcpNet::ChangeAddrPort(std::string addr, int port) {
    Addr = std::move(addr);
    Port = port;
}

std::string TcpNet::GetNetUrl() const {
    return fmt::format("{0}:{1}", Addr, Port);
}

void TcpNet::ConnectToServer(Action connected) {
    if (Addr.empty()) return engine::app::Quit();

    engine::Node& node = *obj;
    // The callback runs on the connection's thread, perhaps before the updater below exists; its
    // messages then wait in the queue. The body is only lent for the call, so the holder gets
    // bytes of its own.
    socket = std::make_unique<net::Connection>(Addr, Port, [this](int32_t id, engine::ByteView body) {
        std::unique_ptr<ReceiveData> message = ReceiveData::GetOne();
        message->MsgId = id;
        message->data = needCode ? net::DecipherBody(body) : Body(engine::Bytes(body.begin(), body.end()));
        // Locked only after deciphering, so that the main thread is not held up by it.
        const std::lock_guard lock(queue_mutex_);
        receiveQueue.push_back(std::move(message));
    });
    if (const std::error_code failure = socket->StartFailure()) {
        engine::log::Info("连接超时，服务器没有响应！线程终结");
        engine::log::Error("{}\n{}:{}", failure.message(), Addr, Port);
        const engine::Owner self(this);
        Run(disEvent);
        // The callback may have destroyed the transport, and then no member may be touched.
        if (!self.Ended()) CloseAll();
        return;
    }
    Updater& updater = node.AddComponent<Updater>();
    lastComponent = updater;
    updater.SetTcp(*this);
    updater.SetOnConnected(std::move(connected));
    updater.ListenDisConnected(disEvent);
}

bool TcpNet::Connected() const {
    return socket && socket->Connected();
}

size_t TcpNet::QueuedCount() {
    const std::lock_guard lock(queue_mutex_);
    return receiveQueue.size();
}

// The queue must not be empty: front() has no check, and FixedUpdate calls this only as often as
// it counted messages.
void TcpNet::DispatchNext() {
    std::unique_lock lock(queue_mutex_);
    const Lent message(std::move(receiveQueue.front()));
    receiveQueue.pop_front();
    // Callbacks must run unlocked. One that closes the transport joins the connection's thread,
    // which may itself be waiting for this mutex to queue a message.
    lock.unlock();

    const engine::Owner self(this);
    Run(dataReceiveInvoke);
    // A heartbeat ends here, so a handler registered under its id is not run.
    if (self.Ended() || message->MsgId == net::heartBeatId) return;

    const auto found = invokeFuncPool.find(message->MsgId);
    if (found == invokeFuncPool.end()) return engine::log::Warning("消息id ->{0} 没有注册", message->MsgId);
    // The copy keeps the handler alive while it runs, even if it replaces itself or destroys the
    // transport. An empty handler is passed over without the warning that an unknown id gets.
    if (const Handler handler = found->second) {
        engine::log::Guard(fmt::format("message {}", message->MsgId), [&] { handler(message->data); });
    }
}
