#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/player/player_links.h"
#include "engine/assets/bundle.h"
#include "engine/base/clock.h"
#include "engine/platform/session.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"
#include "service/server.h"
#include "tools/bench/bench.h"

class UIManager;

namespace bench {

/// The game as a character sees it after the login: the UI manager with its top bar over the running battle, with
/// the built bundles and a local service, on a virtual clock and a fresh profile, drawn in software at the design size
/// as the headless game draws. The character is the prepared save `save`, moved to `stage`.
class GameScreen {
public:
    GameScreen(const std::string& save, int32_t stage);
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;
    ~GameScreen();

    /// Moves the clock on by `seconds` and steps the world once.
    void Step(double seconds);
    /// Steps at 60 frames a second.
    void Play(double seconds);
    void Draw() { renderer.Draw(world.Root()); }

    /// Keeps the save in memory.
    struct MemoryStorage final : Player::Storage {
        std::optional<std::string> Get(std::string_view key) const override;
        bool Set(std::string_view key, std::string_view value) override;

        std::map<std::string, std::string, std::less<>> values;
    };

    engine::VirtualClock clock;
    engine::TemporaryFolder profile;
    engine::TemporaryFolder service_data;
    service::Server server;
    engine::Session session;
    MemoryStorage storage;
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    bench::SoftwareRelease release{surface, sdl};
    engine::Renderer renderer;
    std::vector<engine::BundlePtr> bundles;
    engine::World world;
    UIManager* manager = nullptr;
};

}  // namespace bench
