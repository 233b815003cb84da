#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

/// A scheduler whose tasks run on a background thread of its own, which wakes every 10 milliseconds. A task returns
/// true to stay and false to end. Its clock is the real-time one, which runs on in the background and ignores the
/// device's calendar.
class SchudlerSys {
public:
    /// One task.
    struct taskCell {
        /// A one-shot task: when it is due, in milliseconds. A repeating task: its period.
        int64_t endMills = 0;
        bool loop = false;
        /// A repeating task: when it last ran, or was made.
        int64_t lastTime = 0;
        std::function<bool()> action;
    };

    static constexpr int64_t kSleepMills = 10;

    /// The first call starts the thread.
    static SchudlerSys& GetInstance();

    /// Runs `f` from `delayMills` from now on, at every pass until it returns false. Safe on any thread.
    void NewTask(int64_t delayMills, std::function<bool()> f);
    /// Runs `f` at the first pass after more than `gapMills` since its last run (or now), until it returns false.
    void NewRoundTask(int64_t gapMills, std::function<bool()> f);
    /// Stops the thread and waits for its pass to end; the tasks stay, and nothing runs them again.
    void Abort();

    /// Tasks waiting, for tests.
    size_t Pending();

    SchudlerSys(const SchudlerSys&) = delete;
    SchudlerSys& operator=(const SchudlerSys&) = delete;
    ~SchudlerSys();

private:
    SchudlerSys();
    static int64_t Now();
    void Loop();
    void Pass();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<taskCell> taskList;
    bool stopping_ = false;
    std::thread th;
};
