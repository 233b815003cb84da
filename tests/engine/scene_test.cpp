/*
 * Runs a World frame by frame on a virtual clock and compares what nodes, events, routines and
 * tweens did with the exact order expected. The fixture holds the clock, the world and two nested
 * nodes; probes, listeners and coroutines append words to a shared trace, which is emptied between
 * steps so that an expectation covers only what is new. Log lines land in a list of their own,
 * which shows whether an exception was reported. Time moves only when a test moves it, so counts
 * and positions can be worked out by hand.
 */
#include <gmock/gmock.h>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_runner.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Trace = std::vector<std::string>;

/// Writes down its hooks, and runs `during` inside each.
struct Probe final : Component {
    explicit Probe(Trace& into) : trace(into) {}

    // The name goes down before `during` runs, so a hook that throws or destroys its node is still
    // on record, ahead of the hooks it sets off.
    void Note(const std::string& hook) {
        trace.push_back(hook);
        if (during) during(hook);
    }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    // Counted, not traced: a frame of 0.125 s holds about six steps, which would swamp the exact
    // lists.
    void FixedUpdate() override { ++fixed_steps; }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "focus" : "blur"); }

    Trace& trace;
    std::function<void(const std::string&)> during;
    int fixed_steps = 0;
};

class SceneTest : public testing::Test {
protected:
    // An eighth of a second is exact in binary, so frames add up without rounding: eight make one
    // second. The clock moves first, so that the step sees the time as passed.
    void Frames(int count, double seconds = 0.125) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(seconds);
            world.Step();
        }
    }
    Trace Taken() { return std::exchange(trace, {}); }

    // Probes hold a reference to this list. It is declared before `world` and so destroyed after
    // it, which leaves them a list to write to while the world is torn down.
    Trace trace;
    Trace other;
    Trace errors;
    // The level is ignored, so whatever line reaches the listener counts, and an empty list means
    // nothing was reported.
    log::Listener listener{[this](log::Level, std::string_view line) { errors.emplace_back(line); }};
    VirtualClock clock;
    World world;
    // Must stay below `world`: members are initialised in order of declaration, and these two hang
    // under its scene root.
    Node& parent = TheScenes().Root().AddChild("parent");
    Node& child = parent.AddChild("child");
};

TEST_F(SceneTest, HooksFollowTheActiveStateOfAllParents) {
    parent.SetActive(false);
    const Handle<Probe> probe = child.AddComponent<Probe>(trace);
    Frames(1);
    EXPECT_THAT(Taken(), IsEmpty());

    parent.SetActive(true);
    Frames(2);
    EXPECT_THAT(Taken(), ElementsAre("awake", "enable", "start", "update", "late", "update", "late"));

    // Hidden, blurred, shown and destroyed with no frame between. The blur reaches the probe
    // although its node is hidden, and showing it again brings a second enable but no second awake
    // or start.
    parent.SetActive(false);
    world.SetForeground(false);
    parent.SetActive(true);
    parent.Destroy();
    // Destroy() waits for the frame to run: the probe still gets its update and late update, and
    // only then does the handle turn false and throw when used.
    EXPECT_TRUE(probe);
    Frames(1);
    EXPECT_THAT(Taken(), ElementsAre("disable", "blur", "enable", "update", "late", "disable", "destroy"));
    EXPECT_FALSE(probe);
    EXPECT_THROW(probe->GetNode(), std::logic_error);
}

TEST_F(SceneTest, HooksMayHideDestroyAndThrow) {
    parent.SetActive(false);
    // Hiding the node from within awake stops the enable that would follow, so this probe is awake
    // but was never enabled.
    child.AddComponent<Probe>(trace).during = [&](const std::string&) { child.SetActive(false); };
    parent.SetActive(true);
    EXPECT_THAT(Taken(), ElementsAre("awake"));

    parent.AddComponent<Probe>(trace).during = [&](const std::string& hook) {
        if (hook != "update") return;
        parent.DestroyNow();
        throw std::runtime_error("broken");
    };
    TheScenes().Root().AddChild("other").AddComponent<Probe>(other);
    Frames(1);
    // The parent's probe is disabled and destroyed in the middle of its update, so it has no late
    // update. The second destroy is the child's probe, which has no disable since it was never
    // enabled.
    EXPECT_THAT(Taken(), ElementsAre("awake", "enable", "start", "update", "disable", "destroy", "destroy"));
    EXPECT_THAT(other, ElementsAre("awake", "enable", "start", "update", "late"));
    EXPECT_THAT(errors, ElementsAre(HasSubstr("broken")));
}

