#include <gmock/gmock.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <chrono>
#include <thread>

#include "engine/ui/text.h"
#include "net/tcp/socket_tcp.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/tips_manager.h"
#include "tests/shell/game_screen_fixture.h"

namespace {

using testing::HasSubstr;

class ScreenHelpers : public support::GameScreen {
protected:
    ScreenHelpers() { Make(false); }

    /// Where the dialogs of the tips show.
    static engine::Node& Tips() { return UIManager::GetInstance()->GetNode(); }
    /// How many tips nodes are showing something, input blockers included.
    static size_t Showing() {
        size_t shown = 0;
        for (const auto& child : Tips().Children()) shown += child->GetComponent<TipsNode>() && child->ActiveSelf();
        return shown;
    }
    /// The messages of the dialogs that are open.
    static std::vector<std::string> Dialogs() {
        std::vector<std::string> open;
        for (const auto& child : Tips().Children()) {
            if (!child->GetComponent<TipsNode>() || !child->ActiveSelf()) continue;
            const engine::Node* msg = child->Find("window/msgWin/port/Content/msg");
            if (msg && msg->ActiveInHierarchy()) open.push_back(msg->Get<engine::Text>().GetText());
        }
        return open;
    }
};

TEST_F(ScreenHelpers, ATurnHoldsOffInputForAtMostTwoSecondsAndEndsExactly) {
    engine::Node& panel = Utils::GetCanvas()->AddChild("panel");
    panel.SetRotation(30);
    panel.SetScale({1, 0.8F});
    int ends = 0;
    Extend::UIAnimation_Rotate(panel, 3, true, [&] { ++ends; });
    EXPECT_FLOAT_EQ(panel.Rotation(), 0) << "a leave starts upright, at rest";
    EXPECT_FLOAT_EQ(panel.Scale().x, 1);
    EXPECT_EQ(Showing(), 1U);
    Play(2.1);
    EXPECT_EQ(Showing(), 0U) << "input is free again while the panel still turns";
    EXPECT_GT(panel.Scale().x, 0);
    EXPECT_LT(panel.Scale().x, 1) << "turning about the vertical axis, it narrows";
    EXPECT_FLOAT_EQ(panel.Scale().y, 0.8F);
    EXPECT_FLOAT_EQ(panel.Rotation(), 0);
    Play(1);
    EXPECT_FLOAT_EQ(panel.Scale().x, 0) << "edge-on";
    EXPECT_EQ(ends, 1) << "its late end closes a mask that has closed itself, harmlessly";

    Extend::UIAnimation_Rotate(panel, 0.5F, false, [&] { ++ends; });
    EXPECT_FLOAT_EQ(panel.Scale().x, 0);
    Play(0.6);
    EXPECT_FLOAT_EQ(panel.Scale().x, 1) << "and widens back to rest";
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(Showing(), 0U);
}

TEST_F(ScreenHelpers, ASlideComesInFromTheRightAndEndsWhereThePanelStood) {
    engine::Node& panel = Utils::GetCanvas()->AddChild("panel");
    panel.SetLocalPosition({100, 50});
    int ends = 0;
    Utils::UIAnimation(panel, 1, false, [&] { ++ends; });
    EXPECT_FLOAT_EQ(panel.LocalPosition().x, 100 + engine::kDesignSize.x);
    EXPECT_EQ(Showing(), 1U);
    Play(0.25);
    EXPECT_NEAR(panel.LocalPosition().x, 100 + engine::kDesignSize.x, 2) << "it flashes back to where it set out";
    Play(0.25);
    EXPECT_GT(panel.LocalPosition().x, 100 + engine::kDesignSize.x / 2) << "slow at first";
    Play(0.6);
    EXPECT_EQ(panel.LocalPosition(), (engine::Vec2{100, 50}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Showing(), 0U);

    Utils::UIAnimation(panel, 1, true);
    Play(0.9);
    EXPECT_LT(panel.LocalPosition().x, 100) << "a way back leaves to the left";
    EXPECT_FLOAT_EQ(panel.LocalPosition().y, 50);
    Play(0.2);
    EXPECT_EQ(panel.LocalPosition(), (engine::Vec2{100, 50}));
}

TEST_F(ScreenHelpers, AToastFloatsUpAndGoes) {
    Utils::ShowToast("已复制", true);
    const engine::Node* toast = nullptr;
    for (const auto& child : Utils::GetCanvas()->Children()) {
        if (child->Name() == "floatMsg" && child->ActiveSelf()) toast = child.get();
    }
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Get<engine::Text>().GetText(), "已复制");
    Play(2);
    EXPECT_FALSE(toast->ActiveSelf()) << "a long toast is as short as any";
}

/// A client of a server on this machine, whose one connection the test can drop.
class Reconnection : public ScreenHelpers {
protected:
    Reconnection() {
        client_ =
            SocketTcp::NewInstance("127.0.0.1", acceptor_.local_endpoint().port(), world_.Root().AddChild("tcp"), {});
        acceptor_.accept(peer_);
    }

