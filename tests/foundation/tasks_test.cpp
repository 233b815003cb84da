/*
 * Steps the task scheduler, its back-key action and its audio sources one frame at a time on a
 * controlled clock. Tests hand actions to static calls and then step; the work happens during a
 * step, not in the call that queued it. Many actions push a name into events_, whose order is then
 * compared, often together with the number of pending tasks. Times are counted from start_.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "foundation/tasks/task_helper.h"
#include "tests/support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Runs its action in its own per-frame step, which comes before the scheduler's pass.
class EveryFrame final : public engine::Component {
public:
    std::function<void()> action;

private:
    void Update() override {
        // The action is moved out before it is called, so it runs once, and one that it sets
        // itself waits for the next frame.
        if (action) std::exchange(action, {})();
    }
};

class Tasks : public support::EngineTest {
protected:
    Tasks() { StepTo(0); }

    /// Plays until the clock reads `seconds` after the start, noting down each frame's time.
    void StepTo(double seconds) {
        while (clock_.Seconds() < start_ + seconds - 1e-9) Step();
    }
    double Since() const { return clock_.Seconds() - start_; }
    std::function<void()> Note(const std::string& event) {
        return [this, event] { events_.push_back(event); };
    }

    double start_ = clock_.Seconds();
    engine::Node& root_ = world_.Root().AddChild("ui");
    TaskHelper& helper_ = root_.AddComponent<TaskHelper>();
    EveryFrame& frame_ = root_.AddComponent<EveryFrame>();
    std::vector<std::string> events_;
};

TEST_F(Tasks, ANoDelayTaskRunsInTheFrameOfItsMakingUnlessATaskMadeIt) {
    // Made before this frame's pass, the first task is already waiting when the pass begins. The
    // second is made during that pass and left for the next one.
    frame_.action = [this] {
        TaskHelper::NewTask(0, [this] {
            Note("first")();
            TaskHelper::NewTask(0, Note("second"));
        });
    };
    Step();
    EXPECT_THAT(events_, ElementsAre("first"));
    Step();
    EXPECT_THAT(events_, ElementsAre("first", "second"));
    EXPECT_EQ(TaskHelper::PendingCount(), 0U);
}

TEST_F(Tasks, ARepeatingTaskCountsEachPeriodFromTheEndOfItsLastRun) {
    std::vector<double> runs;
    // The delay is in milliseconds, invokeGap in seconds. With the gap cut to 0.3 inside the
    // second run, the runs fall near 1.0, 2.0, 2.3 and 2.6 seconds.
    TaskHelper::NewRoundTask(1000, [&](TaskHelper::GameTaskCell& cell) {
        runs.push_back(Since());
        if (runs.size() == 2) cell.invokeGap = 0.3;
        if (runs.size() == 4) cell.Cancel();
    });
    // Leaves room for a fifth run near 2.9, so finding four shows that Cancel from inside a run
    // ends the repetition.
    StepTo(3);
    ASSERT_THAT(runs, SizeIs(4));
    EXPECT_GE(runs[0], 1.0);
    EXPECT_LT(runs[0], 1.0 + 1.5 * kFrameSeconds);
    EXPECT_GE(runs[1] - runs[0], 1.0);
    EXPECT_LT(runs[1] - runs[0], 1.0 + 1.5 * kFrameSeconds);
    EXPECT_GE(runs[2] - runs[1], 0.3);
    EXPECT_LT(runs[3] - runs[2], 0.3 + 1.5 * kFrameSeconds);
    EXPECT_EQ(TaskHelper::PendingCount(), 0U);
}

TEST_F(Tasks, ACancelledTaskNeverRunsAndIsGoneAfterThePass) {
    const auto cell = TaskHelper::NewTask(500, Note("cancelled"));
    const auto ran = TaskHelper::NewTask(100, Note("ran"));
    cell->Cancel();
    // Cancel only marks the task: it is counted until the next pass drops it, long before its 500
    // ms are up.
    EXPECT_EQ(TaskHelper::PendingCount(), 2U);
    Step();
    EXPECT_EQ(TaskHelper::PendingCount(), 1U);
    StepTo(1);
    ran->Cancel();
    EXPECT_THAT(events_, ElementsAre("ran"));
    EXPECT_EQ(TaskHelper::PendingCount(), 0U);
}

TEST_F(Tasks, AKeptCellOfATaskThatIsOverHoldsNothingOfItsAction) {
    auto held = std::make_shared<int>();
    const std::weak_ptr<int> watched = held;
    const std::vector<TaskHelper::Cell> cells{
        TaskHelper::NewTask(100, [held] {}),
        TaskHelper::NewTask(100, [held] {}),
        TaskHelper::NewRoundTask(100, [held](TaskHelper::GameTaskCell&) {}),
        TaskHelper::NewRoundTask(100, [held](TaskHelper::GameTaskCell& cell) { cell.Cancel(); }),
    };
    // Now the actions hold the only strong references. The cells are still alive at the check, so
    // each task must have let go of its action by itself.
    held.reset();
    cells[1]->Cancel();
    cells[2]->Cancel();
    StepTo(1);
    EXPECT_EQ(TaskHelper::PendingCount(), 0U);
    EXPECT_TRUE(watched.expired()) << "one that ran, or was cancelled before or after running";
}

TEST_F(Tasks, ActionsFromOtherThreadsRunHereInTheirOrder) {
    const auto main = std::this_thread::get_id();
    std::vector<int> order;
    std::jthread([&] {
        for (int i = 0; i < 100; ++i) {
            TaskHelper::NewTask([&, i] {
                EXPECT_EQ(std::this_thread::get_id(), main);
                order.push_back(i);
                // Queued by a queued action, this still runs in the same step, unlike a task with
                // delay 0 made during the pass.
                if (i == 99) TaskHelper::NewTask([&] { order.push_back(100); });
            });
        }
    }).join();
    EXPECT_THAT(order, IsEmpty());
    Step();
    ASSERT_THAT(order, SizeIs(101));
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(order[i], i);
}

TEST_F(Tasks, AFailingTaskIsLoggedAndTheRestStillRun) {
    int saves = 0;
    int failures = 0;
    TaskHelper::NewTask([] { throw std::runtime_error("queued"); });
    TaskHelper::NewTask(Note("after the queued failure"));
    TaskHelper::NewTask(0, [&] {
        ++failures;
        throw std::runtime_error("once");
    });
    TaskHelper::NewRoundTask(100, [&](TaskHelper::GameTaskCell&) {
        ++failures;
        throw std::runtime_error("every time");
    });
    TaskHelper::NewRoundTask(60000, [&](TaskHelper::GameTaskCell&) { ++saves; });
    StepTo(121);

    EXPECT_THAT(events_, ElementsAre("after the queued failure"));
    EXPECT_EQ(saves, 2);
    // The one-shot failed once; the repeating one kept its period.
    EXPECT_GT(failures, 1000);
    // 121 seconds hold at most 1210 periods of 100 ms; the 1 is the one-shot.
    EXPECT_LT(failures, 1 + 1220);
    // The extra problem is the queued action, which throws without counting.
    EXPECT_EQ(problems_.Take().size(), static_cast<size_t>(failures + 1));
    EXPECT_EQ(TaskHelper::PendingCount(), 2U);
}

TEST_F(Tasks, TheBackKeyActionRunsInEveryFrameItIsHeld) {
    Step();
    engine::input::KeyDown(engine::input::Key::Back);
    Step(3);
    // The three frames already held without an action are not made up for later.
    TaskHelper::escapeAction = Note("back");
    Step(3);
    engine::input::KeyUp(engine::input::Key::Back);
    Step(3);
    EXPECT_THAT(events_, ElementsAre("back", "back", "back"));
}

TEST_F(Tasks, AudioSourcesAreReusedOnceTheyAreQuiet) {
    const auto clip = std::make_shared<engine::AudioClip>();
    clip->seconds = 10;
    engine::AudioSource& first = helper_.GetAudioSource();
    EXPECT_EQ(&helper_.GetAudioSource(), &first);

    first.SetClip(clip);
    first.SetVolume(0.2F);
    first.SetLoop(true);
    first.Play();
    ASSERT_TRUE(first.IsPlaying());
    engine::AudioSource& second = helper_.GetAudioSource();
    EXPECT_NE(&second, &first);
    second.SetClip(clip);
    second.Play();
    EXPECT_NE(&helper_.GetAudioSource(), &second);

    first.Stop();
    engine::AudioSource& again = helper_.GetAudioSource();
    // A stopped source comes back with its loop flag cleared but its last volume kept, so a caller
    // must set the volume itself.
    EXPECT_EQ(&again, &first);
    EXPECT_FALSE(again.Loop());
    EXPECT_FALSE(again.PlayOnAwake());
    EXPECT_EQ(again.Volume(), 0.2F);
}

}  // namespace