TEST_F(SceneTest, FixedStepsCountGameTimeOnly) {
    const Probe& probe = child.AddComponent<Probe>(trace);
    // Eight frames make 1 s, and 50 steps in it make a step 0.02 s. Had the hour in the background
    // counted, it would have added 180,000.
    Frames(8);
    world.SetForeground(false);
    clock.Advance(3600);
    world.SetForeground(true);
    // A frame has to run after the return for the hour to show. One millisecond is far less than a
    // step, so it adds none itself.
    Frames(1, 0.001);
    EXPECT_EQ(probe.fixed_steps, 50);
}

TEST_F(SceneTest, PositionsFollowAnchorsScaleAndRotation) {
    parent.SetSize({200, 100});
    child.SetPlacement({.anchor_min = {0, 1}, .anchor_max = {1, 1}, .pivot = {0, 1}});
    child.SetOffsets({10, -30}, {-10, 0});
    // The parent is centred on (640, 360), so it spans (540, 310) to (740, 410). The child is
    // anchored to its top edge, from (540, 410) to (740, 410), and the offsets move those two
    // corners to (550, 380) and (730, 410).
    EXPECT_EQ(child.WorldBounds(), (Rect{{550, 380}, {730, 410}}));

    parent.SetSize({400, 100});
    parent.SetScale(2);
    parent.SetRotation(90);
    EXPECT_EQ(child.Size(), (Vec2{380, 30}));
    // From the parent's centre the child's pivot, its top left corner, is at (-190, 50). Doubled
    // that is (-380, 100), turned by 90 degrees (-100, -380), and added to (640, 360) it gives
    // (540, -20).
    EXPECT_LT(Distance(child.WorldPosition(), {540, -20}), 0.01);

    child.SetWorldPosition({640, 360});
    EXPECT_LT(child.LocalPosition().Length(), 0.01);
    // A node cannot go under its own child, which would close the tree into a ring.
    EXPECT_THROW(parent.SetParent(child), std::invalid_argument);
}

TEST_F(SceneTest, ASceneIsUnloadedBeforeTheNextIsBuilt) {
    Scenes& scenes = TheScenes();
    scenes.Register("First", [](Node& root) { root.AddChild("kept").SetParent(TheScenes().Persistent()); });
    scenes.Register("Second", [&](Node&) { trace.emplace_back("built"); });
    scenes.unloaded.Add([&](const std::string& name) { trace.push_back(name); });
    scenes.Load(0);
    Frames(1);

    // Load() only asks for the scene; the change happens in the next frame, so the scene that asks
    // is not torn down under its own code.
    const auto load = scenes.Load("Second");
    EXPECT_FALSE(load->Done());
    Frames(1);
    EXPECT_TRUE(load->Done());
    EXPECT_THAT(Taken(), ElementsAre("First", "built"));
    // Not even the fixture's parent is left under the root, so `parent` and `child` must not be
    // used after a load.
    EXPECT_EQ(scenes.Root().ChildCount(), 0);
    EXPECT_TRUE(scenes.Persistent().Find("kept"));
}

TEST_F(SceneTest, ListenersMayChangeTheirEventWhileItRuns) {
    Event<> event;
    Lifetime life;
    event.Add([&] { trace.emplace_back("owned"); }, life);
    event.Add([&] {
        // Set() drops the other listeners and the running one, which still uses its captures on
        // the next line. The last listener is therefore skipped in this call, and the new one
        // first runs in the next.
        event.Set([&] { trace.emplace_back("new"); });
        trace.emplace_back("replacing");
    });
    event.Add([&] { trace.emplace_back("replaced"); });
    life.Renew();
    event();
    event();
    EXPECT_THAT(Taken(), ElementsAre("replacing", "new"));
}

