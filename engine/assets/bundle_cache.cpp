/*
 * Keeps each cached bundle as a file at folder/name/hash, so that the directory tree is the whole
 * index and no separate record can disagree with it. Names are checked before they become part of
 * a path, and hashes reach a path only in the normal form that Parse gives them. A background task
 * started by the constructor sweeps up partial files, and the operations call Settle first, so
 * that they never run beside it.
 */
#include "engine/assets/bundle_cache.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/storage/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Digest = std::array<uint8_t, 16>;

constexpr size_t kLongestName = 100;

// The text needs 2 * 16 + 1 = 33 characters, since sodium_bin2hex also writes a terminating zero.
std::string Hexadecimal(const Digest& digest) {
    std::array<char, 2 * sizeof(Digest) + 1> text{};
    return sodium_bin2hex(text.data(), text.size(), digest.data(), digest.size());
}

/// Names come from a manifest, which comes from the network.
bool IsPlainName(std::string_view name) {
    constexpr std::string_view kAllowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.";
    return !name.empty() && name.size() <= kLongestName && name.front() != '.' &&
           name.find_first_not_of(kAllowed) == std::string_view::npos;
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::error_code missing;
    // With the error code, a folder that is missing or is not a directory gives an empty list
    // instead of an exception.
    return {fs::directory_iterator(folder, missing), fs::directory_iterator()};
}

// A path that does not exist counts as removed, since remove_all reports no error for it.
bool Remove(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    return !error;
}

/// A store writes its file beside the version under a name of this form, and renames it once it is whole.
bool IsPartialFile(const fs::path& file) {
    return file.filename().string().find(".partial-") != std::string::npos;
}

void SweepPartialFiles(const fs::path& folder) {
    for (const fs::path& name : FilesIn(folder)) {
        for (const fs::path& file : FilesIn(name)) {
            if (IsPartialFile(file)) Remove(file);
        }
    }
}

}  // namespace

BundleHash BundleHash::Of(ByteView file) {
    // This picks the fastest code for the processor.
    if (sodium_init() < 0) throw std::runtime_error("Cannot start libsodium");
    Digest digest{};
    crypto_generichash(digest.data(), digest.size(), file.data(), file.size(), nullptr, 0);
    return Parse(Hexadecimal(digest));
}

BundleHash BundleHash::Parse(std::string_view text) {
    Digest digest{};
    BundleHash hash;
    if (text.size() == 2 * digest.size() &&
        sodium_hex2bin(digest.data(), digest.size(), text.data(), text.size(), nullptr, nullptr, nullptr) == 0) {
        // Encoding the bytes again turns capitals into lower case, so hashes that differ only in
        // spelling compare equal and name the same file.
        hash.text_ = Hexadecimal(digest);
    }
    return hash;
}

// folder_ is declared before swept_, so it is ready when the task copies it. The last future of a
// std::async task waits for it on destruction, so destroying the cache may block until the sweep
// ends.
BundleCache::BundleCache(fs::path folder)
    : folder_(std::move(folder)), swept_(std::async(std::launch::async, SweepPartialFiles, folder_).share()) {}

bool BundleCache::Ready() const {
    return swept_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void BundleCache::Settle() const {
    swept_.wait();
}

std::vector<BundleHash> BundleCache::Versions(std::string_view name) const {
    Settle();
    if (!IsPlainName(name)) return {};
    std::vector<fs::path> files = FilesIn(folder_ / name);
    // A file whose time cannot be read gets the earliest time there is and sorts last.
    std::ranges::sort(files, std::greater(), [](const fs::path& file) {
        std::error_code ignored;
        return fs::last_write_time(file, ignored);
    });

    std::vector<BundleHash> versions;
    versions.reserve(files.size());
    for (const fs::path& file : files) versions.push_back(BundleHash::Parse(file.filename().string()));
    // What an interrupted Store left behind is not named like a hash.
    std::erase(versions, BundleHash());
    return versions;
}

std::optional<fs::path> BundleCache::FileOf(std::string_view name, const BundleHash& hash) const {
    Settle();
    if (!IsPlainName(name) || hash.Text().empty()) return std::nullopt;
    // The file need not exist; callers check that themselves.
    return folder_ / name / hash.Text();
}

void BundleCache::Store(std::string_view name, const BundleHash& hash, ByteView file) {
    const std::optional<fs::path> path = FileOf(name, hash);
    if (!path) throw std::runtime_error("A bundle cannot be cached as " + std::string(name) + "/" + hash.Text());
    // Needed for the first version of a name, and again after Clear, which removes the whole
    // folder.
    fs::create_directories(path->parent_path());
    WriteFileAtomically(*path, file);
}

bool BundleCache::RemoveOtherVersions(std::string_view name, const BundleHash& kept) {
    Settle();
    // Nothing can be stored under such a name, so there is nothing left to remove.
    if (!IsPlainName(name)) return true;
    bool removed = true;
    for (const fs::path& file : FilesIn(folder_ / name)) {
        // Goes on after a failure, so one stubborn file does not keep the others. With the hash of
        // no bundle as `kept`, every file goes.
        if (file.filename() != kept.Text()) removed &= Remove(file);
    }
    return removed;
}

bool BundleCache::Clear() {
    Settle();
    return Remove(folder_);
}

}  // namespace engine
