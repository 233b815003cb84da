#pragma once

#include <optional>
#include <string>

#include "engine/assets/bundle_cache.h"
#include "engine/audio/mixer.h"
#include "engine/base/geometry.h"
#include "engine/platform/session.h"
#include "engine/storage/files.h"
#include "engine/storage/key_ring.h"
#include "engine/storage/preferences.h"
#include "engine/storage/safe_copy.h"

namespace engine {

/// For the engine's own use.
struct Session::State {
    explicit State(Options settled);

    /// With every default filled in.
    Options options;
    FileLock lock;
    Preferences preferences;
    /// Made durable before each copy, so that the copy is never newer than what it stands in for.
    SafeCopy save_copy;
    std::unique_ptr<KeyRing> key_ring;
    BundleCache bundle_cache;
    Mixer mixer;

    /// Stands in for the system's where there is no window.
    std::string clipboard;
    std::optional<int> frame_rate_cap;
    bool vertical_sync = true;
    std::optional<int> exit_code;
    /// The window's drawing area in pixels, as last measured; none without a window.
    std::optional<Vec2> screen_pixels;
};

/// Throws std::logic_error when no Session is open.
Session::State& TheSession();

}  // namespace engine
