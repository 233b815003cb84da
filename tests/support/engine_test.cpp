/*
 * Runs the engine for tests on a virtual clock, with frames of fixed length and a fixed random
 * seed, and gathers logged problems on the side. Play and PlayUntil both move time through Step,
 * so a test's time passes in whole frames.
 */
#include "tests/support/engine_test.h"

#include <cmath>

#include "engine/assets/prefab.h"
#include "engine/base/random.h"
#include "engine/platform/app.h"
#include "engine/web/request.h"

namespace support {

ProblemLog::ProblemLog()
    : listener_([this](engine::log::Level level, std::string_view text) {
          // The lock is shared with Take, so lines may arrive from another thread.
          const std::lock_guard lock(mutex_);
          if (level != engine::log::Level::Info) lines_.emplace_back(text);
      }) {}

std::vector<std::string> ProblemLog::Take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
}

EngineTest::EngineTest(const std::string& server, const std::filesystem::path& content)
    : session_({.profile = profile_.Path(), .content = content, .server = server, .headless = true}) {
    engine::random::Seed(1);
}

void EngineTest::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        // Waits before the clock moves, so a transfer's real duration uses up no virtual time.
        engine::web::WaitForTransfers();
        clock_.Advance(kFrameSeconds);
        world_.Step();
    }
}

void EngineTest::Play(double seconds) {
    // Rounds up to whole frames: 0.01 s is 0.6 of a frame and runs one.
    Step(static_cast<int>(std::ceil(seconds / kFrameSeconds)));
}

bool EngineTest::PlayUntil(const std::function<bool()>& condition, double limit_seconds) {
    const double end = clock_.Seconds() + limit_seconds;
    // The condition is tested before the first frame and once more after the last, ahead of the
    // time limit, which counts virtual seconds.
    while (!condition()) {
        if (clock_.Seconds() >= end) return false;
        Step();
    }
    return true;
}

const std::vector<engine::BundlePtr>& EngineTest::OpenBundles() {
    if (!bundles_.empty()) return bundles_;
    for (const auto& file : std::filesystem::directory_iterator(engine::app::ContentFolder() / "AssetBundles")) {
        if (file.path().string().ends_with("_p")) bundles_.push_back(engine::Bundle::Open(file));
    }
    return bundles_;
}

engine::Node& EngineTest::Show(const std::string& template_name) {
    // Must come before the search, which looks among the opened bundles.
    OpenBundles();
    const auto prefab = engine::FindAsset<engine::Prefab>("prefab_p/" + template_name);
    if (!prefab) throw std::runtime_error("Cannot load the template " + template_name);
    return engine::Instantiate(*prefab->root, world_.Root());
}

}  // namespace support
