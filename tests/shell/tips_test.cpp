/*
 * Drives the pooled tip windows through TipsManager, and the floating messages through
 * ExtentOfTips, the way a caller and a player would. Opening a window hands back a Showing, which
 * leads to the node that draws it; taps go to parts of that node by path, and virtual time is then
 * played on. Nodes outlive the windows they show, so the tests keep old Showings and compare nodes
 * to see that a reused node carries nothing over from its last window.
 */
#include <gmock/gmock.h>

#include "engine/ui/input_field.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/tips_manager.h"
#include "tests/shell/game_screen_fixture.h"

namespace {

using testing::ElementsAre;

class Tips : public support::GameScreen {
protected:
    Tips() { Make(false); }

    static engine::Node& NodeOf(const TipsNode::Showing& show) { return show.Node()->GetNode(); }
    // Looks at the parents as well, so a part that is switched on still counts as hidden while its
    // window is off.
    static bool Shown(const TipsNode::Showing& show, std::string_view part) {
        return NodeOf(show).At(part).ActiveInHierarchy();
    }
    /// A tap, and the press punch that comes before the action.
    void TapAndWait(const TipsNode::Showing& show, std::string_view button) {
        Tap(NodeOf(show), button);
        Play(0.1);
    }
};

// A Showing stands for one window, not for the node, so a stale one must not close what the node
// shows next. The loading mask's node passes to the confirm window, after which both the second
// EndMask and the mask's 10 s timer come too late to have any effect.
TEST_F(Tips, NodesArePooledFirstInFirstOutAndALateCloseLeavesTheNextWindowAlone) {
    const TipsNode::Showing loading = TipsManager::Loading("请求数据中...", 10);
    const TipsNode::Showing alert = TipsManager::Alert("甲");
    ASSERT_NE(loading.Node(), alert.Node()) << "a second window takes a second node while the first shows";

    loading.EndMask();
    const TipsNode::Showing confirm = TipsManager::Confirm("乙");
    EXPECT_EQ(confirm.Node(), loading.Node()) << "the closed node is reused";

    loading.EndMask();  // the caller ends its mask a second time
    Play(11);           // and the mask's own timed close falls due
    EXPECT_TRUE(confirm.Active());
    EXPECT_TRUE(NodeOf(confirm).ActiveSelf());
    EXPECT_EQ(TextAt(NodeOf(confirm), "window/msgWin/port/Content/msg"), "乙");

    // The alert closes first although the confirm window sits on the older node, so the last check
    // tells the order of return from the order of creation.
    TapAndWait(alert, "window/confirmBtn");
    TapAndWait(confirm, "window/noBtn");
    EXPECT_EQ(TipsManager::GetInstance()->IdleCount(), 2U) << "each node went back once";
    EXPECT_EQ(TipsManager::Confirm("丙").Node(), alert.Node()) << "first in, first out";
}

TEST_F(Tips, ALoadingMaskShowsOnlyAfterHalfASecondAndMasksCloseOnWholeSeconds) {
    const TipsNode::Showing quick = TipsManager::Loading("x", 10);
    Play(0.3);
    EXPECT_FALSE(Shown(quick, "loading"));
    EXPECT_TRUE(NodeOf(quick).ActiveSelf()) << "input is blocked meanwhile";
    quick.EndMask();
    // 0.3 s and 0.5 s make 0.8 s, past the half second at which the mask would have shown, so the
    // delayed start must not bring the ended window back.
    Play(0.5);
    EXPECT_FALSE(NodeOf(quick).ActiveSelf());

    const TipsNode::Showing slow = TipsManager::Loading("y", 10);
    Play(0.6);
    EXPECT_TRUE(Shown(slow, "loading"));
    EXPECT_EQ(TextAt(NodeOf(slow), "loading/msg"), "y");
    slow.EndMask();

    // Fractions are cut off, not rounded: 0.5 becomes 0 and 2.9 becomes 2. One frame and 1.9 s
    // leave the second mask just short of 2 s, and 0.2 s more takes it to about 2.1 s, well before
    // 2.9.
    const TipsNode::Showing half = TipsManager::Mask(0.5);
    const TipsNode::Showing most = TipsManager::Mask(2.9F);
    Step();
    EXPECT_FALSE(half.Active()) << "0.5 s counts as none";
    Play(1.9);
    EXPECT_TRUE(most.Active());
    Play(0.2);
    EXPECT_FALSE(most.Active()) << "2.9 s counts as 2";
}

TEST_F(Tips, ButtonsActAfterTheirPunchAndOnlyForTheirOwnWindow) {
    int yes = 0;
    int no = 0;
    const TipsNode::Showing confirm = TipsManager::Confirm(
        "真的吗", [&] { ++yes; }, [&] { ++no; });
    Tap(NodeOf(confirm), "window/yesBtn");
    EXPECT_EQ(yes, 0) << "the action waits for the punch";
    Tap(NodeOf(confirm), "window/yesBtn");  // a second tap during the punch
    Play(0.1);
    // Both taps fall within one punch and must give a single call.
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(confirm.Active());

    // The node now shows an alert: a tap on its background does nothing there.
    const TipsNode::Showing items = TipsManager::ItemShowWindows({}, "恭喜获得", [] {});
    TapAndWait(items, "window/confirmBtn");
    const TipsNode::Showing alert = TipsManager::Confirm(
        "再来", [&] { ++yes; }, [&] { ++no; });
    // The background check below means something only on the node that has just shown the item
    // window.
    ASSERT_EQ(alert.Node(), items.Node());
    EXPECT_FALSE(NodeOf(alert).At("bg").GetComponent<engine::Button>());
    EXPECT_TRUE(alert.Active());
    EXPECT_EQ(no, 0);
}

// The lambdas copy a shared pointer, so the int lives as long as a pooled node still keeps one of
// them. The windows end in three ways, by yes, by no and by EndMask, and each way has to let go of
// the actions, run or not.
TEST_F(Tips, AClosedWindowKeepsNoneOfItsActionsWhileItsNodeWaitsInThePool) {
    auto held = std::make_shared<int>();
    const std::weak_ptr<int> watched = held;
    const TipsNode::Showing confirm = TipsManager::Confirm(
        "真的吗", [held] {}, [held] {});
    const TipsNode::Showing pick = TipsManager::ItemShowFunctionWin(
        {}, "选择物品", [held](const Data::GameItem&) {}, [held] {});
    const TipsNode::Showing alert = TipsManager::Alert("甲", [held] {});
    // Drops the test's own reference; while that was held, `watched` could not expire whatever the
    // windows did.
    held.reset();
    TapAndWait(confirm, "window/yesBtn");
    TapAndWait(pick, "window/noBtn");
    alert.EndMask();
    Step();
    EXPECT_EQ(TipsManager::GetInstance()->IdleCount(), 3U);
    EXPECT_TRUE(watched.expired());
}

// The callback's result decides: false leaves the window open with its text, true closes it.
// `accept` is captured by reference, so the same window is first refused and then agreed to.
TEST_F(Tips, AnInputWindowStaysOpenUntilItsCheckAgrees) {
    bool accept = false;
    std::vector<std::string> typed;
    const TipsNode::Showing input = TipsManager::InputWindows("门派,名字", "请输入....", [&](const std::string& text) {
        typed.push_back(text);
        return accept;
    });
    auto& field = NodeOf(input).Get<engine::InputField>("window/input");
    EXPECT_EQ(field.PlaceholderText()->GetText(), "请输入....");
    field.SetText("华山,令狐冲");
    TapAndWait(input, "window/yesBtn");
    EXPECT_TRUE(input.Active());
    EXPECT_EQ(field.GetText(), "华山,令狐冲");
    accept = true;
    TapAndWait(input, "window/yesBtn");
    EXPECT_FALSE(input.Active());
    // Closing clears the field, so old text does not turn up in the node's next input window. The
    // reference is still good because the node is pooled, not destroyed.
    EXPECT_EQ(field.GetText(), "");
    EXPECT_THAT(typed, ElementsAre("华山,令狐冲", "华山,令狐冲"));
}

TEST_F(Tips, APickFromAnEmptyListIsRefusedAndOnlyNoCloses) {
    bool picked = false;
    const TipsNode::Showing pick =
        TipsManager::ItemShowFunctionWin({}, "选择物品", [&](const Data::GameItem&) { picked = true; });
    // The empty list says so.
    EXPECT_TRUE(NodeOf(pick).At("window/itemList/Empty").ActiveSelf());
    TapAndWait(pick, "window/yesBtn");
    EXPECT_TRUE(pick.Active());
    EXPECT_FALSE(picked);
    // No closes the window although the call gave no action for it.
    TapAndWait(pick, "window/noBtn");
    EXPECT_FALSE(pick.Active());
}

// The newest message rests at height 0 and lifts those still afloat by 40: after three, the first
// has been lifted twice and stands at 80, the second at 40.
TEST_F(Tips, FloatingMessagesStackUpwardAndReturnToThePool) {
    engine::Node& canvas = *Utils::GetCanvas();
    for (const char* line : {"一", "二", "三"}) {
        ExtentOfTips::Fly(line);
        Play(0.3);
    }
    std::vector<std::pair<std::string, float>> afloat;
    for (const auto& child : canvas.Children()) {
        if (auto* text = child->GetComponent<engine::Text>(); text && child->Name() == "floatMsg") {
            afloat.emplace_back(text->GetText(), child->LocalPosition().y);
        }
    }
    EXPECT_THAT(afloat, ElementsAre(std::pair<std::string, float>("一", 80), std::pair<std::string, float>("二", 40),
                                    std::pair<std::string, float>("三", 0)));
    Play(1);
    int shown = 0;
    for (const auto& child : canvas.Children()) shown += child->Name() == "floatMsg" && child->ActiveSelf();
    EXPECT_EQ(shown, 0);
    ExtentOfTips::Fly("四");
    // Inactive nodes count here too: a fourth message that made a node of its own would give 4.
    int made = 0;
    for (const auto& child : canvas.Children()) made += child->Name() == "floatMsg";
    EXPECT_EQ(made, 3) << "a text is reused";
}

}  // namespace
