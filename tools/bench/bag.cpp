#include <SDL.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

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
constexpr int kRounds = 5;
/// The old limits over their references' times on a quiet machine: a frame, 16.7 ms, over the same quads sent straight
/// to SDL, 11 ms; 2 ms over ordering the large bag's entries the plain way, 0.45 ms; and 0.5 ms over the plain rules,
/// 1.9 ms.
constexpr double kMostOpenShare = 1.5;
constexpr double kMostScrollShare = 1.5;
constexpr double kMostOpenUpdateShare = 4.5;
constexpr double kMostScrollUpdateShare = 0.25;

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
        // As many as the large bag holds, whichever bag this is, so that both are judged against the same work.
        std::vector<PlainEntry> keys;
        for (const auto& [uid, item] : DataBase::GetRoleData().Package) {
            keys.push_back({item->Star, static_cast<int32_t>(item->ItemType), item->ItemId, uid});
        }
        // Each on the heap by itself and held in no order of its own, as the bag holds its items.
        for (int i = 0; i < kLargeBag; ++i) {
            auto entry = std::make_unique<PlainEntry>(keys[i % keys.size()]);
            entry->uid = i;
            plain.push_back(std::move(entry));
        }
        for (size_t i = plain.size() - 1; i > 0; --i) std::swap(plain[i], plain[(i * 7919) % (i + 1)]);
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

    /// The large bag's order the plain way: its entries, best first, in a list of their own.
    void PlainOrder() const {
        std::vector<const PlainEntry*> rows;
        rows.reserve(plain.size());
        for (const auto& entry : plain) rows.push_back(entry.get());
        std::ranges::sort(rows, [](const PlainEntry* a, const PlainEntry* b) {
            return std::tie(b->star, a->type, a->id, a->uid) < std::tie(a->star, b->type, b->id, b->uid);
        });
        bench::Keep(rows);
    }

    struct PlainEntry {
        int32_t star = 0;
        int32_t type = 0;
        int32_t id = 0;
        int64_t uid = 0;
    };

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
    std::vector<std::unique_ptr<PlainEntry>> plain;
};

struct Costs {
    bench::Share open;
    bench::Share scroll;
};

/// Drawn, each against the same frame's quads sent straight to SDL; else each against plain work of its kind, in turns.
Costs Measure(BagScreen& screen, bool drawn) {
    screen.drawn = drawn;
    Costs costs;
    const auto rules = [] { return bench::Round([] { bench::Keep(bench::PlainRules()); }); };
    costs.open = bench::Alternate(
        [&] {
            return bench::Round([&] {
                screen.Open();
                screen.Close();
            });
        },
        drawn ? std::function<double()>([&] {
            screen.Open();
            const double ms = bench::Round([&] {
                SDL_RenderClear(screen.sdl);
                screen.renderer.Resubmit();
            });
            screen.Close();
            return ms;
        })
              : [&] { return bench::Round([&] { screen.PlainOrder(); }); },
        kRounds);
    screen.Open();
    screen.grid->Get<engine::ScrollView>().SetVerticalNormalizedPosition(0.5F);
    screen.Frame();
    costs.scroll = bench::Alternate([&] { return bench::Round([&] { screen.Scroll(); }); },
                                    drawn ? std::function<double()>([&] {
                                        const std::vector<engine::Renderer::Clip> damage =
                                            screen.renderer.LastFrame().damage;
                                        return bench::Round([&] {
                                            for (const engine::Renderer::Clip& clip : damage) {
                                                screen.renderer.Resubmit(&clip);
                                            }
                                        });
                                    })
                                          : rules,
                                    kRounds);
    screen.Close();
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
    report.AddShare("open_100", "plain_sdl", small.open, kMostOpenShare);
    report.AddShare("open_5000", "plain_sdl", large.open, kMostOpenShare);
    report.AddShare("scroll_frame_100", "plain_sdl", small.scroll, kMostScrollShare);
    report.AddShare("scroll_frame_5000", "plain_sdl", large.scroll, kMostScrollShare);
    report.Add("open_5000_share_of_100", large.open.work_ms / small.open.work_ms, 2);
    report.Add("scroll_5000_share_of_100", large.scroll.work_ms / small.scroll.work_ms, 2);
    // The same frames without drawing: the ordering, filling and layout that grow with the bag. Ordering 5,000
    // entries on each showing is most of it, and still a small part of a frame.
    report.AddShare("open_update_100", "plain_order", smallWork.open, kMostOpenUpdateShare);
    report.AddShare("open_update_5000", "plain_order", largeWork.open, kMostOpenUpdateShare);
    report.AddShare("scroll_update_100", "plain_rules", smallWork.scroll, kMostScrollUpdateShare);
    report.AddShare("scroll_update_5000", "plain_rules", largeWork.scroll, kMostScrollUpdateShare);
});

}  // namespace
