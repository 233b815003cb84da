#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "engine/base/bytes.h"

struct zip;
struct zip_file;

namespace engine {

/// A zip file, read on demand, from any thread. Every failure is a std::runtime_error.
class ZipArchive {
public:
    explicit ZipArchive(const std::filesystem::path& file);
    explicit ZipArchive(Bytes bytes);

    /// Whether the archive holds a file of this name.
    bool Has(const std::string& name) const;
    /// One file of the archive, tested against its checksum.
    Bytes Read(const std::string& name) const;

    /// One file of the archive, read a part at a time where it lies when it is stored, or else read whole.
    class File {
    public:
        File(File&&) = default;
        ~File();

        uint64_t Size() const { return size_; }
        /// Up to `into.size()` bytes from `offset`; fewer only at the end.
        size_t Read(uint64_t offset, std::span<uint8_t> into);

    private:
        friend class ZipArchive;
        File(std::shared_ptr<const ZipArchive> archive, const std::string& name);

        std::shared_ptr<const ZipArchive> archive_;
        std::unique_ptr<zip_file, int (*)(zip_file*)> file_;
        uint64_t size_ = 0;
        /// The whole file, when it is compressed and cannot be read in place.
        std::optional<Bytes> whole_;
    };
    /// The archive stays open for as long as the file does.
    static File Open(const std::shared_ptr<const ZipArchive>& archive, const std::string& name);

private:
    Bytes bytes_;
    std::unique_ptr<zip, void (*)(zip*)> archive_;
    /// An archive's files share its source, which reads one at a time.
    mutable std::mutex reading_;
};

}  // namespace engine
