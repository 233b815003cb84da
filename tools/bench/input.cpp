#include <fmt/core.h>

#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/input/raycast.h"
#include "engine/platform/session.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "tools/bench/bench.h"

namespace {

/// A bag: a masked grid of slots, each an image with an icon, a frame and a count on it.
constexpr int kSlots = 300;
constexpr int kPartsASlot = 3;

struct Bag {
    Bag() : session({.profile = profile.Path(), .headless = true}) {
        engine::Node& root = world.GetScenes().Root();
        root.AddComponent<engine::Image>();
        view = &root.AddChild("view");
        view->SetSize({1000, 600});
        view->AddComponent<engine::Image>();
        view->AddComponent<engine::RectMask>();
        content = &view->AddChild("content");
        content->SetSize({1000, 3000});
        grid = &content->AddComponent<engine::GridLayout>();
        grid->SetCellSize({96, 96});
        grid->SetSpacing({8, 8});
        for (int i = 0; i < kSlots; ++i) {
            engine::Node& slot = content->AddChild(fmt::format("slot{}", i));
            slot.AddComponent<engine::Image>();
            slot.AddComponent<engine::Button>();
            for (int part = 0; part < kPartsASlot; ++part) {
                engine::Node& child = slot.AddChild(fmt::format("part{}", part), engine::Placement::Fill());
                child.AddComponent<engine::Image>().SetRaycastTarget(part == 0);
            }
        }
        grid->LayoutNow();
    }

    engine::VirtualClock clock;
    engine::TemporaryFolder profile;
    engine::Session session;
    engine::World world;
    engine::Node* view = nullptr;
    engine::Node* content = nullptr;
    engine::GridLayout* grid = nullptr;
};

const bench::Topic kInput("input", [](bench::Report& report) {
    Bag bag;
    int step = 0;
    // The mouse moving over the bag: every move looks up what lies under it and who hovers.
    const auto next_point = [&] {
        ++step;
        return engine::Vec2{static_cast<float>(200 + step * 37 % 900), static_cast<float>(80 + step * 53 % 560)};
    };
    report.Add("raycast_ms", bench::Milliseconds([&] { bench::Keep(engine::input::Raycast(next_point())); }), 0.2);
    report.Add("mouse_move_ms", bench::Milliseconds([&] { engine::input::PointerMove(0, next_point()); }), 0.3);
    report.Add("tap_ms", bench::Milliseconds([&] {
                   const engine::Vec2 point = next_point();
                   engine::input::PointerDown(1, point);
                   engine::input::PointerUp(1, point);
               }),
               0.5);
    report.Add("grid_layout_ms", bench::Milliseconds([&] { bag.grid->LayoutNow(); }), 1);
});

}  // namespace
