/*
 * Checks the tween runner frame by frame with states that log their time and count their
 * callbacks. Tests take the shared runner from Instance, hand it a state from Counted and advance
 * the clock by fixed steps, so the frames in a cycle can be counted by hand.
 */
#include <gmock/gmock.h>

#include "engine/scene/world.h"
#include "foundation/tweens/my_tween.h"
#include "tests/support/engine_test.h"

namespace {

using testing::FloatNear;
using testing::Pointwise;

class Runner : public support::EngineTest {
protected:
    /// A frame of `seconds`.
    void Frame(double seconds) {
        clock_.Advance(seconds);
        world_.Step();
    }

    // One cycle lasts a second, and a loop count of 0 means endless. The callbacks write to the
    // fixture, so all states made here share its counters.
    std::shared_ptr<MyTween::TweenState> Counted(uint32_t loops) {
        auto state = std::make_shared<MyTween::TweenState>();
        state->TweenTime = 1;
        state->Loop = loops;
        state->LerpFunc = [this](MyTween::TweenState& self) { seen_.push_back(self.CurTime); };
        state->OnStartCallBack = [this] { ++starts_; };
        state->OnCompletCallBack = [this] { ++completions_; };
        return state;
    }

    std::vector<float> seen_;
    int starts_ = 0;
    int completions_ = 0;
};

TEST_F(Runner, RunsEachCycleAndCompletesOnceAtTheEndOfThePass) {
    MyTween::Tween& runner = MyTween::Tween::Instance();
    EXPECT_EQ(&MyTween::Tween::Instance(), &runner);
    runner.AddTweenState(Counted(2));
    for (int frame = 0; frame < 10; ++frame) Frame(0.3);
    // A cycle ends on the first frame that reaches 1, here the fourth at 1.2. The extra 0.2 is
    // dropped, so the next cycle begins at 0.3 again. Two cycles take eight of the ten frames.
    EXPECT_THAT(seen_, Pointwise(FloatNear(1e-4), std::vector<float>{0.3F, 0.6F, 0.9F, 1.2F, 0.3F, 0.6F, 0.9F, 1.2F}));
    EXPECT_EQ(starts_, 2);
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(runner.RunningCount(), 0U);
}

TEST_F(Runner, PingPongSwapsItsEndsAndEndlessRunsUntilRemoved) {
    MyTween::Tween& runner = MyTween::Tween::Instance();
    auto swinging = Counted(0);
    swinging->LoopType = MyTween::LoopType::PingPong;
    swinging->StartState = 1;
    swinging->EndState = 2;
    runner.AddTweenState(swinging);
    // Four frames of 0.25 make exactly one cycle, so 24 frames are six. The ends are swapped six
    // times, an even number, and StartState is 1 again.
    for (int frame = 0; frame < 24; ++frame) Frame(0.25);
    EXPECT_EQ(starts_, 6);
    EXPECT_EQ(std::any_cast<int>(swinging->StartState), 1);

    auto stranger = Counted(1);
    // Removing a state that was never added does nothing. Removing the running one completes it,
    // which accounts for the single completion.
    runner.RemoveTweenState(stranger);
    runner.RemoveTweenState(swinging);
    Frame(0.25);
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(runner.RunningCount(), 0U);
}

TEST_F(Runner, ANewRunnerIsMadeWhenTheOldOneIsGone) {
    MyTween::Tween& first = MyTween::Tween::Instance();
    first.AddTweenState(Counted(3));
    first.GetNode().Destroy();
    // The frame lets the destruction take effect; `first` must not be used after it.
    Frame(0.1);
    EXPECT_EQ(MyTween::Tween::Instance().RunningCount(), 0U);
}

}  // namespace