    /// Plays until `condition` holds, giving the transport's threads their time; false after ten seconds of real
    /// time, which only a starved thread takes.
    bool Await(const std::function<bool()>& condition) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Step();
        }
        return condition();
    }
    /// Plays half a second of real time, in which the transport's threads could do what they should not.
    void LetThreadsRun() {
        for (int tries = 0; tries < 50; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Step();
        }
    }

    asio::io_context context_;
    asio::ip::tcp::acceptor acceptor_{context_, {asio::ip::address_v4::loopback(), 0}};
    asio::ip::tcp::socket peer_{context_};
    std::unique_ptr<SocketTcp> client_;
};

TEST_F(Reconnection, TheQuestionIsAskedOnceAndAFailedReconnectTellsThePlayer) {
    int reconnected = 0;
    Extend::RegisterErrorMsg(*client_, [&] { ++reconnected; });
    peer_.close();
    ASSERT_TRUE(Await([] { return !Dialogs().empty(); }));
    EXPECT_THAT(Dialogs(), testing::ElementsAre(Extend::kAskReconnect));

    // A second loss while the question is open asks nothing more.
    acceptor_.close();
    client_->Reconnect({});
    LetThreadsRun();
    EXPECT_EQ(Dialogs().size(), 1U);

    client_->ChangeAddrPort("localhost", 1);  // not numeric, so the reconnect throws
    for (const auto& child : Tips().Children()) {
        if (child->GetComponent<TipsNode>() && child->ActiveSelf()) Tap(*child, "window/yesBtn");
    }
    Play(0.1);
    ASSERT_EQ(Dialogs().size(), 1U);
    EXPECT_THAT(Dialogs()[0], HasSubstr("连接失败，请重新登录\n"));
    EXPECT_EQ(reconnected, 0);
}

TEST_F(Reconnection, WithoutAQuestionItWaitsFiveSecondsBehindAMaskAndReconnects) {
    int reconnected = 0;
    Extend::RegisterErrorMsg(
        *client_, [&] { ++reconnected; }, false);
    peer_.close();
    ASSERT_TRUE(Await([] { return Showing() == 1; }));
    Play(0.6);
    const engine::Node* loading = nullptr;
    for (const auto& child : Tips().Children()) {
        if (child->GetComponent<TipsNode>() && child->ActiveSelf()) loading = child.get();
    }
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(TextAt(*loading, "loading/msg"), Extend::kReconnecting);

    Play(4.3);
    EXPECT_EQ(Showing(), 1U) << "the mask stays for the full five seconds";
    Play(0.2);
    acceptor_.accept(peer_);
    EXPECT_TRUE(Await([&] { return reconnected == 1; }));
    EXPECT_EQ(Showing(), 0U);
}

}  // namespace
