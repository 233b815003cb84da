/*
 * Runs the game without a window, with its own server, profile and storage in memory, for topics
 * that measure whole frames. The constructor prepares a character, starts the game and plays its
 * first seconds; after that the caller steps the world and draws it separately. Play is a run of
 * Steps of one sixtieth of a second.
 */
#include "tools/bench/game_screen.h"

#include <cmath>
#include <stdexcept>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/base/random.h"
#include "engine/platform/app.h"
#include "engine/web/request.h"
#include "pages/create_role_rules.h"
#include "shell/ui/ui_manager.h"
#include "shell/update/hu_resources.h"
#include "tools/bench/bench.h"
#include "tools/saves/saves.h"

namespace bench {
namespace {

constexpr int32_t kSwordSect = 5;
constexpr double kFrameSeconds = 1.0 / 60;
/// Frames for the game to start, its first wave to come and the top bar's icons to be made.
constexpr double kStartSeconds = 2;

}  // namespace

std::optional<std::string> GameScreen::MemoryStorage::Get(std::string_view key) const {
    // The value is returned as a copy, so a later Set does not change what a caller holds.
    const auto found = values.find(key);
    return found == values.end() ? std::nullopt : std::optional(found->second);
}

bool GameScreen::MemoryStorage::Set(std::string_view key, std::string_view value) {
    values.insert_or_assign(std::string(key), std::string(value));
    return true;
}

// Members are built in the order the class declares them, not the order listed here: the server
// needs its data folder, the session the server's address, and the renderer the surface beneath
// it.
GameScreen::GameScreen(const std::string& save, int32_t stage)
    : server({.data = service_data.Path(), .content = engine::app::ProgramFolder().parent_path() / "content"}),
      session({.profile = profile.Path(), .server = server.Address(), .headless = true}),
      surface(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32)),
      sdl(SDL_CreateSoftwareRenderer(surface)),
      renderer(*sdl) {
    // The same stage gives the same seed, so runs on one stage start from the same random state.
    engine::random::Seed(static_cast<uint64_t>(stage));
    bundles = OpenBuiltBundles();
    ScriptAdapter::HUResources::AddRangeAssetBundle(bundles);
    Player::PlayerLinks::storage = &storage;

    // A character made as the creation page makes one, then dressed as the prepared save is.
    DataBase::SetRoleData(Data::RoleData{});
    DataBase::RoleData& role = DataBase::GetRoleData();
    const auto* sect = PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(kSwordSect);
    if (!sect) throw std::runtime_error("no sword sect");
    Pages::CreateRole::CreateCharacter(role, *sect, "李逍遥");
    if (!saves::DressUp(save, role)) throw std::runtime_error("no prepared save " + save);
    // Set after DressUp, so the caller's stage stands whatever the prepared save holds, and before
    // the game starts.
    role.CurMap = stage;

    manager = &world.Root().AddChild("game").AddComponent<UIManager>();
    Play(kStartSeconds);
    if (!manager->GameStarted()) throw std::runtime_error("the game did not start");
}

GameScreen::~GameScreen() {
    // The world goes while the storage and bundles are still in place for its components; then the
    // global pointer is cleared before the storage it points to dies.
    world.Root().DestroyNow();
    Player::PlayerLinks::storage = nullptr;
    ScriptAdapter::HUResources::RemoveAllAssetBundle(true);
}

void GameScreen::Step(double seconds) {
    // The clock stands still while a request is under way, as the headless game's does.
    engine::web::WaitForTransfers();
    // Time moves before the world steps, so the frame sees the new time.
    clock.Advance(seconds);
    world.Step();
}

void GameScreen::Play(double seconds) {
    // Part of a frame counts as a whole one: 0.02 s is 1.2 frames and plays 2.
    for (int frame = 0, frames = static_cast<int>(std::ceil(seconds / kFrameSeconds)); frame < frames; ++frame) {
        Step(kFrameSeconds);
    }
}

}  // namespace bench
