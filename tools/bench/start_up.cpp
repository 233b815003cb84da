#include <dlfcn.h>
#include <link.h>
#include <sodium.h>
#include <sys/mman.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <string_view>

#include "engine/assets/bundle_cache.h"
#include "engine/platform/app.h"
#include "engine/platform/session.h"
#include "engine/scene/world.h"
#include "engine/script/script_module.h"
#include "engine/storage/files.h"
#include "module_public_key.h"
#include "service/server.h"
#include "shell/host/script_host.h"
#include "shell/host/shell_scenes.h"
#include "tools/bench/bench.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Frames run as fast as they can, for want of a window to wait for.
constexpr double kGiveUpSeconds = 60;
constexpr int kWarmStarts = 3;
/// The old limits over their references' times on a quiet machine: 5 s and 1 s over reading every bundle with libzip,
/// 50 to 60 ms; 100 ms over hashing the module with libsodium, 6.2 ms; 300 ms over loading a plain library, 2 ms.
constexpr double kMostColdShare = 85;
constexpr double kMostWarmShare = 20;
constexpr double kMostCheckShare = 16;
constexpr double kMostLoadShare = 150;

double MillisecondsSince(Clock::time_point begin) {
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

/// Reads every entry of every bundle of the release in `content` whole with libzip alone: the plain form of what the
/// start does with its bundles, which it opens, inflates and reads in part.
void ReadBundlesPlainly(const std::filesystem::path& content) {
    std::vector<char> buffer(1 << 16);
    for (const auto& file : std::filesystem::directory_iterator(content / "AssetBundles")) {
        if (!file.path().string().ends_with("_p")) continue;
        zip_t* archive = zip_open(file.path().c_str(), ZIP_RDONLY, nullptr);
        if (!archive) throw std::runtime_error("cannot open " + file.path().string());
        for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
            zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
            if (!entry) continue;
            while (zip_fread(entry, buffer.data(), buffer.size()) > 0) bench::Keep(buffer);
            zip_fclose(entry);
        }
        zip_discard(archive);
    }
}

/// The file of a library that the bench has loaded: plain C, with nothing to run as it loads.
std::filesystem::path LoadedLibrary(std::string_view name) {
    std::pair<std::string_view, std::filesystem::path> search{name, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto& [wanted, found] = *static_cast<std::pair<std::string_view, std::filesystem::path>*>(data);
            if (std::string_view(info->dlpi_name).find(wanted) == std::string_view::npos) return 0;
            found = info->dlpi_name;
            return 1;
        },
        &search);
    if (search.second.empty()) throw std::runtime_error("no " + std::string(name) + " loaded");
    return search.second;
}

/// Loads a plain library afresh from a memory file, as the module is loaded, and unloads it.
void LoadPlainly(const engine::Bytes& library) {
    const int descriptor = memfd_create("plain", MFD_CLOEXEC);
    if (descriptor < 0 || write(descriptor, library.data(), library.size()) != static_cast<ssize_t>(library.size())) {
        throw std::runtime_error("cannot write the plain library");
    }
    void* handle = dlopen(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw std::runtime_error(dlerror());
    dlclose(handle);
    close(descriptor);
}

/// The wall time from a bare engine to the first frame of the game scene, on the built release.
double StartMilliseconds(const std::filesystem::path& profile, const std::string& server) {
    const Clock::time_point begin = Clock::now();
    const engine::Session session({.profile = profile, .server = server, .headless = true});
    engine::World world;
    ScriptAdapter::RegisterScenes(world.GetScenes());
    world.GetScenes().Load(0);
    while (world.GetScenes().ActiveName() != ScriptAdapter::kGameScene || !world.GetScenes().Root().Find("gameScene")) {
        if (Clock::now() - begin > std::chrono::duration<double>(kGiveUpSeconds) || engine::app::ExitCode()) {
            throw std::runtime_error("The game scene did not open");
        }
        world.Step();
    }
    world.Step();
    return MillisecondsSince(begin);
}

const bench::Topic kStartUp("start", [](bench::Report& report) {
    engine::script::TrustKey(kModulePublicKey);
    const engine::TemporaryFolder folder;
    const std::filesystem::path content = engine::app::ProgramFolder().parent_path() / "content";
    const service::Server server({.data = folder.Path() / "data", .content = content});

    // The first start takes every bundle from the update server and caches it; the later ones find them there.
    // Each start against reading the bundles the plain way, taken in turns with it.
    const auto start = [&] { return StartMilliseconds(folder.Path() / "profile", server.Address()); };
    const auto plain = [&] { return bench::WallMilliseconds([&] { ReadBundlesPlainly(content); }); };
    report.AddShare("cold_first_frame", "plain_bundles", bench::Between(start, plain), kMostColdShare);
    report.AddShare("warm_first_frame", "plain_bundles", bench::Alternate(start, plain, kWarmStarts), kMostWarmShare);

    // The check is mostly the signature's hash of the whole module, which libsodium can do alone.
    const engine::Bytes module = engine::ReadFile(engine::app::ProgramFolder().parent_path() / "module" / "game");
    report.AddShare("module_check", "plain_hash",
                    bench::Paired([&] { bench::Keep(engine::script::Check(module)); },
                                  [&] {
                                      std::array<uint8_t, crypto_hash_sha512_BYTES> hash{};
                                      crypto_hash_sha512(hash.data(), module.data(), module.size());
                                      bench::Keep(hash);
                                  }),
                    kMostCheckShare);
    const engine::Bytes library = engine::ReadFile(LoadedLibrary("libsqlite3.so"));
    report.AddShare(
        "module_load", "plain_library",
        bench::Between(
            [&] { return bench::WallMilliseconds([&] { ScriptAdapter::ScriptHost::LoadAssembly(module); }); },
            [&] { return bench::WallMilliseconds([&] { LoadPlainly(library); }); }),
        kMostLoadShare);
    report.Print("plain_library_mb", static_cast<double>(library.size()) / (1 << 20));
});

}  // namespace
