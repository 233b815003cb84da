#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/bytes.h"

struct zip;

namespace engine {

/// A zip file, read on demand. Every failure is a std::runtime_error.
class ZipArchive {
public:
    explicit ZipArchive(const std::filesystem::path& file);
    explicit ZipArchive(Bytes bytes);

    /// One file of the archive, tested against its checksum.
    Bytes Read(const std::string& name) const;

private:
    Bytes bytes_;
    std::unique_ptr<zip, void (*)(zip*)> archive_;
};

}  // namespace engine
