/*
 * Sends enciphered records and wraps each handler so that an arriving message first releases
 * whoever waits on its id. Waiters are kept here by id, handlers in the transport. A wait
 * therefore ends through the wrapper made in Listen or through a direct call of
 * InvokeWaitingEvent.
 */
#include "net/tcp/socket_tcp.h"

#include "foundation/text/rich_text.h"
#include "net/host.h"
#include "net/tcp/frames.h"

namespace {

constexpr float kMaskSeconds = 10;

}  // namespace

std::unique_ptr<SocketTcp> SocketTcp::NewInstance(std::string addr, int port, engine::Node& trans, Action connected) {
    return std::make_unique<SocketTcp>(TcpNet::NewInstance(std::move(addr), port, trans, std::move(connected)));
}

void SocketTcp::ListenMsgIdWait(int32_t id, Waiter waiter) {
    if (waiter) waitingEvent[id].push_back(std::move(waiter));
}

void SocketTcp::InvokeWaitingEvent(int32_t id, bool error) {
    // Taken out first, so that a waiter can wait again.
    const auto waiters = waitingEvent.extract(id);
    if (waiters.empty()) return;
    for (const Waiter& waiter : waiters.mapped()) waiter(error);
}

void SocketTcp::Send(int32_t id, engine::ByteView record, bool wait) {
    // When enciphering fails, value() throws before anything is sent or a mask goes up.
    netSupport->SendDataToServer(net::MakeFrame(id, net::EncipherBody(record).value()));
    if (!wait) return;
    auto end_mask = net::TheScreen().Loading(UtilsExtend::ColorText("connecting...", "white"), kMaskSeconds);
    ListenMsgIdWait(id, [end_mask = std::move(end_mask)](bool) { end_mask(); });
}

void SocketTcp::Listen(int32_t id, TcpNet::Handler handler) {
    netSupport->RegistFunc(id, [this, id, handler = std::move(handler)](const TcpNet::Body& body) {
        // Waiters go first: if the handler sends this id again with a wait, its new waiter has to
        // stay for the next answer.
        InvokeWaitingEvent(id, false);
        handler(body);
    });
}
