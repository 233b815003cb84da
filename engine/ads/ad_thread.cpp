/*
 * Carries advert events to their listeners over two queues: one drained by an AdThread's own
 * thread, one by the main thread when a frame begins. Each piece of work runs outside the lock, so
 * it may post more.
 */
#include "engine/ads/ad_thread.h"

#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace engine::ads {
namespace {

std::mutex frame_mutex;
std::deque<std::function<void()>> frame_queue;
/// The world whose frames drain the queue.
Handle<Node> draining_world;

void DrainFrameQueue() {
    std::deque<std::function<void()>> due;
    {
        const std::lock_guard lock(frame_mutex);
        // Takes the whole batch at once; work posted while it runs waits for the next drain.
        due.swap(frame_queue);
    }
    for (auto& work : due) log::Guard("An advert's event failed", work);
}

}  // namespace

// The thread is the last member, so the lock, queue and flags exist before Run uses them.
AdThread::AdThread() : thread_([this] { Run(); }) {}

AdThread::~AdThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void AdThread::Post(std::function<void()> work) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    changed_.notify_all();
}

void AdThread::Drain() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last work taken may still be running.
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void AdThread::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Empty here means stopping, so posted work is finished first.
        if (queue_.empty()) return;
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        log::Guard("An advert's event failed", work);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void PostToFrame(std::function<void()> work) {
    const std::lock_guard lock(frame_mutex);
    frame_queue.push_back(std::move(work));
}

/// Called by the networks on the main thread whenever they start something that reports through the queue.
void WatchFrames() {
    if (draining_world == &TheWorld().Root()) return;
    draining_world = &TheWorld().Root();
    TheWorld().frame_started.Add(&DrainFrameQueue);
}

}  // namespace engine::ads
