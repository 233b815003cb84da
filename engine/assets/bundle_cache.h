#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"

namespace engine {

/// The 16-byte BLAKE2b of a bundle's file.
class BundleHash {
public:
    /// The hash of no bundle.
    BundleHash() = default;

    static BundleHash Of(ByteView file);
    /// Anything but 32 hexadecimal digits gives the hash of no bundle.
    static BundleHash Parse(std::string_view text);

    /// 32 lower-case hexadecimal digits; empty for the hash of no bundle.
    const std::string& Text() const { return text_; }
    bool operator==(const BundleHash&) const = default;

private:
    std::string text_;
};

/// Downloaded bundles, kept by name and hash. A name that is not a plain file name is never stored and never found.
///
/// On opening, the cache sweeps away, on a thread of its own, what stores cut off by the end of an earlier run left
/// behind; it is ready once that is done. Every operation but Folder and Ready waits for it.
class BundleCache {
public:
    explicit BundleCache(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }
    /// Whether the sweep of the opening is over, so that no operation waits for it.
    bool Ready() const;

    /// The cached versions of a bundle, the most recently stored first.
    std::vector<BundleHash> Versions(std::string_view name) const;
    /// Where this version is, or would be, kept. Empty when the name or the hash is not fit to be cached.
    std::optional<std::filesystem::path> FileOf(std::string_view name, const BundleHash& hash) const;

    /// Stores the whole file or nothing. Throws std::runtime_error when it cannot.
    void Store(std::string_view name, const BundleHash& hash, ByteView file);
    /// Both return false when something could not be removed. Open bundles stay usable.
    bool RemoveOtherVersions(std::string_view name, const BundleHash& kept);
    bool Clear();

private:
    void Settle() const;

    std::filesystem::path folder_;
    std::shared_future<void> swept_;
};

/// The cache of the open Session.
BundleCache& TheBundleCache();

}  // namespace engine
