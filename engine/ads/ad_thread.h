#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::ads {

/// The thread of an advert network's own, on which it calls its listeners one after the other.
class AdThread {
public:
    AdThread();
    AdThread(const AdThread&) = delete;
    AdThread& operator=(const AdThread&) = delete;
    /// Runs what was posted, then ends.
    ~AdThread();

    void Post(std::function<void()> work);
    /// Blocks until all that was posted so far has run. Not from the thread itself.
    void Drain();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

/// Runs `work` on the main thread when the next frame begins: the per-frame dispatcher of the first network.
/// Safe from any thread.
void PostToFrame(std::function<void()> work);
/// Main thread: lets the frames of the present world run what PostToFrame queued.
void WatchFrames();

}  // namespace engine::ads
