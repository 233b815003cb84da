#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// One run of the game on one profile. While it lives ThePreferences(), TheSaveCopy(), TheKeyRing(), TheBundleCache(),
/// sound and the functions of engine::app work. It needs no call per frame. There is one at a time; let it outlive the
/// World.
class Session {
public:
    struct Options {
        /// Created when missing. By default $XDG_DATA_HOME/sorvane.
        std::filesystem::path profile;
        /// By default the folder "content" beside the program's own folder.
        std::filesystem::path content;
        /// HOST:PORT. By default the build setting.
        std::string server;
        /// Leaves the user's desktop alone: no sound, no browser, and a key ring and a clipboard of its own.
        bool headless = false;
    };

    /// Throws std::runtime_error, with a message for the user, when the profile is in use or cannot be opened.
    explicit Session(Options options);
    ~Session();

    /// The engine's own view of it: see session_state.h.
    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace engine
