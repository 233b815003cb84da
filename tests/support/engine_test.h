#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/platform/session.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"

namespace support {

/// Collects the warnings and errors that are logged while it lives.
class ProblemLog {
public:
    ProblemLog();

    /// Those since the last call.
    std::vector<std::string> Take();

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    engine::log::Listener listener_;
};

/// The engine without a window: a virtual clock, seeded chance, a headless session on a fresh profile, and a world.
class EngineTest : public testing::Test {
protected:
    static constexpr double kFrameSeconds = 1.0 / 60;

    /// `server` is HOST:PORT; by default the build setting. `content` is the packaged release; by default the built
    /// one.
    explicit EngineTest(const std::string& server = "", const std::filesystem::path& content = {});

    /// Runs frames. The clock stands still while a web request is under way.
    void Step(int frames = 1);
    void Play(double seconds);
    /// Runs frames until `condition` holds. False when it still does not after `limit_seconds`.
    [[nodiscard]] bool PlayUntil(const std::function<bool()>& condition, double limit_seconds = 60);

    /// Opens every bundle of the built content, which the target `content` makes.
    const std::vector<engine::BundlePtr>& OpenBundles();
    /// Instantiates a template of the built content, such as "item/itemSlot", under the world's root.
    engine::Node& Show(const std::string& template_name);

    ProblemLog problems_;
    engine::VirtualClock clock_;
    engine::TemporaryFolder profile_;
    engine::Session session_;
    std::vector<engine::BundlePtr> bundles_;
    engine::World world_;
};

}  // namespace support
