#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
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
// tasks wait at the busiest moment. The fighter is the armed swordsman of the prepared save `mid` on stage 25, who
// holds his own through waves and elites.
//
// The page's pools (fighters, effects, rising texts) make a member whenever all of theirs are in use, so each holds
// as many as its busiest crowd so far, and a crowd of rising texts one larger than any of the warm-up's may come at
// any time. Such growth is not counted: a pool's members count only beyond the most it ever had in use at once.
namespace {

constexpr double kWarmUpSeconds = 30 * 60;
constexpr double kHourSeconds = 60 * 60;
/// Ten frames a second, a sixth of the game's own rate, so that the measurement takes minutes rather than most of
/// an hour. Every pool, tween and task of the battle lives for several frames even so.
constexpr double kFrameSeconds = 1.0 / 10;
/// How often the figures are read, within the hour.
constexpr double kReadEverySeconds = 10;
/// The hour is timed a minute at a time, each minute followed by this many rounds of the plain rules.
constexpr int kHourSlices = 60;
constexpr int kPlainRulesEachSlice = 200;
/// Real time, 60 s a minute, over the plain rules after each minute on a quiet machine, 380 ms.
constexpr double kMostHourShare = 150;

/// The page's pools: the layer, by path, whose children of the template's name are its members. A parked member is
/// inactive.
struct PoolLayer {
    std::string_view layer;
    std::string_view member;
    std::string_view prefab;
};
constexpr std::array<PoolLayer, 4> kPools{{
    {"battleField/rolePool", "big", "prefab_p/battle/big"},
    {"hitTextPool", "fly", "prefab_p/fly/fly"},
    {"hitTextPool", "bloodHit", "prefab_p/fly/bloodHit"},
    {"hitTextPool", "skillText", "prefab_p/fly/skillText"},
}};

int TreeSize(const engine::Node& node) {
    int size = 1;
    for (const auto& child : node.Children()) size += TreeSize(*child);
    return size;
}

/// The most members of each pool in use at once, read after every frame.
class Crowds {
public:
    explicit Crowds(engine::Node& page) {
        for (const PoolLayer& pool : kPools) {
            const auto prefab = engine::FindAsset<engine::Prefab>(std::string(pool.prefab));
            if (!prefab) throw std::runtime_error("a pooled template is missing");
            pools_.push_back({&page.At(pool.layer), pool.member, TreeSize(*prefab->root)});
        }
    }

    void Read() {
        for (Pool& pool : pools_) {
            const int in_use = static_cast<int>(std::ranges::count_if(pool.layer->Children(), [&](const auto& child) {
                return child->Name() == pool.member && child->ActiveSelf();
            }));
            pool.busiest = std::max(pool.busiest, in_use);
        }
    }

    /// The nodes that members enough for the busiest crowds so far take.
    int Needed() const {
        int needed = 0;
        for (const Pool& pool : pools_) needed += pool.busiest * pool.member_size;
        return needed;
    }

private:
    struct Pool {
        engine::Node* layer;
        std::string_view member;
        int member_size;
        int busiest = 0;
    };
    std::vector<Pool> pools_;
};

struct Census {
    /// Nodes, less those of the pooled members that the busiest crowds so far needed.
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

Census Count(engine::World& world, const Crowds& crowds) {
    Census census;
    CountTree(world.Root(), census);
    census.nodes -= crowds.Needed();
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
    Crowds crowds(engine::Instantiate(*page->root, world.Root()));
    battle::BattleManager::GetInstance()->StartBattle();

    const auto play = [&](double seconds, Census* peak) {
        for (double played = 0; played < seconds; played += kReadEverySeconds) {
            for (double frame = 0; frame < kReadEverySeconds; frame += kFrameSeconds) {
                loop.RunFrame();
                crowds.Read();
            }
            if (peak) peak->Widen(Count(world, crowds));
        }
    };
    Census warm;
    play(kWarmUpSeconds, &warm);
    Census hour;
    // A minute of the hour at a time, each against the plain rules right after it, so that the machine's other work
    // falls on both alike.
    double wall = 0;
    const bench::Share minute = bench::Alternate(
        [&] {
            const double ms = bench::WallMilliseconds([&] { play(kHourSeconds / kHourSlices, &hour); });
            wall += ms / 1000;
            return ms;
        },
        [] { return bench::PlainRulesWallMilliseconds(kPlainRulesEachSlice); }, kHourSlices);

    // Sources are pooled too, but few and all in use at the first blows; tweens and tasks come and go with the blows,
    // so their busiest moment may differ a little by chance.
    // A member made and parked within one frame is never seen in use; once a busier crowd takes it the count falls,
    // which is no growth.
    report.Add("hour_new_nodes", std::max(0, hour.nodes - warm.nodes), 0);
    report.Add("hour_new_audio_sources", hour.sources - warm.sources, 0);
    report.Add("hour_busiest_tweens_share_of_warm_up", static_cast<double>(hour.tweens) / warm.tweens, 1.25);
    report.Add("hour_busiest_tasks_share_of_warm_up", static_cast<double>(hour.tasks) / static_cast<double>(warm.tasks),
               1.25);
    report.Print("hour_drawn_wall_share_of_real_time", wall / kHourSeconds);
    report.AddShare("hour_minute_drawn_wall", "plain_rules", minute, kMostHourShare);
    world.Root().DestroyNow();
});

}  // namespace
