/*
 * Tests the scheduler's thread, with due times taken from a virtual clock and waiting done in real
 * time. A test queues tasks, advances the clock, and then gives the thread real time to notice.
 * Eventually waits for something that should happen, and Passes leaves room for something that
 * should not. Counters are atomic because the tasks run on the scheduler's thread.
 */
#include "core/battle/schudler_sys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/base/clock.h"

namespace {

using namespace std::chrono_literals;

class SchudlerSysTest : public testing::Test {
protected:
    // The scheduler is shared by all the tests. Its thread is stopped here, before `clock_` is
    // destroyed with the members.
    ~SchudlerSysTest() override { SchudlerSys::GetInstance().Abort(); }

    /// Real time for a few passes of the thread.
    static void Passes(int count) { std::this_thread::sleep_for(count * 10ms + 30ms); }
    /// Waits, in real time, until `condition` holds; false after ten seconds, which only a starved thread takes.
    template <typename Condition>
    static bool Eventually(Condition condition) {
        // The limit uses the steady clock, as virtual time moves only when a test advances it.
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (!condition() && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(5ms);
        // Asked once more, so that a condition met just at the limit still counts.
        return condition();
    }

    engine::VirtualClock clock_;
    SchudlerSys& scheduler_ = SchudlerSys::GetInstance();
};

TEST_F(SchudlerSysTest, AOneShotRunsFromItsTimeUntilItSaysNo) {
    std::atomic<int> once = 0;
    std::atomic<int> until_three = 0;
    scheduler_.NewTask(0, [&] { return ++once, false; });
    // True asks for another run: the counts 1 and 2 return true, 3 returns false, so it runs three
    // times.
    scheduler_.NewTask(100, [&] { return ++until_three < 3; });
    ASSERT_TRUE(Eventually([&] { return once == 1; }));
    Passes(3);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(until_three, 0);
    // The clock takes seconds and the task milliseconds: 0.1 is exactly the 100 asked for, and
    // enough for a one-shot.
    clock_.Advance(0.1);
    ASSERT_TRUE(Eventually([&] { return until_three == 3; }));
    Passes(3);
    EXPECT_EQ(until_three, 3);
    EXPECT_EQ(scheduler_.Pending(), 0U);
}

TEST_F(SchudlerSysTest, ARepeatingTaskWaitsForMoreThanItsPeriod) {
    std::atomic<int> runs = 0;
    scheduler_.NewRoundTask(50, [&] { return ++runs, true; });
    // Exactly 50 ms is not enough for a repeating task; the 1 ms added below makes it due.
    clock_.Advance(0.05);
    Passes(3);
    EXPECT_EQ(runs, 0);
    clock_.Advance(0.001);
    ASSERT_TRUE(Eventually([&] { return runs == 1; }));
    Passes(3);
    EXPECT_EQ(runs, 1);
    clock_.Advance(0.051);
    ASSERT_TRUE(Eventually([&] { return runs == 2; }));
}

TEST_F(SchudlerSysTest, OnePassRunsAllThatAreDueAndAFailureEndsOnlyItsTask) {
    std::atomic<int> runs = 0;
    for (int i = 0; i < 4; ++i) scheduler_.NewTask(0, [&] { return ++runs, false; });
    scheduler_.NewTask(0, []() -> bool { throw std::runtime_error("broken"); });
    scheduler_.NewTask(0, [&] { return ++runs, false; });
    // Four runs come from the loop. The fifth can come only from the task queued after the one
    // that throws.
    ASSERT_TRUE(Eventually([&] { return runs == 5; }));
    EXPECT_TRUE(Eventually([&] { return scheduler_.Pending() == 0; }));
}

TEST_F(SchudlerSysTest, AbortStopsTheThreadAndKeepsTheTasks) {
    scheduler_.Abort();
    std::atomic<int> runs = 0;
    // Adding a task does not start the stopped thread again, so this one stays pending.
    scheduler_.NewTask(0, [&] { return ++runs, false; });
    Passes(5);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(scheduler_.Pending(), 1U);
}

}  // namespace
