/*
 * Passes texts from callers to one background thread through a single slot, where a newer text
 * replaces one still waiting. The mutex guards the slot, the last text and the flags, while the
 * disk work runs outside it, so that Write() need not wait for a file to be synced. One condition
 * variable serves both directions: it wakes the thread when there is work and the waiters when a
 * write has ended.
 */
#include "engine/storage/safe_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace engine {
namespace {

/// A rename is on the disk only once its folder is.
void SyncFolder(const std::filesystem::path& folder) {
    // Best effort: a folder that cannot be opened or synced is not reported, and the text still
    // counts as written.
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

}  // namespace

SafeCopy::SafeCopy(std::filesystem::path file, std::function<void()> before_each)
    : file_(std::move(file)), before_each_(std::move(before_each)), writer_([this] { Run(); }) {}

SafeCopy::~SafeCopy() {
    {
        const std::lock_guard lock(mutex_);
        // Does not cut off a waiting text: Run() leaves its loop only when it finds the slot
        // empty.
        ending_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

void SafeCopy::Write(std::string text) {
    {
        const std::lock_guard lock(mutex_);
        // The same text again costs the disk nothing.
        if (pending_ ? *pending_ == text : (last_ == text && !last_failed_)) return;
        pending_ = std::move(text);
    }
    changed_.notify_all();
}

bool SafeCopy::Wait() {
    std::unique_lock lock(mutex_);
    // Both conditions are needed: while a text is on its way to the disk, the slot is already
    // empty.
    changed_.wait(lock, [&] { return !pending_ && !writing_; });
    return !last_failed_;
}

bool SafeCopy::Failed() const {
    const std::lock_guard lock(mutex_);
    return last_failed_;
}

std::optional<std::string> SafeCopy::Read() const {
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file_, missing)) return std::nullopt;
    try {
        return std::string(AsText(ReadFile(file_)));
    } catch (const std::system_error& error) {
        log::Error("{}", error.what());
        return std::nullopt;
    }
}

void SafeCopy::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return pending_ || ending_; });
        if (!pending_) return;
        // Moved out under the lock, then read without it during the write: no other thread changes
        // last_.
        last_ = std::move(*pending_);
        const std::string& text = last_;
        pending_.reset();
        writing_ = true;
        lock.unlock();

        if (before_each_) log::Guard("The save could not be made durable before its copy", before_each_);
        bool written = false;
        try {
            WriteFileAtomically(file_, AsBytes(text));
            SyncFolder(file_.parent_path());
            written = true;
        } catch (const std::exception& error) {
            log::Error("The copy of the save could not be written: {}", error.what());
        }

        lock.lock();
        writing_ = false;
        last_failed_ = !written;
        changed_.notify_all();
    }
}

}  // namespace engine
