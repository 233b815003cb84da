#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/zip_archive.h"

namespace engine {

class Bundle;
using BundlePtr = std::shared_ptr<Bundle>;

/// A zip file of assets, made by the asset build. FindAsset sees it until it is unloaded or destroyed. Paths are
/// matched regardless of case. Main thread only.
class Bundle {
public:
    /// Both throw std::runtime_error, naming the file or `origin`, when it is not a bundle.
    static BundlePtr Open(const std::filesystem::path& file);
    static BundlePtr FromBytes(Bytes bytes, const std::string& origin);

    ~Bundle();

    /// The name it was built under: "etc_p".
    const std::string& Name() const { return name_; }
    /// The path of every asset, in lower case and in ordinal order.
    std::vector<std::string> AssetNames() const;

    /// The same object on every call, but for a file (a text or a sound): the bundle keeps that only while another
    /// holds it, and reads it anew after, so that the game module or a table is not kept twice once it is taken in.
    /// Null when there is no such asset, or, with an error logged, when it is damaged.
    AssetPtr Load(std::string_view path);
    /// Null also when the asset is of another kind.
    template <typename T>
    std::shared_ptr<const T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<const T>(Load(path));
    }

    /// The file of the asset `path`, read where it lies: for a large file that is read a part at a time. Null when
    /// there is no such asset; it stays readable after the bundle is unloaded. Throws std::runtime_error when the
    /// bundle is damaged.
    std::shared_ptr<ZipArchive::File> OpenFile(std::string_view path);

    /// Closes the file and leaves the bundle empty. Assets already taken from it stay usable.
    void Unload();

private:
    class Contents;

    explicit Bundle(std::unique_ptr<Contents> contents);

    std::string name_;
    std::unique_ptr<Contents> contents_;
};

/// OpenFile of the latest open bundle that has the path; null when none has it.
std::shared_ptr<ZipArchive::File> OpenAssetFile(std::string_view path);

}  // namespace engine