TEST_F(SceneTest, AListenerTakenOffDuringACallLetsGoOfWhatItHoldsAsTheCallEnds) {
    Event<> event;
    Lifetime life;
    auto held = std::make_shared<int>();
    const std::weak_ptr<int> watched = held;
    // Declared ahead of Add(), because the listener needs its own id, which is known only once
    // Add() has returned; hence the capture by reference.
    Event<>::Id once = 0;
    once = event.Add([&event, &once, held] { event.Remove(once); });
    event.Add([held] {}, life);
    event.Add([&life] { life.Renew(); });
    // From here only the two listeners hold the value, so it expires once both are let go.
    held.reset();
    event();
    EXPECT_TRUE(watched.expired()) << "one that took itself off, and one whose owner ended, are gone";
}

Routine Inner(Trace& trace) {
    trace.emplace_back("inner");
    co_await WaitSeconds(0.25);
    throw std::runtime_error("failed");
}

Routine Outer(Trace& trace) {
    try {
        // The exception thrown after the wait comes out here, as from a plain call, and so never
        // reaches the log.
        co_await Inner(trace);
    } catch (const std::runtime_error& error) {
        trace.emplace_back(error.what());
    }
    for (;;) {
        co_await NextFrame();
        trace.emplace_back("frame");
    }
}

TEST_F(SceneTest, RoutinesStartAtOnceNestAndDieWithTheirOwner) {
    const RoutineHandle routine = StartRoutine(Outer(trace), child);
    EXPECT_THAT(Taken(), ElementsAre("inner"));
    child.SetActive(false);
    // The wait of 0.25 s ends in the second frame with "failed", and the third gives "frame".
    // Hiding the owner does not hold the routine up; only destroying it does.
    Frames(3);
    EXPECT_THAT(Taken(), ElementsAre("failed", "frame"));

    child.DestroyNow();
    StartRoutine(Outer(trace)).Stop();
    Frames(3);
    EXPECT_THAT(Taken(), ElementsAre("inner"));
    EXPECT_FALSE(routine.Running());
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(SceneTest, ATweenStartsFromWhereItsHiddenTargetIsAfterTheDelay) {
    child.SetActive(false);
    tween::LocalMove(child, {100, 0}, 0.5F)
        .SetEase(Ease::Linear)
        .SetDelay(0.25F)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { trace.emplace_back("done"); });
    Frames(1);
    child.SetLocalPosition({20, 0});

    std::vector<float> places;
    for (int i = 0; i < 6; ++i) {
        Frames(i == 0 ? 1 : 2);
        places.push_back(child.LocalPosition().x);
    }
    // The delay ends at 0.25 s, where x is 20, the place set during the delay. Each later reading
    // is 0.25 s on, half a loop of 0.5 s: 60, 100, back through 60 to 20, and there it stays.
    EXPECT_THAT(places, ElementsAre(20, 60, 100, 60, 20, 20));
    EXPECT_THAT(Taken(), ElementsAre("done"));
}

TEST_F(SceneTest, PathsAndPunchesEndExactly) {
    tween::Path(parent, {{640, 460}, {940, 460}}, 0.5F).SetEase(Ease::Linear);
    tween::PunchScale(child, {0.5F, 0.5F}, 0.5F);
    Frames(2);
    // The legs are 100 and 300 long. Half the time covers 200 of the 400: the whole first leg and
    // 100 of the second, so progress goes by length, not by leg.
    EXPECT_LT(Distance(parent.WorldPosition(), {740, 460}), 0.01);
    EXPECT_GT(child.Scale().x, 1.1);
    Frames(2);
    EXPECT_EQ(parent.WorldPosition(), (Vec2{940, 460}));
    EXPECT_EQ(child.Scale(), (Vec2{1, 1}));
}

TEST_F(SceneTest, EndedTweensNeverComplete) {
    Lifetime life;
    const auto make = [&](Node& target, const char* name) {
        return tween::Delay(target, 0.25F).OnComplete([this, name] { trace.emplace_back(name); });
    };
    make(parent, "killed");
    // Goes by target, so it has to come before the parent's next tweens are made.
    tween::Kill(parent);
    make(parent, "reused").SetOwner(life);
    life.Renew();
    make(child, "destroyed");
    child.Destroy();
    const Tween paused = make(parent, "paused");
    paused.Pause();

    // Four frames are 0.5 s, twice the delay, so a tween that was still running would have
    // completed by now.
    Frames(4);
    EXPECT_THAT(Taken(), IsEmpty());
    paused.Play();
    Frames(2);
    EXPECT_THAT(Taken(), ElementsAre("paused"));
    EXPECT_EQ(tween::Count(), 0);
}

