/*
 * Runs short scripts against a handful of nodes and checks what the runner did, or what it
 * reported when it stopped. A test builds its scene with Place, Button and Label, then hands
 * script text to Play, which parses it and runs it in a new headless main loop. Nodes, game time
 * and clock outlive a script, so a second script in the same test goes on where the first left
 * off. The small components act as the game: they count input, show or hide a child at a set time,
 * quit, or log a warning.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "engine/base/log.h"
#include "engine/input/focus.h"
#include "engine/input/pointer_event.h"
#include "engine/platform/app.h"
#include "engine/platform/main_loop.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "tests/support/engine_test.h"
#include "tools/playtest/runner.h"

namespace playtest {
namespace {

using engine::Node;
using engine::Vec2;
using testing::HasSubstr;

/// Counts what reaches it.
struct Target final : engine::Component,
                      engine::PointerClickHandler,
                      engine::BeginDragHandler,
                      engine::DragHandler,
                      engine::EndDragHandler {
    void OnPointerClick(const engine::PointerEvent& /*event*/) override { ++clicks; }
    void OnBeginDrag(const engine::PointerEvent& /*event*/) override { ++drags; }
    // Sums the moves, so the total is the whole drag however many events it was split into.
    void OnDrag(const engine::PointerEvent& event) override { dragged = dragged + event.delta; }
    void OnEndDrag(const engine::PointerEvent& /*event*/) override { ended = true; }
    void OnApplicationPause(bool paused) override { hooks.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { hooks.push_back("quit"); }

    int clicks = 0;
    int drags = 0;
    Vec2 dragged;
    bool ended = false;
    // Pauses, resumes and quits in the order they came, so a test can check the sequence and not
    // just the counts.
    std::vector<std::string> hooks;
};

/// Shows its node's first child once `after` seconds of game time have passed.
struct Reveal final : engine::Component {
    void Update() override {
        // This runs again on each update after the time has come, so a child that something else
        // hides is shown again until this component is disabled.
        if (engine::Time().game_seconds >= after) GetNode().Child(0).SetActive(true);
    }
    double after = 0;
};

/// Hides its first child from a time on.
struct Conceal final : engine::Component {
    void Update() override {
        if (engine::Time().game_seconds >= after) GetNode().Child(0).SetActive(false);
    }
    // A point in game time, not a delay from when the component was added; a test that adds it
    // late has to add the current game time itself.
    double after = 0;
};

/// Quits the game when tapped, as a confirmed exit does.
struct Quitter final : engine::Component, engine::PointerClickHandler {
    void OnPointerClick(const engine::PointerEvent& /*event*/) override { engine::app::Quit(exit_code); }
    int exit_code = 0;
};

/// Quits the game by itself once `after` seconds of game time have passed, as an exit that first uploads does.
struct LateQuitter final : engine::Component {
    void Update() override {
        if (engine::Time().game_seconds >= after) engine::app::Quit();
    }
    double after = 0;
};

/// Logs a warning on its first update.
struct Complainer final : engine::Component {
    void Update() override {
        // std::exchange hands back the old value and leaves true behind, so the first update logs
        // and later ones stay silent. Setting done back to false makes it log once more.
        if (!std::exchange(done, true)) engine::log::Warning("the well has run dry");
    }
    bool done = false;
};

class PlaytestRunner : public support::EngineTest {
protected:
    /// Texts need the typeface of the built bundles.
    PlaytestRunner() { OpenBundles(); }

    /// A node at `rect` of the screen, in design units.
    Node& Place(const std::string& name, engine::Rect rect, Node* parent = nullptr) {
        // With both anchors and the pivot at the lower corner, the anchored position is the
        // distance between the minimum corners of parent and node, and the size delta is the full
        // size.
        Node& node =
            (parent ? *parent : world_.GetScenes().Root()).AddChild(name, {.anchor_min = {0, 0}, .anchor_max = {0, 0}});
        // The rect is in screen units even under a parent, so the parent's corner is taken off: a
        // node at {300, 100} in a row at {100, 100} gets the position {200, 0}. The parent must
        // therefore be placed before its children.
        const Vec2 origin = parent ? parent->WorldBounds().min : Vec2{};
        node.SetPivot({0, 0});
        node.SetAnchoredPosition(rect.min - origin);
        node.SetSizeDelta(rect.Size());
        return node;
    }

    Target& Button(const std::string& name, engine::Rect rect, Node* parent = nullptr) {
        Node& node = Place(name, rect, parent);
        // The picture is what a tap lands on; a Target without one is not tappable.
        node.AddComponent<engine::Image>();
        return node.AddComponent<Target>();
    }

