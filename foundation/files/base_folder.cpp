/*
 * Resolves names against one base folder, to write a text file, list a folder's files by mask, or
 * cut a path to its last part. Writing and listing both go through StreamPath, which keeps the
 * first answer of GetConfigPath, so they agree on the folder.
 */
#include "foundation/files/base_folder.h"

#include <fnmatch.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace UtilsExtend {

std::filesystem::path GetConfigPath() {
    return {};
}

const std::filesystem::path& StreamPath() {
    static const std::filesystem::path path = GetConfigPath();
    return path;
}

void WriterDecoderText(const std::string& filePath, const std::string& json) {
    engine::WriteFileAtomically(StreamPath() / filePath, engine::AsBytes(json));
    engine::log::Info("{}写入成功!!", filePath);
}

std::vector<std::string> LoadAllFiles(const std::string& relativeFilePath, const std::string& mask) {
    const std::filesystem::path folder = StreamPath() / relativeFilePath;
    std::vector<std::string> paths;
    // Both parts may be empty, and directory_iterator throws for an empty path, so "." stands in.
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        if (!mask.empty() && fnmatch(mask.c_str(), name.c_str(), FNM_NOESCAPE) != 0) continue;
        paths.push_back(entry.path().string());
    }
    // directory_iterator promises no order.
    std::ranges::sort(paths);
    return paths;
}

std::string FileOrFolderName(const std::string& path) {
    const size_t last = path.find_last_of("/\\");
    return last == std::string::npos ? path : path.substr(last + 1);
}

}  // namespace UtilsExtend
