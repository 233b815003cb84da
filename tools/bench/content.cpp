/*
 * Adds up the sizes of the built bundle files, leaves out the code bundle and the compressed size
 * of fonts, and judges the rest against a limit in megabytes.
 */
#include <zip.h>

#include <filesystem>
#include <memory>

#include "engine/platform/app.h"
#include "tools/bench/bench.h"

// What a player downloads, but for the font and the game's code, which are the size they are.
namespace {

constexpr const char* kCodeBundle = "scripts_p";
constexpr const char* kFontSuffix = ".ttf";
constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr double kMostMegabytes = 40;

/// The stored size of the bundle's fonts.
uint64_t FontBytes(const std::filesystem::path& bundle) {
    int error = 0;
    // Discarding closes the archive without writing anything back, which suits one opened just for
    // reading, and happens on a throw as well.
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(bundle.c_str(), ZIP_RDONLY, &error),
                                                                 &zip_discard);
    if (!archive) throw std::runtime_error("cannot open the bundle " + bundle.string());
    uint64_t bytes = 0;
    for (zip_int64_t i = 0, entries = zip_get_num_entries(archive.get(), 0); i < entries; ++i) {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &entry) != 0) continue;
        if (std::string_view(entry.name).ends_with(kFontSuffix)) bytes += entry.comp_size;
    }
    return bytes;
}

const bench::Topic kContent("content", [](bench::Report& report) {
    uint64_t bytes = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(engine::app::ProgramFolder().parent_path() / "content" / "AssetBundles")) {
        if (file.path().filename() == kCodeBundle) continue;
        bytes += file.file_size();
        // The whole file was added just before, so the unsigned total does not wrap: a bundle of
        // 30 MB with 8 MB of stored fonts adds 22. Files without this suffix are not opened as
        // archives and count in full.
        if (file.path().string().ends_with("_p")) bytes -= FontBytes(file.path());
    }
    report.Add("bundles_without_font_and_code_mb", static_cast<double>(bytes) / kMegabyte, kMostMegabytes);
});

}  // namespace
