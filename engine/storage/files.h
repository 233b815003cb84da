#pragma once

#include <filesystem>

#include "engine/base/bytes.h"

namespace engine {

/// Throws std::system_error, naming the file, when it cannot be read.
Bytes ReadFile(const std::filesystem::path& file);

/// Replaces the file, or creates it for its owner alone, so that a crash at any moment leaves the old content or the
/// new. Throws std::system_error, naming the file, when it cannot.
void WriteFileAtomically(const std::filesystem::path& file, ByteView content);

/// Keeps other processes, and other locks in this one, from locking the same file. A crash releases it.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    /// False when someone else was there first.
    bool Held() const { return held_; }

private:
    int descriptor_;
    bool held_;
};

/// A new, empty folder that is removed again with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine
