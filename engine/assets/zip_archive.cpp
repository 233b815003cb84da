/*
 * Reads files out of a zip through libzip, either whole or a part at a time. Every use of the
 * shared zip handle after construction holds the archive's one mutex, including the closing of an
 * entry. A File keeps its archive alive and reads a stored entry in place; for a compressed one it
 * calls ZipArchive::Read once and serves the parts from memory.
 */
#include "engine/assets/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

/// Far more than any asset, so that a forged size cannot exhaust the memory.
constexpr zip_uint64_t kLargestFile = 512 << 20;

template <typename MakeSource>
zip_t* OpenArchive(MakeSource make_source) {
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_error_t, void (*)(zip_error_t*)> release(&error, &zip_error_fini);

    zip_source_t* source = make_source(&error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        // Opening takes over the source only when it succeeds, so after a failure it is still ours
        // to free. Null is fine here. The exception copies the message before `release` clears the
        // error.
        zip_source_free(source);
        throw std::runtime_error(zip_error_strerror(&error));
    }
    return archive;
}

}  // namespace

ZipArchive::ZipArchive(const std::filesystem::path& file)
    : archive_(OpenArchive([&](zip_error_t* error) { return zip_source_file_create(file.c_str(), 0, -1, error); }),
               &zip_discard) {}

// The zip source points into bytes_ without copying or owning it. So bytes_ must stay declared
// before archive_: it is filled first and destroyed last, and must not change in between.
ZipArchive::ZipArchive(Bytes bytes)
    : bytes_(std::move(bytes)),
      archive_(OpenArchive([&](zip_error_t* error) {
                   return zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, error);
               }),
               &zip_discard) {}

bool ZipArchive::Has(const std::string& name) const {
    const std::scoped_lock lock(reading_);
    // The result is an index, or -1 when the name is missing; the first entry has index 0.
    return zip_name_locate(archive_.get(), name.c_str(), 0) >= 0;
}

Bytes ZipArchive::Read(const std::string& name) const {
    // Taken before the entry is opened, so that the entry is closed before the mutex is released.
    const std::scoped_lock lock(reading_);
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen(archive_.get(), name.c_str(), 0),
                                                                 &zip_fclose);
    zip_stat_t facts;
    if (!file || zip_stat(archive_.get(), name.c_str(), 0, &facts) != 0) {
        throw std::runtime_error(name + ": " + zip_strerror(archive_.get()));
    }
    if (facts.size > kLargestFile) throw std::runtime_error(name + " is too large");

    // The checksum is tested only by the read that finds the end.
    Bytes content(facts.size);
    // For a file of 10 bytes the first read must give 10 and the second 0. A second result of 1
    // means more data than declared, and -1 a failure such as a wrong checksum.
    uint8_t beyond = 0;
    if (std::cmp_not_equal(zip_fread(file.get(), content.data(), content.size()), content.size()) ||
        zip_fread(file.get(), &beyond, 1) != 0) {
        throw std::runtime_error(name + " is damaged");
    }
    return content;
}

ZipArchive::File ZipArchive::Open(const std::shared_ptr<const ZipArchive>& archive, const std::string& name) {
    return File(archive, name);
}

ZipArchive::File::File(std::shared_ptr<const ZipArchive> archive, const std::string& name)
    : archive_(std::move(archive)), file_(nullptr, &zip_fclose) {
    {
        const std::scoped_lock lock(archive_->reading_);
        file_.reset(zip_fopen(archive_->archive_.get(), name.c_str(), 0));
        zip_stat_t facts;
        if (!file_ || zip_stat(archive_->archive_.get(), name.c_str(), 0, &facts) != 0) {
            // Closed here, under the lock: when a constructor throws, its destructor does not run,
            // and the member would close the entry after the lock is gone.
            file_.reset();
            throw std::runtime_error(name + ": " + zip_strerror(archive_->archive_.get()));
        }
        size_ = facts.size;
        // Only a stored file can be read from anywhere in it.
        if (facts.comp_method == ZIP_CM_STORE && zip_fseek(file_.get(), 0, SEEK_SET) == 0) return;
        file_.reset();
    }
    // Read locks the same mutex, which is not recursive, so the block above must have ended.
    whole_ = archive_->Read(name);
}

ZipArchive::File::~File() {
    // A File that was moved from has neither entry nor archive, and must not reach for the mutex.
    if (!file_) return;
    const std::scoped_lock lock(archive_->reading_);
    file_.reset();
}

size_t ZipArchive::File::Read(uint64_t offset, std::span<uint8_t> into) {
    // Keeps the subtraction below from wrapping around. With a size of 100, offset 90 and room for
    // 32 bytes, 10 are read.
    if (offset >= size_) return 0;
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(into.size(), size_ - offset));
    if (whole_) {
        std::copy_n(whole_->begin() + static_cast<ptrdiff_t>(offset), wanted, into.begin());
        return wanted;
    }
    const std::scoped_lock lock(archive_->reading_);
    if (zip_fseek(file_.get(), static_cast<zip_int64_t>(offset), SEEK_SET) != 0 ||
        std::cmp_not_equal(zip_fread(file_.get(), into.data(), wanted), wanted)) {
        throw std::runtime_error("a file of the archive is damaged");
    }
    return wanted;
}

}  // namespace engine
