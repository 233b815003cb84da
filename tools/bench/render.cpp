#include <SDL.h>
#include <fmt/core.h>

#include <cmath>

#include "engine/assets/bundle.h"
#include "engine/base/clock.h"
#include "engine/platform/session.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tools/bench/bench.h"

namespace {

constexpr int kSprites = 1200;
constexpr int kTexts = 200;
constexpr float kSpriteSize = 32;

/// A busy battle screen: sprites drifting about and floating numbers that change every frame.
struct Scene {
    Scene()
        : session({.profile = profile.Path(), .headless = true}),
          surface(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32)),
          sdl(SDL_CreateSoftwareRenderer(surface)),
          renderer(*sdl) {
        bundles = bench::OpenBuiltBundles();
        engine::Node& root = world.GetScenes().Root();
        const char* sprites[] = {"prefab_p/theme/glyph/coin", "prefab_p/theme/glyph/gem", "prefab_p/theme/glyph/star"};
        for (int i = 0; i < kSprites; ++i) {
            engine::Node& node = root.AddChild(fmt::format("sprite{}", i));
            node.SetSize({kSpriteSize, kSpriteSize});
            node.AddComponent<engine::Image>().SetSprite(sprites[i % 3]);
            moving.push_back(&node);
        }
        for (int i = 0; i < kTexts; ++i) {
            engine::Node& node = root.AddChild(fmt::format("text{}", i));
            node.SetSize({160, 30});
            const int column = i % 8;
            const int row = i / 8;
            node.SetAnchoredPosition({static_cast<float>(column * 160 - 560), static_cast<float>(row * 28 - 340)});
            auto& text = node.AddComponent<engine::Text>();
            text.SetFontSize(20);
            texts.push_back(&text);
        }
        Frame();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene() { world.GetScenes().Root().DestroyNow(); }

    /// Everything moves and every number changes.
    void Frame() {
        ++frame;
        for (int i = 0; i < kSprites; ++i) {
            const float phase = static_cast<float>(frame + i * 7);
            moving[i]->SetAnchoredPosition(
                {std::fmod(phase * 3, 1280.0F) - 640, std::fmod(phase * 5 + static_cast<float>(i), 720.0F) - 360});
        }
        for (int i = 0; i < kTexts; ++i) texts[i]->SetText(fmt::format("伤害 -{}", (frame * 37 + i * 101) % 100000));
        renderer.Draw(world.Root());
    }

    engine::VirtualClock clock;
    engine::TemporaryFolder profile;
    engine::Session session;
    std::vector<engine::BundlePtr> bundles;
    engine::World world;
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    bench::SoftwareRelease release{surface, sdl};
    engine::Renderer renderer;
    std::vector<engine::Node*> moving;
    std::vector<engine::Text*> texts;
    int frame = 0;
};

const bench::Topic kRender("render", [](bench::Report& report) {
    Scene scene;
    // Taken in turns, the best of each, since the machine's other work comes and goes.
    double busy = INFINITY;
    double still = INFINITY;
    double plain = INFINITY;
    for (int round = 0; round < 5; ++round) {
        busy = std::min(busy, bench::Milliseconds([&] { scene.Frame(); }));
        scene.renderer.Draw(scene.world.Root());
        still = std::min(still, bench::Milliseconds([&] { scene.renderer.Draw(scene.world.Root()); }));
        // The same batches straight to SDL, as the last frame left them, on a cleared screen as a frame has.
        plain = std::min(plain, bench::Milliseconds([&] {
                             SDL_RenderClear(scene.sdl);
                             scene.renderer.Resubmit();
                         }));
    }
    // SDL's own cost moves with the machine's other work: only the share is judged.
    report.Print("busy_frame_ms", busy);
    report.Print("plain_sdl_frame_ms", plain);
    report.Add("busy_share_of_plain_sdl", busy / plain, 1.5);

    // Nothing changes: no layout, no text, no allocation.
    scene.renderer.Draw(scene.world.Root());
    const int64_t allocations = bench::Allocations([&] { scene.renderer.Draw(scene.world.Root()); });
    report.Add("still_frame_allocations", static_cast<double>(allocations), 0);
    report.Add("still_frame_redrawn_visuals", scene.renderer.LastFrame().redrawn, 0);
    report.Add("still_share_of_plain_sdl", still / plain, 1.5);
});

}  // namespace
