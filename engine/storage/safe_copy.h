#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

/// The last text handed to it, kept whole in a file of its own. A thread of its own writes it to a temporary file,
/// syncs that and renames it in place, so that the frame which hands it over does not wait for the disk; a crash at
/// any moment leaves the last text written or the one before. Texts handed over faster than the disk takes them are
/// written last one first: the ones in between are skipped.
class SafeCopy {
public:
    /// `before_each` runs on the writing thread before each text is written: the place to make durable what the copy
    /// stands in for, so that the copy is never newer than the original on the disk while the original can be written.
    /// The text is written whatever becomes of it: when the original cannot be made durable, the copy is what keeps
    /// the save.
    explicit SafeCopy(std::filesystem::path file, std::function<void()> before_each = {});
    SafeCopy(const SafeCopy&) = delete;
    SafeCopy& operator=(const SafeCopy&) = delete;
    /// Writes what was handed over last, then ends the thread.
    ~SafeCopy();

    /// Returns at once. The text that is in the file already, or on its way there, is not written again.
    void Write(std::string text);
    /// Returns once the last text handed over is on the disk, or could not be written: false then, with an error
    /// logged.
    bool Wait();
    /// Whether the last text whose write has ended could not be written. Returns at once.
    bool Failed() const;

    /// What the file holds; none when there is no file or it cannot be read.
    std::optional<std::string> Read() const;
    const std::filesystem::path& File() const { return file_; }

private:
    void Run();

    std::filesystem::path file_;
    std::function<void()> before_each_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> pending_;
    /// What the thread writes, or wrote last. Only the thread changes it, under the mutex.
    std::string last_;
    bool writing_ = false;
    bool last_failed_ = false;
    bool ending_ = false;
    std::thread writer_;
};

/// The second place of the open Session's save.
SafeCopy& TheSaveCopy();

}  // namespace engine
