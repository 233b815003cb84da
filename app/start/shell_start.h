#pragma once

#include "engine/platform/session.h"
#include "engine/scene/world.h"

/// The game as the native shell starts it: the key that the game module must be signed with trusted, the profile's
/// session open, and the world on its first scene, whose loader brings in the module and the bundles. bin/sorvane runs
/// it in a window; tools that play the game without one start it here too, so that both run the same game.
class ShellStart {
public:
    /// Throws std::runtime_error, with a message for the user, when the profile is in use or cannot be opened.
    explicit ShellStart(const engine::Session::Options& options);
    ShellStart(const ShellStart&) = delete;
    ShellStart& operator=(const ShellStart&) = delete;

    engine::World& World() { return world_; }

private:
    engine::Session session_;
    engine::World world_;
};
