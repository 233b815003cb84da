#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Files below the game's base folder, which is the working folder.
namespace UtilsExtend {

/// The base folder of this build: the empty path, so that paths are taken from the working folder.
std::filesystem::path GetConfigPath();

/// Fixed at its first use.
const std::filesystem::path& StreamPath();

/// Replaces the whole file below the base folder with the JSON of `obj` (a text as it is), in UTF-8 without a byte
/// order mark. Throws std::system_error when the file cannot be written.
void WriterDecoderText(const std::string& filePath, const std::string& json);

template <typename T>
void WriterDecoder(const std::string& filePath, const T& obj);

/// The paths of the files lying directly in the folder below the base folder whose names match `mask`, in which "*"
/// is any run of characters and "?" one character. An empty mask takes every file. Throws std::system_error for a
/// missing folder.
std::vector<std::string> LoadAllFiles(const std::string& relativeFilePath, const std::string& mask = "");

/// The last part of a path whose parts are separated by "/" or "\".
std::string FileOrFolderName(const std::string& path);

}  // namespace UtilsExtend

#include "foundation/json/json_text.h"

template <typename T>
void UtilsExtend::WriterDecoder(const std::string& filePath, const T& obj) {
    WriterDecoderText(filePath, EncodeObject(obj));
}
