/*
 * Builds the state of one run of the game and hands its parts out through free functions. A
 * Session first settles its options into full paths, then builds the State, which takes the
 * profile's lock before it opens anything else there. Last, it publishes the State through one
 * file-wide pointer, and every accessor goes through TheSession(), which throws while that pointer
 * is null.
 */
#include "engine/platform/session.h"

#include <cstdlib>
#include <stdexcept>

#include "build_settings.h"
#include "engine/platform/app.h"
#include "engine/platform/session_state.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Borrowed from the `state_` of the open Session, which owns it; nothing here guards it against
// use from several threads.
Session::State* open_session = nullptr;

fs::path DefaultProfile() {
    // A variable that is set but empty counts as not set, or the profile would land in a path
    // relative to the working folder.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "sorvane";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/sorvane";
    throw std::runtime_error("There is no home folder to keep the profile in. Name a folder with --profile.");
}

Session::Options Settle(Session::Options options) {
    if (options.profile.empty()) options.profile = DefaultProfile();
    if (options.content.empty()) options.content = app::ProgramFolder().parent_path() / "content";
    if (options.server.empty()) options.server = build_settings::kServer;

    // create_directories returns true only when it made the folder, so the permissions of one that
    // existed are left alone. It also has to come before canonical, which fails on a path that
    // does not exist.
    if (fs::create_directories(options.profile)) fs::permissions(options.profile, fs::perms::owner_all);
    // The profile's path is the scope of its secrets, so it must not depend on how it was spelled.
    options.profile = fs::canonical(options.profile);
    options.content = fs::absolute(options.content);
    return options;
}

// Takes the lock only to check it on the way to the path, so that the preferences cannot be opened
// without it.
fs::path PreferencesFile(const fs::path& profile, const FileLock& lock) {
    if (!lock.Held()) {
        throw std::runtime_error("Sorvane is already running on the profile " + profile.string() +
                                 ". Close that game, or name another folder with --profile.");
    }
    return profile / "preferences.db";
}

}  // namespace

// Members are built in the order session_state.h declares them, whatever the order here: `lock`
// must stay ahead of `preferences`, and `preferences` ahead of `save_copy`, whose callback uses
// it.
Session::State::State(Options settled)
    : options(std::move(settled)),
      lock(options.profile / "lock"),
      preferences(PreferencesFile(options.profile, lock)),
      save_copy(options.profile / "save-copy", [this] { preferences.MakeDurable(); }),
      key_ring(options.headless ? MakeMemoryKeyRing(options.profile) : MakeDesktopKeyRing(options.profile)),
      bundle_cache(options.profile / "bundles"),
      mixer(!options.headless) {}

Session::Session(Options options) : state_(std::make_unique<State>(Settle(std::move(options)))) {
    // A throw here destroys the new State but runs no ~Session, so the pointer still names the
    // first session.
    if (open_session) throw std::logic_error("A session is open already");
    open_session = state_.get();
}

Session::~Session() {
    // Cleared before `state_` is destroyed, so an accessor called while the members go down throws
    // rather than reaching a half-destroyed State.
    open_session = nullptr;
}

Session::State& TheSession() {
    if (!open_session) throw std::logic_error("No session is open");
    return *open_session;
}

Preferences& ThePreferences() {
    return TheSession().preferences;
}

SafeCopy& TheSaveCopy() {
    return TheSession().save_copy;
}

KeyRing& TheKeyRing() {
    return *TheSession().key_ring;
}

BundleCache& TheBundleCache() {
    return TheSession().bundle_cache;
}

Mixer& TheMixer() {
    return TheSession().mixer;
}

}  // namespace engine