    engine::Text& Label(const std::string& name, const std::string& text, engine::Rect rect, Node* parent = nullptr) {
        auto& label = Place(name, rect, parent).AddComponent<engine::Text>();
        label.SetText(text);
        // Otherwise the label would take the tap meant for the button beneath it.
        label.SetRaycastTarget(false);
        return label;
    }

    std::optional<Failure> Play(const std::string& text) {
        std::istringstream script(text);
        // A malformed script throws ScriptError here, before the loop of the previous script is
        // touched.
        const std::vector<playtest::Step> steps = Parse(script);
        // Each script ends by quitting, as closing the window would; the next gets a window of its own.
        loop_.reset();
        loop_.emplace(world_, engine::MainLoop::Options{.headless = true, .clock = &clock_});
        // Each script expects lines of its own.
        log_.emplace();
        Runner runner(*loop_, clock_, *log_);
        // The path is empty unless the test has set it before calling Play.
        runner.ShootFailuresTo(failure_shot_);
        return runner.Run(steps);
    }

    /// What went wrong; empty when all went well.
    std::string Passes(const std::string& text) {
        // For scripts that should pass: comparing with an empty string makes gtest print the
        // runner's message when one does not. Tests that also check the line call Play.
        const std::optional<Failure> failure = Play(text);
        return failure ? failure->message : "";
    }

    std::optional<LogWatch> log_;
    std::filesystem::path failure_shot_;
    // Kept after Play returns so that tests can ask whether the game ended. As a member of the
    // derived fixture it is destroyed before the base's world and clock, which it was built on.
    std::optional<engine::MainLoop> loop_;
};

TEST_F(PlaytestRunner, TapsWhatThePlayerCouldTapAndNamesTheLineOfWhatTheyCouldNot) {
    Target& start = Button("Start", {{100, 100}, {300, 200}});
    Button("Panel/Close", {{1200, 600}, {1260, 660}});
    Button("Far", {{1300, 100}, {1400, 200}});
    Node& hidden = Button("Hidden", {{400, 100}, {500, 200}}).GetNode();
    hidden.SetActive(false);
    Button("Under", {{600, 100}, {700, 200}});
    // Placed after Under and larger on all sides, so it lies over the middle of Under.
    Button("Cover", {{550, 50}, {750, 250}});
    // A button without a picture: nothing there takes the tap.
    Place("Bare", {{800, 100}, {900, 200}}).AddComponent<Target>();
    Node& menu = Place("Menu", {{0, 400}, {400, 500}});
    Button("Item", {{0, 400}, {100, 500}}, &menu);
    Node& other = Place("Other", {{500, 400}, {900, 500}});
    Button("Item", {{500, 400}, {600, 500}}, &other);

    EXPECT_EQ(Passes("tap Start\n# twice\ntap Start\n"), "");
    EXPECT_EQ(start.clicks, 2);

    struct Case {
        std::string step;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"tap Nowhere", "tap Nowhere: no node ends in Nowhere"},
        {"tap Hidden", "no shown node ends in Hidden; the nodes that do:\n  Hidden (hidden)"},
        // Only whole names count.
        {"tap tart", "no node ends in tart"},
        {"tap Far", "Far is off screen"},
        {"tap Under", "Under is covered by Cover"},
        {"tap Bare", "Bare is not tappable: nothing at its middle takes taps"},
        {"tap Item", "2 nodes end in Item; give more of the path:\n  Menu/Item\n  Other/Item"},
        {"drag Under 10 10", "Under is covered by Cover"},
    };
    // The bad step sits between two good taps: the first shows that the run got that far, the
    // second would raise the count if the runner went on. With eight cases, Start ends at 2 + 8 =
    // 10 clicks.
    for (const Case& c : cases) {
        const std::optional<Failure> failure = Play("tap Start\n" + c.step + "\ntap Start\n");
        ASSERT_TRUE(failure) << c.step;
        EXPECT_EQ(failure->line, 2) << c.step;
        EXPECT_THAT(failure->message, HasSubstr(c.message));
    }
    // Each run tapped Start once before it failed, and none after.
    EXPECT_EQ(start.clicks, 2 + static_cast<int>(cases.size()));
    // One more name of the path is enough to tell the two items apart.
    EXPECT_EQ(Passes("tap Menu/Item\ntap Other/Item\n"), "");
}

