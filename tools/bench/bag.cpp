#include <SDL.h>

#include <cmath>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/assets/bundle.h"
#include "engine/assets/prefab.h"
#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/platform/session.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"
#include "engine/ui/scroll_view.h"
#include "shell/update/hu_resources.h"
#include "tools/bench/bench.h"

namespace {

constexpr int kSmallBag = 100;
constexpr int kLargeBag = 5000;
/// Wheel notches a frame: a brisk scroll, which binds a row afresh every few frames.
constexpr float kNotchesAFrame = 1;
/// Frames one way before the wheel turns back: less than the small bag's length, from its middle.
constexpr int kFramesEachWay = 10;

/// The character hub on its bag tab, drawn in software as the headless game draws, over a bag of `entries` entries:
/// pieces of every kind of equipment, and stacks of the goods.
struct BagScreen {
    explicit BagScreen(int entries)
        : session({.profile = profile.Path(), .headless = true}),
          surface(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32)),
          sdl(SDL_CreateSoftwareRenderer(surface)),
          renderer(*sdl) {
        bundles = bench::OpenBuiltBundles();
        ScriptAdapter::HUResources::AddRangeAssetBundle(bundles);
        Fill(entries);
        const auto prefab = engine::FindAsset<engine::Prefab>("prefab_p/rolePage/rolePage");
        if (!prefab) throw std::runtime_error("no character hub");
        hub = &engine::Instantiate(*prefab->root, world.Root());
        Frame();
        grid = &hub->At("packageList/bagList");
        Close();
    }
    BagScreen(const BagScreen&) = delete;
    BagScreen& operator=(const BagScreen&) = delete;
    ~BagScreen() {
        world.Root().DestroyNow();
        ScriptAdapter::HUResources::RemoveAllAssetBundle(true);
        DataBase::GetRoleData().Package.clear();
    }

    static void Fill(int entries) {
        DataBase::RoleData& role = DataBase::GetRoleData();
        role.Package.clear();
        std::vector<int32_t> equipment;
        std::vector<int32_t> goods;
        for (const auto* row : PlanTable::ConfigManager::GetConfigList<PlanTable::Item>()) {
            (Extend::IsEquip(static_cast<Data::ItemType>(row->ItemType)) ? equipment : goods).push_back(row->Id);
        }
        // About one entry in ten a stack, as a late bag has; the rest pieces.
        for (int i = 0; static_cast<int>(role.Package.size()) < entries; ++i) {
            const bool stack = i % 10 == 0 && static_cast<size_t>(i / 10) < goods.size();
            const int32_t id = stack ? goods[i / 10] : equipment[i % equipment.size()];
            for (const auto& item : DataBase::NewGameItem(id, stack ? 1 + i : 1)) {
                role.Package.try_emplace(item->Uid, item);
            }
        }
    }

    void Frame() {
        clock.Advance(1.0 / 60);
        world.Step();
        if (drawn) renderer.Draw(world.Root());
    }
    /// Shown, in the middle of the list.
    void Open() {
        hub->SetActive(true);
        // Drawn whole, as after the page that it covers: the frame before was this one, which the renderer would
        // otherwise leave as it lies.
        renderer.Invalidate();
        Frame();
    }
    void Close() {
        hub->SetActive(false);
        world.Step();
    }
    /// One frame of the wheel over the grid, turning back now and then, so that both bags scroll alike.
    void Scroll() {
        if (++frames % kFramesEachWay == 0) down = !down;
        engine::input::Wheel(grid->WorldBounds().Center(), {0, down ? -kNotchesAFrame : kNotchesAFrame});
        Frame();
    }

    engine::VirtualClock clock;
    engine::TemporaryFolder profile;
    engine::Session session;
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    bench::SoftwareRelease release{surface, sdl};
    engine::Renderer renderer;
    std::vector<engine::BundlePtr> bundles;
    engine::World world;
    engine::Node* hub = nullptr;
    engine::Node* grid = nullptr;
    bool down = true;
    int frames = 0;
    /// Off: the frames only update, which is the page's own work without the software rasteriser's.
    bool drawn = true;
};

struct Costs {
    double open = INFINITY;
    double scroll = INFINITY;
};

Costs Measure(BagScreen& screen, bool drawn) {
    screen.drawn = drawn;
    Costs costs;
    // The best of a few rounds, since the machine's other work comes and goes.
    for (int round = 0; round < 3; ++round) {
        costs.open = std::min(costs.open, bench::Milliseconds([&] {
                                  screen.Open();
                                  screen.Close();
                              }));
        screen.Open();
        screen.grid->Get<engine::ScrollView>().SetVerticalNormalizedPosition(0.5F);
        screen.Frame();
        costs.scroll = std::min(costs.scroll, bench::Milliseconds([&] { screen.Scroll(); }));
        screen.Close();
    }
    return costs;
}

const bench::Topic kBag("bag", [](bench::Report& report) {
    PlanTable::ConfigManager::GetInstance();
    Costs small, large, smallWork, largeWork;
    {
        BagScreen screen(kSmallBag);
        small = Measure(screen, true);
        smallWork = Measure(screen, false);
    }
    {
        BagScreen screen(kLargeBag);
        large = Measure(screen, true);
        largeWork = Measure(screen, false);
    }
    // Whole frames, drawn in software as the headless game draws them.
    report.Add("open_100_ms", small.open, 1000.0 / 60);
    report.Add("open_5000_ms", large.open, 1000.0 / 60);
    report.Add("scroll_frame_100_ms", small.scroll, 1000.0 / 60);
    report.Add("scroll_frame_5000_ms", large.scroll, 1000.0 / 60);
    report.Add("open_5000_share_of_100", large.open / small.open, 2);
    report.Add("scroll_5000_share_of_100", large.scroll / small.scroll, 2);
    // The same frames without drawing: the ordering, filling and layout that grow with the bag. Ordering 5,000
    // entries on each showing is most of it, and still a small part of a frame.
    report.Add("open_update_100_ms", smallWork.open, 2);
    report.Add("open_update_5000_ms", largeWork.open, 2);
    report.Add("scroll_update_100_ms", smallWork.scroll, 0.5);
    report.Add("scroll_update_5000_ms", largeWork.scroll, 0.5);
});

}  // namespace