TEST_F(SceneTest, TheRunnerReusesThePlacesOfEndedTweensWithinItsRoom) {
    TweenRunner& runner = world.Tweens();
    runner.SetCapacity(8, 2);
    // The room is the sum of both numbers, 8 tweens and 2 sequences. Later 1 + 12 tweens run at
    // once, and it grows to 13.
    EXPECT_EQ(runner.Capacity(), 10);
    EXPECT_EQ(runner.SequenceCapacity(), 2);
    const Tween first = tween::Delay(parent, 0.1F);
    Frames(2);
    EXPECT_FALSE(first.Active());
    const Tween second = tween::Delay(parent, 0.1F);
    EXPECT_FALSE(first.Active()) << "a handle to an ended tween stays ended when its place is taken again";
    EXPECT_TRUE(second.Active());
    for (int i = 0; i < 12; ++i) tween::Delay(child, 1);
    EXPECT_EQ(runner.Capacity(), 13) << "more than the room still run";
    EXPECT_EQ(tween::Count(), 13);
}

TEST_F(SceneTest, AnEndedTweenLetsGoOfItsActionsBeforeItsPlaceIsTakenAgain) {
    Lifetime life;
    const std::vector<std::pair<const char*, std::function<void(const Tween&)>>> endings{
        {"runs to its end", [](const Tween&) {}},
        {"is completed", [](const Tween& tween) { tween.Complete(); }},
        {"is killed", [](const Tween& tween) { tween.Kill(); }},
        {"is killed with its target's", [this](const Tween&) { tween::Kill(parent); }},
        {"loses its target", [this](const Tween&) { child.Destroy(); }},
        {"loses its owner", [&life](const Tween&) { life.Renew(); }},
    };
    for (const auto& [name, end] : endings) {
        auto held = std::make_shared<int>();
        const std::weak_ptr<int> watched = held;
        // The name picks the target, so the text here and in the table must stay the same. Only
        // that case uses `child`, which is gone afterwards.
        const Tween tween =
            tween::Progress(std::string_view(name) == "loses its target" ? child : parent, 0.1F, [held](float) {})
                .OnUpdate([held] {})
                .OnComplete([held] {})
                .SetOwner(life);
        // Leaves the three actions as the only holders, so the weak pointer tells whether the
        // tween has dropped them.
        held.reset();
        end(tween);
        Frames(1);
        EXPECT_FALSE(tween.Active()) << name;
        EXPECT_TRUE(watched.expired()) << "a tween that " << name << " still holds what its actions hold";
    }
    EXPECT_EQ(world.Tweens().Count(), 0);
}

TEST_F(SceneTest, SafeModeKeepsTheOtherTweensGoingWhenOneThrowsAndDebugModeTellsOfLostTargets) {
    TweenRunner& runner = world.Tweens();
    EXPECT_TRUE(runner.SafeMode());
    EXPECT_FALSE(runner.DebugMode());
    const auto failing = [&] {
        return tween::Progress(parent, 1, [](float) { throw std::runtime_error("bad step"); });
    };
    const auto counting = [&](int* steps) { return tween::Progress(parent, 1, [steps](float) { ++*steps; }); };
    int steps = 0;
    const Tween failed = failing();
    counting(&steps);
    Frames(1);
    EXPECT_FALSE(failed.Active());
    // The counting tween took its step in the same frame in which the other threw.
    EXPECT_EQ(steps, 1);
    EXPECT_THAT(std::exchange(errors, {}), testing::Contains(HasSubstr("bad step")));

    runner.SetSafeMode(false);
    const Tween unguarded = failing();
    // Stepped directly, so that the exception comes straight out of the runner. The tween that
    // threw is ended even so.
    EXPECT_THROW(runner.Step(0.1F), std::runtime_error);
    EXPECT_FALSE(unguarded.Active());
    runner.SetSafeMode(true);

    runner.SetDebugMode(true);
    // One second is far longer than the two frames below, so only the loss of its target can end
    // this tween.
    tween::Delay(child, 1);
    child.Destroy();
    Frames(2);
    runner.SetDebugMode(false);
    EXPECT_THAT(errors, testing::Contains(HasSubstr("ended with its target")));
}

}  // namespace
}  // namespace engine