TEST_F(PlaytestRunner, TapsTextsThroughTheButtonUnderThem) {
    // The label is a sibling over the button's picture, and takes no taps itself.
    Node& row = Place("Row", {{100, 100}, {500, 200}});
    Target& confirm = Button("Picture", {{100, 100}, {300, 200}}, &row);
    Label("Label", "确定", {{100, 100}, {300, 200}}, &row);
    Target& more = Button("Other", {{300, 100}, {500, 200}}, &row);
    Label("OtherLabel", "<color=#ff0000>确定</color>吗", {{300, 100}, {500, 200}}, &row);
    Target& covered = Button("Behind", {{600, 100}, {800, 200}});
    Label("BehindLabel", "购买", {{600, 100}, {800, 200}});
    Button("Dialog", {{550, 50}, {850, 250}});

    // An exact text is preferred to one that only holds it; a rich text is read without its tags.
    EXPECT_EQ(Passes("tap-text 确定\ntap-text 确定吗\nexpect-text 确定吗\nexpect-no-text color\n"), "");
    // Both labels hold 确定, but it is the whole text of Label, so the first tap goes to Picture.
    // The second text is whole only in OtherLabel once its tags are dropped, so each button gets
    // one click.
    EXPECT_EQ(confirm.clicks, 1);
    EXPECT_EQ(more.clicks, 1);

    // Dialog was placed last and spans both the label and the button behind it, so the text is
    // found but cannot be tapped.
    const std::optional<Failure> failure = Play("tap-text 购买\n");
    ASSERT_TRUE(failure);
    EXPECT_THAT(failure->message, HasSubstr("\"购买\" at BehindLabel is covered by Dialog"));
    EXPECT_EQ(covered.clicks, 0);
    // The message says what was on the screen.
    EXPECT_THAT(failure->message, HasSubstr("\"确定吗\" at Row/OtherLabel"));
}

TEST_F(PlaytestRunner, ChecksOnlyTheTextsThatAreSeen) {
    Label("Shown", "江湖", {{100, 100}, {300, 200}});
    Label("Away", "远方", {{1300, 100}, {1500, 200}});
    Node& faded = Place("Faded", {{100, 300}, {300, 400}});
    faded.AddComponent<engine::GroupAlpha>().SetAlpha(0);
    // The label itself is active and opaque; it is unseen only because its parent's group has an
    // alpha of 0.
    Label("Label", "淡出", {{100, 300}, {300, 400}}, &faded);
    Label("Hidden", "隐藏", {{100, 500}, {300, 600}}).GetNode().SetActive(false);

    EXPECT_EQ(
        Passes("expect-text 江湖\nexpect-text 江\nexpect-no-text 远方\nexpect-no-text 淡出\nexpect-no-text 隐藏\n"),
        "");

    std::optional<Failure> failure = Play("expect-text 远方\n");
    ASSERT_TRUE(failure);
    EXPECT_THAT(failure->message, HasSubstr("expect-text 远方: \"远方\" is not shown"));
    // The search is for a part of the text, while the message quotes the whole label that held it.
    failure = Play("wait 1\nexpect-no-text 湖\n");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 2);
    EXPECT_THAT(failure->message, HasSubstr("\"江湖\" is shown at Shown"));
}

TEST_F(PlaytestRunner, DragsByTheGivenMoveAndTypesIntoFields) {
    Target& list = Button("List", {{100, 100}, {500, 600}});
    Node& name_node = Place("Name", {{600, 100}, {900, 160}});
    name_node.AddComponent<engine::Image>();
    auto& field = name_node.AddComponent<engine::InputField>();
    // The field shows its text through a child label, which has to exist before it is handed over.
    field.SetParts({.text = &Label("Text", "", {{600, 100}, {900, 160}}, &name_node)});
    field.SetText("旧名字");
    Button("Plain", {{600, 300}, {900, 360}});

    // Longer than one piece of typed text.
    const std::string name = "云中鹤云中鹤云中鹤云中鹤云中鹤";
    EXPECT_EQ(Passes("drag List 30 -240\ntype Name " + name + "\n"), "");
    EXPECT_EQ(list.drags, 1);
    EXPECT_TRUE(list.ended);
    // Letting go at the end of a drag must not count as a tap.
    EXPECT_EQ(list.clicks, 0);
    // The move is summed from many small deltas, so it is compared within one unit.
    EXPECT_NEAR(list.dragged.x, 30, 1);
    EXPECT_NEAR(list.dragged.y, -240, 1);
    // What was there is replaced.
    EXPECT_EQ(field.GetText(), name);

    EXPECT_EQ(Passes("type Name\n"), "");
    EXPECT_EQ(field.GetText(), "");

    // Plain has a picture and takes taps, but has no input field to receive the text.
    const std::optional<Failure> failure = Play("type Plain 张三\n");
    ASSERT_TRUE(failure);
    EXPECT_THAT(failure->message, HasSubstr("Plain took no text"));
}

