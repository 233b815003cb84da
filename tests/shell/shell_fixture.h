#pragma once

#include <zip.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/storage/files.h"
#include "shell/update/hu_resources.h"

namespace support {

/// Registers a bundle of text assets, such as {"etc_p/mask", "ab\nabc\n"}, made in `folder`.
inline engine::BundlePtr RegisterTexts(const std::filesystem::path& folder, const std::string& bundle,
                                       const std::vector<std::pair<std::string, std::string>>& texts) {
    std::string index = R"({"name": ")" + bundle + R"(", "assets": [)";
    for (size_t i = 0; i < texts.size(); ++i) {
        index += (i ? "," : "") + std::string(R"({"path": ")") + texts[i].first + R"(", "kind": "text", "file": "f)" +
                 std::to_string(i) + R"("})";
    }
    index += "]}";
    const std::filesystem::path file = folder / bundle;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    zip_file_add(archive, "index.json", zip_source_buffer(archive, index.data(), index.size(), 0), 0);
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string name = "f" + std::to_string(i);
        const std::string& text = texts[i].second;
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, text.data(), text.size(), 0), 0);
    }
    zip_close(archive);
    engine::BundlePtr opened = engine::Bundle::Open(file);
    ScriptAdapter::HUResources::AddAssetBundle(opened);
    return opened;
}

}  // namespace support
