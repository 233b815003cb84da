#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/base/bytes.h"
#include "engine/storage/files.h"
#include "tools/bench/bench.h"

// What a player downloads for an update that changes only code: the release is packed twice from the same rendered
// assets, once with the game module as built and once with one byte of its code changed, and the update is every
// bundle whose hash differs between the two manifests, as the shell decides what to fetch.
namespace {

namespace fs = std::filesystem;

constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr double kMostMegabytes = 2;

nlohmann::json Manifest(const fs::path& content) {
    std::ifstream file(content / "UpdateManifest.txt");
    return nlohmann::json::parse(file).at("Items");
}

void Pack(const fs::path& module, const fs::path& cache, const fs::path& output) {
    bench::Run({SORVANE_PYTHON, SORVANE_ASSET_BUILD, "--sources", SORVANE_ASSET_SOURCES, "--output", output.string(),
                "--cache", cache.string(), "--font", SORVANE_FONT, "--sound-font", SORVANE_SOUND_FONT, "--scripts",
                module.string(), "--version", "1"});
}

const bench::Topic kUpdate("update", [](bench::Report& report) {
    const engine::TemporaryFolder scratch;
    // The rendered pictures and sounds are the build's; a copy keeps the build's own cache out of it.
    fs::copy(SORVANE_ASSET_CACHE, scratch.Path() / "cache", fs::copy_options::recursive);
    const fs::path module = SORVANE_SEALED_MODULE;
    engine::Bytes changed = engine::ReadFile(module);
    if (changed.empty()) throw std::runtime_error("the game module is empty");
    // A byte in the middle of the module lies in its code, as any change of a function's body would.
    changed[changed.size() / 2] ^= 0x01;
    engine::WriteFileAtomically(scratch.Path() / "changed", changed);

    Pack(module, scratch.Path() / "cache", scratch.Path() / "before");
    Pack(scratch.Path() / "changed", scratch.Path() / "cache", scratch.Path() / "after");
    const nlohmann::json before = Manifest(scratch.Path() / "before");
    const nlohmann::json after = Manifest(scratch.Path() / "after");
    double bytes = 0;
    int bundles = 0;
    for (const auto& [name, item] : after.items()) {
        if (before.contains(name) && before.at(name).at("Hash") == item.at("Hash")) continue;
        bytes += item.at("Size").get<double>();
        ++bundles;
    }
    report.Add("code_only_download_mb", bytes / kMegabyte, kMostMegabytes);
    report.Print("code_only_bundles", bundles);
});

}  // namespace