TEST_F(PlaytestRunner, WaitsOnTheVirtualClockAndGivesUpAtTheLimit) {
    Node& later = Place("Later", {{0, 0}, {1280, 720}});
    later.AddComponent<Reveal>().after = 5;
    Label("Banner", "欢迎", {{100, 100}, {300, 200}}, &later).GetNode().SetActive(false);

    const engine::TemporaryFolder shots;
    failure_shot_ = shots.Path() / "failed.png";
    const double start = clock_.Seconds();
    std::optional<Failure> failure = Play("timeout 2\nwait-text 欢迎\n");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 2);
    EXPECT_THAT(failure->message, HasSubstr("\"欢迎\" was not shown within 2 s"));
    // The two seconds pass on the virtual clock that the loop was given, so the test need not wait
    // for them.
    EXPECT_NEAR(clock_.Seconds() - start, 2, 0.05);
    EXPECT_THAT(failure->message, HasSubstr("The screen is shown in " + failure_shot_.string()));
    EXPECT_TRUE(std::filesystem::exists(failure_shot_));
    failure_shot_.clear();

    EXPECT_EQ(Passes("wait-for Later/Banner\nexpect-text 欢迎\nwait 0.5\n"), "");
    // The failed script used 2 s, the banner came 3 s later at game time 5, and the last wait
    // added 0.5 s, which makes 5.5.
    EXPECT_NEAR(clock_.Seconds() - start, 5.5, 0.05);

    // And until a text has gone.
    later.GetComponent<Reveal>()->SetEnabled(false);
    later.AddComponent<Conceal>().after = engine::Time().game_seconds + 2;
    const double shown = clock_.Seconds();
    failure = Play("timeout 0.5\nwait-gone 欢迎\n");
    ASSERT_TRUE(failure);
    EXPECT_THAT(failure->message, HasSubstr("\"欢迎\" was still shown after 0.5 s"));
    EXPECT_EQ(Passes("wait-gone 欢迎\nexpect-no-text 欢迎\n"), "");
    // The failed script spent 0.5 s of the two, and the next waited about 1.5 s more. That is
    // longer than 0.5 s, so a timeout holds only for the script that sets it.
    EXPECT_NEAR(clock_.Seconds() - shown, 2, 0.05);
}

TEST_F(PlaytestRunner, PressesTheBackKeyOnce) {
    int backs = 0;
    const auto listening = engine::input::BackPressed().Add([&] { ++backs; });
    // The wait after the key gives a key that stayed down the time to be counted again.
    EXPECT_EQ(Passes("back\nwait 1\n"), "");
    // The listener refers to the local counter, so it has to go before the test returns.
    engine::input::BackPressed().Remove(listening);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(engine::input::BackHeld());
}

TEST_F(PlaytestRunner, GoesAwayForAWhileAndQuitsAtTheEnd) {
    Target& target = Button("Target", {{100, 100}, {200, 200}});
    const double start = clock_.Seconds();
    EXPECT_EQ(Passes("away 3600\n"), "");
    // The script has no quit step; the last entry comes from the runner closing the game when the
    // script is done.
    EXPECT_THAT(target.hooks, testing::ElementsAre("pause", "resume", "quit"));
    // The hour passed on the clock, but not in the game.
    EXPECT_GE(clock_.Seconds() - start, 3600);
    EXPECT_LT(world_.Time().game_seconds, 1);
    EXPECT_TRUE(loop_->Ended());
}

TEST_F(PlaytestRunner, AScriptMayEndByQuittingTheGame) {
    Button("Exit", {{100, 100}, {200, 200}}).GetNode().AddComponent<Quitter>();
    // The tap is the last step, so the game's end leaves nothing undone and the script passes.
    EXPECT_EQ(Passes("wait 1\ntap Exit\n"), "");
    EXPECT_TRUE(loop_->Ended());
}

