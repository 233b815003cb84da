#include <algorithm>
#include <chrono>
#include <vector>

#include "core/battle/battle_manager.h"
#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "core/player/service_links.h"
#include "engine/assets/bundle.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/session.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"
#include "engine/tween/tween.h"
#include "foundation/tasks/task_helper.h"
#include "pages/create_role_rules.h"
#include "tests/support/shipped_config.h"
#include "tools/bench/bench.h"
#include "tools/saves/saves.h"

// An hour of battle on the battle page, drawn frame by frame on the virtual clock as the game draws it: after half
// an hour's warm-up the page holds no more nodes and audio sources than it did then, and no more tweens run or
// tasks wait at the busiest moment. The
// fighter is the armed swordsman of the prepared save `mid` on stage 25, who holds his own through waves and elites.
namespace {

constexpr double kWarmUpSeconds = 30 * 60;
constexpr double kHourSeconds = 60 * 60;
/// Ten frames a second, a sixth of the game's own rate, so that the measurement takes minutes rather than most of
/// an hour. Every pool, tween and task of the battle lives for several frames even so.
constexpr double kFrameSeconds = 1.0 / 10;
/// How often the figures are read, within the hour.
constexpr double kReadEverySeconds = 10;

struct Census {
    int nodes = 0;
    int tweens = 0;
    int sources = 0;
    size_t tasks = 0;

    /// The larger of each.
    void Widen(const Census& other) {
        nodes = std::max(nodes, other.nodes);
        tweens = std::max(tweens, other.tweens);
        sources = std::max(sources, other.sources);
        tasks = std::max(tasks, other.tasks);
    }
};

void CountTree(const engine::Node& node, Census& census) {
    ++census.nodes;
    for (const auto& component : node.Components()) {
        if (dynamic_cast<const engine::AudioSource*>(component.get())) ++census.sources;
    }
    for (const auto& child : node.Children()) CountTree(*child, census);
}

Census Count(engine::World& world) {
    Census census;
    CountTree(world.Root(), census);
    census.tweens = engine::tween::Count();
    census.tasks = TaskHelper::PendingCount();
    return census;
}

void MakeCharacter() {
    DataBase::SetRoleData(Data::RoleData{});
    DataBase::RoleData& role = DataBase::GetRoleData();
    Pages::CreateRole::CreateCharacter(role, *PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(5), "李逍遥");
    saves::DressUp("mid", role);
}

const bench::Topic kBattleScreen("battle_screen", [](bench::Report& report) {
    engine::VirtualClock clock;
    const engine::TemporaryFolder profile;
    const engine::Session session({.profile = profile.Path(), .headless = true});
    const std::vector<engine::BundlePtr> bundles = bench::OpenBuiltBundles();
    test::LoadShippedConfig();
    Player::ConnectServices([] {});
    engine::random::Seed(25);
    MakeCharacter();

    engine::World world;
    engine::MainLoop loop(world, {.headless = true, .clock = &clock, .frame_seconds = kFrameSeconds});
    engine::Node& ui = world.Root().AddChild("ui");
    ui.AddComponent<TaskHelper>();
    const auto page = engine::FindAsset<engine::Prefab>("prefab_p/battle/battlePage");
    if (!page) throw std::runtime_error("the battle page's template is missing");
    engine::Instantiate(*page->root, world.Root());
    battle::BattleManager::GetInstance()->StartBattle();

    const auto play = [&](double seconds, Census* peak) {
        for (double played = 0; played < seconds; played += kReadEverySeconds) {
            for (double frame = 0; frame < kReadEverySeconds; frame += kFrameSeconds) loop.RunFrame();
            if (peak) peak->Widen(Count(world));
        }
    };
    Census warm;
    play(kWarmUpSeconds, &warm);
    Census hour;
    const auto start = std::chrono::steady_clock::now();
    play(kHourSeconds, &hour);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Nodes and sources are pooled, so they grow only to the busiest moment's need; tweens and tasks come and go with
    // the blows, so their busiest moment may differ a little by chance.
    report.Add("hour_new_nodes", hour.nodes - warm.nodes, 0);
    report.Add("hour_new_audio_sources", hour.sources - warm.sources, 0);
    report.Add("hour_busiest_tweens_share_of_warm_up", static_cast<double>(hour.tweens) / warm.tweens, 1.25);
    report.Add("hour_busiest_tasks_share_of_warm_up", static_cast<double>(hour.tasks) / static_cast<double>(warm.tasks),
               1.25);
    report.Add("hour_drawn_wall_share_of_real_time", wall / kHourSeconds, 1);
    world.Root().DestroyNow();
});

}  // namespace
