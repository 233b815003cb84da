/*
 * Wraps POSIX file calls so that failures surface as exceptions and descriptors close by scope.
 * Writing goes through a temporary neighbour that is renamed over the target, while locks and
 * temporary folders are held by objects and given up in their destructors.
 */
#include "engine/storage/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace engine {
namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// The default argument reads errno at the call, before the message is built.
[[noreturn]] void Fail(const char* action, const std::filesystem::path& file, int error = errno) {
    throw std::system_error(error, std::generic_category(), std::string("Cannot ") + action + " " + file.string());
}

// An empty block is skipped, because fwrite returns 0 for it. fflush hands the data to the kernel
// and fsync to the disk, both needed before the rename.
bool WriteThrough(FILE* file, ByteView content) {
    const bool written = content.empty() || std::fwrite(content.data(), content.size(), 1, file) == 1;
    return written && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

}  // namespace

Bytes ReadFile(const std::filesystem::path& file) {
    const File input(std::fopen(file.c_str(), "rbe"), &std::fclose);
    if (!input) Fail("read", file);
    Bytes content(std::filesystem::file_size(file));
    // Cut to what was really read, in case the file shrank after it was measured.
    if (!content.empty()) content.resize(std::fread(content.data(), 1, content.size(), input.get()));
    if (std::ferror(input.get())) Fail("read", file);
    return content;
}

void WriteFileAtomically(const std::filesystem::path& file, ByteView content) {
    // In the same folder, since rename cannot cross file systems.
    std::string partial = file.string() + ".partial-XXXXXX";
    const int descriptor = mkostemp(partial.data(), O_CLOEXEC);
    if (descriptor < 0) Fail("write", file);

    const File output(fdopen(descriptor, "wb"), &std::fclose);
    if (!output || !WriteThrough(output.get(), content) || std::rename(partial.c_str(), file.c_str()) != 0) {
        // Saved first, as unlink may overwrite errno.
        const int error = errno;
        unlink(partial.c_str());
        Fail("write", file, error);
    }
}

FileLock::FileLock(const std::filesystem::path& file)
    : descriptor_(open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
    if (descriptor_ < 0) Fail("create", file);
    // A lock that is taken does not throw; callers must ask Held().
    held_ = flock(descriptor_, LOCK_EX | LOCK_NB) == 0;
}

FileLock::~FileLock() {
    close(descriptor_);
}

TemporaryFolder::TemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "sorvane-XXXXXX";
    if (!mkdtemp(name.data())) Fail("create", name);
    path_ = name;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace engine
