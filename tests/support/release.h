#pragma once

#include <zip.h>

#include <zlib.h>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/assets/bundle_cache.h"
#include "engine/platform/app.h"
#include "engine/storage/files.h"

namespace support {

/// A release of the content in a folder of its own, made from the built one: its bundles are links to the built
/// bundles until replaced, and its manifest says whatever the test wants.
class Release {
public:
    /// The release that the build made.
    static std::filesystem::path Built() { return engine::app::ProgramFolder().parent_path() / "content"; }

    Release(std::filesystem::path folder, int32_t version) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_ / "AssetBundles");
        for (const auto& file : std::filesystem::directory_iterator(Built() / "AssetBundles")) {
            std::filesystem::create_symlink(file.path(), folder_ / "AssetBundles" / file.path().filename());
        }
        manifest_ = nlohmann::ordered_json::parse(engine::AsText(engine::ReadFile(Built() / "UpdateManifest.txt")));
        manifest_["Version"] = version;
        Write();
    }

    const std::filesystem::path& Folder() const { return folder_; }
    nlohmann::ordered_json& Manifest() { return manifest_; }
    engine::Bytes Bundle(const std::string& name) const { return engine::ReadFile(folder_ / "AssetBundles" / name); }

    /// Serves `bytes` as the bundle `name`, and lists them in the manifest unless `list` is false.
    void Put(const std::string& name, const engine::Bytes& bytes, bool list = true) {
        const std::filesystem::path file = folder_ / "AssetBundles" / name;
        std::filesystem::remove(file);
        engine::WriteFileAtomically(file, bytes);
        if (list) {
            manifest_["Items"][name] = {{"Name", name},
                                        {"Hash", engine::BundleHash::Of(bytes).Text()},
                                        {"CRC", crc32_z(0, bytes.data(), bytes.size())},
                                        {"Size", bytes.size()}};
        }
        Write();
    }

    void Write() const {
        engine::WriteFileAtomically(folder_ / "UpdateManifest.txt", engine::AsBytes(manifest_.dump(2)));
    }

private:
    std::filesystem::path folder_;
    nlohmann::ordered_json manifest_;
};

/// A copy of the bundle in which each given asset holds other bytes, and is added as a text when it was not there.
inline engine::Bytes ChangeBundle(const engine::Bytes& bundle, const std::map<std::string, engine::Bytes>& assets) {
    const engine::TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "bundle";
    engine::WriteFileAtomically(file, bundle);
    zip_t* archive = zip_open(file.c_str(), 0, nullptr);
    if (!archive) throw std::runtime_error("not a zip file");
    auto read = [&](const char* name) {
        zip_stat_t stat;
        zip_stat(archive, name, 0, &stat);
        std::string content(stat.size, '\0');
        zip_file_t* entry = zip_fopen(archive, name, 0);
        zip_fread(entry, content.data(), content.size());
        zip_fclose(entry);
        return content;
    };
    nlohmann::json index = nlohmann::json::parse(read("index.json"));
    // Sources must outlive the archive, which reads them when it closes.
    std::vector<std::string> contents;
    contents.reserve(assets.size() + 1);
    for (const auto& [path, bytes] : assets) {
        const std::string name = engine::BundleHash::Of(bytes).Text();
        contents.emplace_back(engine::AsText(bytes));
        zip_file_add(archive, name.c_str(),
                     zip_source_buffer(archive, contents.back().data(), contents.back().size(), 0), ZIP_FL_OVERWRITE);
        bool found = false;
        for (auto& asset : index["assets"]) {
            if (asset["path"] == path) {
                asset["file"] = name;
                found = true;
            }
        }
        if (!found) index["assets"].push_back({{"path", path}, {"kind", "text"}, {"file", name}});
    }
    contents.push_back(index.dump());
    zip_file_add(archive, "index.json", zip_source_buffer(archive, contents.back().data(), contents.back().size(), 0),
                 ZIP_FL_OVERWRITE);
    if (zip_close(archive) != 0) throw std::runtime_error("cannot write the zip file");
    return engine::ReadFile(file);
}

}  // namespace support