TEST_F(PlaytestRunner, WaitsForTheGameToQuitByItselfAndFailsWhenItDoesNot) {
    Node& exit = Place("Exit", {{0, 0}, {10, 10}});
    // Far beyond anything the script waits for, so the game is sure to be running when the limit
    // of 2 s is reached.
    exit.AddComponent<LateQuitter>().after = world_.Time().game_seconds + 1e9;
    std::optional<Failure> failure = Play("wait 0.5\ntimeout 2\nwait-quit\n");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 3);
    EXPECT_THAT(failure->message, HasSubstr("the game was still running after 2 s"));

    // The same component is given a new time, 3 s from now, which falls within the limit that
    // applies when a script sets none.
    exit.GetComponent<LateQuitter>()->after = world_.Time().game_seconds + 3;
    EXPECT_EQ(Passes("wait-quit\n"), "");
    EXPECT_TRUE(loop_->Ended());
}

TEST_F(PlaytestRunner, NothingMayFollowTheGamesQuit) {
    Button("Exit", {{100, 100}, {200, 200}}).GetNode().AddComponent<Quitter>().exit_code = 0;
    // Here a step is left over, so even exit code 0 is a failure. It is reported at the tap during
    // which the game ended, not at the wait that never ran.
    const std::optional<Failure> failure = Play("tap Exit\nwait 1\n");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 1);
    EXPECT_THAT(failure->message, HasSubstr("the game ended, with exit code 0"));
}

TEST_F(PlaytestRunner, FailsOnWarningsThatTheScriptDidNotExpect) {
    Place("Well", {{0, 0}, {10, 10}}).AddComponent<Complainer>();
    std::optional<Failure> failure = Play("wait 0\nwait 1\n");
    ASSERT_TRUE(failure);
    // The warning comes with the updates of the second wait, so wait 0 still passes.
    EXPECT_EQ(failure->line, 2);
    EXPECT_THAT(failure->message, HasSubstr("wait 1: the game logged an unexpected warning: the well has run dry"));
}

TEST_F(PlaytestRunner, TakesTheWarningsThatTheScriptExpects) {
    Place("Well", {{0, 0}, {10, 10}}).AddComponent<Complainer>();
    // The expectation stands before the wait in which the warning is logged.
    EXPECT_EQ(Passes("expect-log run dry\nwait 1\n"), "");

    // One that never comes fails at the line that expected it.
    const std::optional<Failure> failure = Play("wait 1\nexpect-log the river floods\n");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 2);
    EXPECT_THAT(failure->message, HasSubstr("nothing logged held \"the river floods\""));
}

TEST_F(PlaytestRunner, ExpectsAWholeLineOnlyWhenItIsExactlyThatLine) {
    auto& well = Place("Well", {{0, 0}, {10, 10}}).AddComponent<Complainer>();
    EXPECT_EQ(Passes("expect-log-line the well has run dry\nwait 1\n"), "");

    // A part of it is not the line: the warning is unexpected, and the expectation unmet.
    well.done = false;
    std::optional<Failure> failure = Play("expect-log-line run dry\nwait 1\n");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 2);
    EXPECT_THAT(failure->message, HasSubstr("unexpected warning: the well has run dry"));
    well.done = false;
    // The first expectation accepts the warning, so the run gets past the wait, and what fails is
    // the whole-line one, since "dry" is just the end of the line.
    failure = Play("expect-log run dry\nexpect-log-line dry\nwait 1\n");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 2);
    EXPECT_THAT(failure->message, HasSubstr("expect-log-line dry: nothing logged was \"dry\""));
}

TEST_F(PlaytestRunner, TakesShotsAndFailsAtTheLineOfOneThatCannotBeWritten) {
    const engine::TemporaryFolder shots;
    engine::WriteFileAtomically(shots.Path() / "taken", engine::AsBytes("a file, not a folder"));
    // The folder deep does not exist yet, so the shot has to create it. The loop below relies on
    // it being there.
    EXPECT_EQ(Passes("shot " + (shots.Path() / "deep/a.png").string() + "\n"), "");
    EXPECT_TRUE(std::filesystem::exists(shots.Path() / "deep/a.png"));

    // Under a file, and a folder itself.
    for (const char* file : {"taken/a.png", "deep"}) {
        // The first path needs a folder where a file already stands; the second names the folder
        // made above, which cannot be written as a picture.
        const std::optional<Failure> failure = Play("wait 0\nshot " + (shots.Path() / file).string() + "\n");
        ASSERT_TRUE(failure) << file;
        EXPECT_EQ(failure->line, 2) << file;
        EXPECT_THAT(failure->message, HasSubstr("shot " + (shots.Path() / file).string() + ": ")) << file;
    }
}

}  // namespace
}  // namespace playtest
