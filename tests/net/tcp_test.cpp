/*
 * Tests the framed TCP connection from the byte parser up to message dispatch. The parser tests
 * feed streams in pieces of chosen sizes and compare the frames that come out. The others connect
 * a real client to a loopback acceptor, push raw frames from the peer's side, and play engine
 * steps until the expected notes arrive. A frame is a four-byte little-endian length, a four-byte
 * id and a body, where the length counts the id and body but not itself.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <mutex>
#include <thread>

#include "engine/scene/scenes.h"
#include "net/messages/queries.h"
#include "net/tcp/frames.h"
#include "net/tcp/socket_tcp.h"
#include "net/tcp/tcp_net.h"
#include "tests/net/net_support.h"
#include "tests/support/engine_test.h"

namespace {

using asio::ip::tcp;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;
using Frames = std::vector<std::pair<int32_t, engine::Bytes>>;

/// Nothing when the parser gives up.
std::optional<Frames> Parse(net::FrameParser& parser, engine::ByteView stream, size_t chunk) {
    Frames frames;
    // The body is copied because it comes as a view, while the frames are compared after the
    // parser has moved on.
    const auto keep = [&](int32_t id, engine::ByteView body) { frames.push_back({id, {body.begin(), body.end()}}); };
    while (!stream.empty()) {
        // A piece may not exceed the room the parser offers. The loop relies on that room and the
        // chunk being above zero, as a count of 0 would never shorten the stream.
        const size_t count = std::min({chunk, stream.size(), parser.FreeSpace().size()});
        std::ranges::copy(stream.first(count), parser.FreeSpace().begin());
        if (!parser.ReadBuffer(count, keep)) return std::nullopt;
        stream = stream.subspan(count);
    }
    return frames;
}

// Three frames of 10, 8 and 9 bytes. The first length, 6, is the id's four bytes plus AA BB; the
// second, 4, is an id with no body.
const std::string kStream = "06 00 00 00 05 00 00 00 AA BB  04 00 00 00 0A 00 00 00  05 00 00 00 07 00 00 00 CC";

TEST(FrameParser, PutsFramesTogetherHoweverTheyArrive) {
    // One parser serves all rounds. Each stream ends on a frame border, so nothing is left over
    // for the next.
    net::FrameParser parser;
    for (size_t chunk = 1; chunk <= Hex(kStream).size(); ++chunk) {
        EXPECT_EQ(Parse(parser, Hex(kStream), chunk), (Frames{{5, Hex("AA BB")}, {10, {}}, {7, Hex("CC")}})) << chunk;
    }
    // The header takes eight bytes, so this is the longest body that still fits a frame of
    // kMaxFrameSize.
    const engine::Bytes largest(net::kMaxFrameSize - 8, 1);
    EXPECT_TRUE(Parse(parser, net::MakeFrame(1, largest), 1 << 20) == (Frames{{1, largest}}));
}

TEST(FrameParser, StepsOverZeroLengthsAndGivesUpOnImpossibleOnes) {
    net::FrameParser parser;
    // The length reads as 0x002FFFFD, or 3,145,725, and is refused from the header alone, before
    // any body arrives.
    EXPECT_EQ(Parse(parser, Hex("FD FF 2F 00 01 00 00 00"), 8), std::nullopt);
    // A length of 3 cannot even hold the four-byte id.
    EXPECT_EQ(Parse(parser, Hex("03 00 00 00 01 00 00 00"), 8), std::nullopt);
    EXPECT_EQ(Parse(parser, Hex("00 00 00 00 00 00 00 00 00 00"), 8), Frames());
    // Seven of the ten zero bytes are still held, one short of a header. Three were stepped over,
    // so a zero length is passed one byte at a time, not four.
    EXPECT_EQ(parser.FreeSpace().size(), net::kMaxFrameSize - 7);
}

TEST(FrameParser, MutatedStreamsYieldNoMoreThanTheyHold) {
    // The fixed seed makes a failing round repeat.
    engine::random::Seed(2);
    for (int round = 0; round < 1000; ++round) {
        net::FrameParser parser;
        const engine::Bytes stream = Mutated(Hex(kStream));
        size_t yielded = 0;
        for (const auto& [id, body] : Parse(parser, stream, 1 + engine::random::Below(12)).value_or(Frames())) {
            // Each frame is charged its header too. A corrupt length that made the parser read
            // past its data would push the sum above the stream's size.
            yielded += 8 + body.size();
        }
        EXPECT_LE(yielded, stream.size());
    }
}

enum class Message : int32_t { Time = 5 };

// A client connected to a socket the test holds. SetUp waits for the connection and takes its
// note, so a test starts with an empty list of events.
class Tcp : public support::EngineTest {
protected:
    void SetUp() override {
        client_ =
            SocketTcp::NewInstance("127.0.0.1", acceptor_.local_endpoint().port(), node_, host_.Note("connected"));
        client_->OnDisconnected(host_.Note("lost"));
        acceptor_.accept(peer_);
        ASSERT_THAT(Await(1), ElementsAre("connected"));
    }

    /// Plays until there are `count` events, and a little longer. The clock moves too slowly for a heartbeat.
    std::vector<std::string> Await(size_t count) {
        // Waits up to 400 times 10 ms, about four seconds. The extra steps afterwards let a
        // surplus event show itself, so Await(0) serves to check that nothing happens.
        for (int tries = 0; tries < 400 && host_.events.size() < count; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Step();
        }
        Step(4);
        return host_.Take();
    }

    engine::Bytes Receive(size_t count) {
        engine::Bytes bytes(count);
        // Blocks until exactly this many bytes have come, so a test must ask for no more than the
        // client sends.
        asio::read(peer_, asio::buffer(bytes));
        return bytes;
    }

    void Push(const engine::Bytes& bytes) { asio::write(peer_, asio::buffer(bytes)); }
    void PushRecord(const std::string& digits) { Push(net::MakeFrame(5, *net::EncipherBody(Hex(digits)))); }

    void AskTime(bool wait) {
        client_->SendAndListen<Data::ReqServerTimeNow, Data::ResServerTimeNow>(
            Message::Time, [this](const auto& reply) { host_.Note(reply ? std::to_string(reply->Sec) : "none")(); },
            wait);
    }

    engine::Node& node_ = world_.Root().AddChild("tcp");
    RecordingHost host_;
    asio::io_context context_;
    // Port 0 lets the system choose a free one, which SetUp reads back from the acceptor.
    tcp::acceptor acceptor_{context_, {asio::ip::address_v4::loopback(), 0}};
    tcp::socket peer_{context_};
    // Declared last, so the client is destroyed before the sockets and the node it works with.
    std::unique_ptr<SocketTcp> client_;
};

TEST_F(Tcp, OneAnswerEndsEveryMaskOfItsId) {
    AskTime(true);
    AskTime(true);
    // Length 12 is the id's four bytes plus an enciphered body of eight, which deciphers to the
    // five bytes expected next.
    EXPECT_EQ(Receive(8), Hex("0C 00 00 00 05 00 00 00"));
    EXPECT_EQ(net::DecipherBody(Receive(8)), Hex("01 01 00 00 00"));

    PushRecord("03 09 00 00 00 2A 00 00 00 00 00 00 00");
    // Both masks come down, but 42 is noted once: a second request for the same id does not add a
    // second call.
    EXPECT_THAT(Await(5), ElementsAre(StartsWith("mask"), StartsWith("mask"), "unmask", "unmask", "42"));
}

TEST_F(Tcp, OddMessagesDoNotBreakDispatch) {
    AskTime(false);
    client_->SetReceiveInvoke(host_.Note("hook"));
    Push(net::MakeFrame(net::heartBeatId, {}));
    Push(net::MakeFrame(77, {}));
    Push(net::MakeFrame(5, Hex("01 02 03")));
    PushRecord("03 09");
    PushRecord("00");
    Push(net::MakeFrame(5, {}));
    // Every message reaches the hook, even the unregistered 77. Of the bodies for id 5, the one
    // that is not enciphered gives a null reply, the cut-off record gives no call at all, and the
    // last two give a record whose time is 0.
    EXPECT_THAT(Await(9), ElementsAre("hook", "hook", "hook", "none", "hook", "hook", "0", "hook", "0"));
    EXPECT_THAT(problems_.Take(), testing::AllOf(testing::SizeIs(3), testing::Contains("消息id ->77 没有注册")));
}

TEST_F(Tcp, BeatsAfterFifteenSecondsAndOnReturningToTheForeground) {
    const engine::Bytes beat = Hex("04 00 00 00 0A 00 00 00");
    world_.SetForeground(false);
    // No step is played before the beat is read, so beats do not depend on the game's frames, and
    // they go on in the background.
    clock_.Advance(15);
    EXPECT_EQ(Receive(8), beat);
    world_.SetForeground(true);
    EXPECT_EQ(Receive(8), beat);
}

TEST_F(Tcp, EachLossIsReportedOnceAndCanBeRecovered) {
    // Reconnecting while the connection is up does nothing, so "needless" never appears.
    client_->Reconnect(host_.Note("needless"));
    peer_.close();
    EXPECT_THAT(Await(1), ElementsAre("lost"));
    AskTime(false);
    EXPECT_THAT(Await(0), IsEmpty());

    client_->Reconnect(host_.Note("again"));
    acceptor_.accept(peer_);
    EXPECT_THAT(Await(1), ElementsAre("again"));
    // A length of 2 is impossible, and a stream the parser gives up on is treated as a lost
    // connection.
    Push(Hex("02 00 00 00 05 00 00 00"));
    EXPECT_THAT(Await(1), ElementsAre("lost"));

    acceptor_.close();
    client_->Reconnect(host_.Note("never"));
    EXPECT_THAT(Await(1), ElementsAre("lost"));

    client_->ChangeAddrPort("localhost", 1);
    // The host must be a numeric address. A name is accepted by ChangeAddrPort and throws here, on
    // the calling thread.
    EXPECT_THROW(client_->Reconnect({}), std::system_error);
}

/// Whether a line of information that holds `part` was logged, from any thread.
class Information {
public:
    bool Saw(std::string_view part) {
        const std::lock_guard lock(mutex_);
        return std::ranges::any_of(lines_, [&](const std::string& line) { return line.find(part) != line.npos; });
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    // Lines may come from other threads, hence the lock. The listener is declared last so that the
    // mutex and the list exist before its first call and outlive its last.
    engine::log::Listener listener_{[this](engine::log::Level level, std::string_view line) {
        const std::lock_guard lock(mutex_);
        if (level == engine::log::Level::Info) lines_.emplace_back(line);
    }};
};

TEST_F(Tcp, AConnectThatCannotStartReportsTheLossAtOnceOnTheCallingThread) {
    Information information;
    peer_.close();
    EXPECT_THAT(Await(1), ElementsAre("lost"));

    // No route leads to the broadcast address, which the system says before anything goes out.
    client_->ChangeAddrPort("255.255.255.255", 80);
    client_->Reconnect(host_.Note("never"));
    // The notes are taken without playing a step, which shows that the loss was reported inside
    // Reconnect itself.
    EXPECT_THAT(host_.Take(), ElementsAre("lost"));
    EXPECT_TRUE(information.Saw("连接超时，服务器没有响应！线程终结"));
    EXPECT_THAT(problems_.Take(), ElementsAre(testing::EndsWith("\n255.255.255.255:80")));
    EXPECT_THAT(Await(0), IsEmpty());
}

TEST_F(Tcp, ReceivedMessagesReuseTheirHolders) {
    client_->RegistFunc<Data::ResOnlineState>(Message::Time, [this](const auto&) { host_.Note("message")(); });
    const auto three = [this] {
        Push(Hex("04 00 00 00 05 00 00 00  04 00 00 00 05 00 00 00  04 00 00 00 05 00 00 00"));
        return Await(3);
    };
    EXPECT_THAT(three(), SizeIs(3));
    const size_t pooled = TcpNet::ReceiveData::PoolSize();
    EXPECT_GE(pooled, 1U);
    EXPECT_THAT(three(), SizeIs(3));
    // Had the second three messages been given new holders, the pool would have grown when they
    // were returned.
    EXPECT_EQ(TcpNet::ReceiveData::PoolSize(), pooled) << "the same holders, none more";
}

TEST_F(Tcp, AnIPv6EndPointIsWrittenInBracketsWhenTheConnectFails) {
    Information information;
    tcp::acceptor closed(context_, {asio::ip::address_v6::loopback(), 0});
    const int port = closed.local_endpoint().port();
    // Opening and closing an acceptor yields a port on which nothing listens, so the connect is
    // refused.
    closed.close();
    auto other = SocketTcp::NewInstance("::1", port, world_.Root().AddChild("v6"), {});
    const std::string failed = fmt::format("([::1]:{})连接失败", port);
    for (int tries = 0; tries < 400 && !information.Saw(failed); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(information.Saw(failed));
}

TEST_F(Tcp, AFailureReportedToTheDispatcherIsALossOnTheNextStep) {
    auto* updater = node_.GetComponent<TcpNet::Updater>();
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(node_.Parent(), &engine::TheScenes().Persistent());
    updater->ConnectedFailed();
    EXPECT_THAT(Await(1), ElementsAre("lost"));
    // The loss is already reported, so a second failure adds nothing until new callbacks are set.
    updater->ConnectedFailed();
    EXPECT_THAT(Await(0), IsEmpty()) << "the loss was reported once";

    // Given its callbacks anew, it reports anew; the connection is still up, so the next step says so.
    updater->ListenDisConnected(host_.Note("lost again"));
    updater->SetOnConnected(host_.Note("up"));
    updater->ConnectedFailed();
    EXPECT_THAT(Await(2), ElementsAre("lost again", "up"));
}

TEST_F(Tcp, AHandlerMayDestroyTheClient) {
    client_->RegistFunc<Data::ResOnlineState>(Message::Time, [this](const auto&) {
        // The client goes away in the middle of its own dispatch. The handler still uses its
        // captured pointer afterwards, so dispatch has to keep the function alive until it
        // returns, and the second frame must not be delivered.
        client_.reset();
        host_.Note("destroyed")();
    });
    Push(Hex("04 00 00 00 05 00 00 00  04 00 00 00 05 00 00 00"));
    EXPECT_THAT(Await(1), ElementsAre("destroyed"));
}

}  // namespace
