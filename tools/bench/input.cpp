#include <fmt/core.h>

#include <memory>
#include <vector>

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
/// The old limits, 0.2, 0.3, 0.5 and 1 ms, over the plain look-up's time on a quiet machine, 1.6 µs, and the plain
/// layout's, 1.5 µs.
constexpr double kMostRaycastShare = 120;
constexpr double kMostMoveShare = 180;
constexpr double kMostTapShare = 300;
constexpr double kMostLayoutShare = 650;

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
        plain = Mirror(root);
    }

    /// A node of the same tree the plain way: its rectangle on the screen and its children, nothing else.
    struct PlainNode {
        engine::Rect rect;
        bool target = false;
        bool clips = false;
        std::vector<std::unique_ptr<PlainNode>> children;
    };

    static std::unique_ptr<PlainNode> Mirror(const engine::Node& node) {
        auto plain = std::make_unique<PlainNode>();
        plain->rect = node.WorldBounds();
        const auto* image = node.GetComponent<engine::Image>();
        plain->target = image && image->RaycastTarget();
        plain->clips = node.GetComponent<engine::RectMask>() != nullptr;
        for (const auto& child : node.Children()) plain->children.push_back(Mirror(*child));
        return plain;
    }

    /// The same look-up the plain way: the topmost target under the point, front to back, inside any mask.
    static const PlainNode* PlainHit(const PlainNode& node, engine::Vec2 point) {
        if (node.clips && !node.rect.Contains(point)) return nullptr;
        for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
            if (const PlainNode* hit = PlainHit(**child, point)) return hit;
        }
        return node.target && node.rect.Contains(point) ? &node : nullptr;
    }
    /// The same cells placed the plain way: the slots in rows of the grid's cells, every part filling its slot.
    void PlainLayout() {
        const engine::Vec2 cell = grid->CellSize();
        const engine::Vec2 spacing = grid->Spacing();
        const int columns = std::max(1, static_cast<int>((content->Size().x + spacing.x) / (cell.x + spacing.x)));
        PlainNode& plain_content = *plain->children.front()->children.front();
        const engine::Vec2 origin = plain_content.rect.min;
        int index = 0;
        for (const auto& slot : plain_content.children) {
            const int row = index / columns;
            const engine::Vec2 min = origin + engine::Vec2{static_cast<float>(index % columns) * (cell.x + spacing.x),
                                                           static_cast<float>(row) * (cell.y + spacing.y)};
            slot->rect = {min, min + cell};
            for (const auto& part : slot->children) part->rect = slot->rect;
            ++index;
        }
    }

    engine::VirtualClock clock;
    engine::TemporaryFolder profile;
    engine::Session session;
    engine::World world;
    engine::Node* view = nullptr;
    engine::Node* content = nullptr;
    engine::GridLayout* grid = nullptr;
    std::unique_ptr<PlainNode> plain;
};

const bench::Topic kInput("input", [](bench::Report& report) {
    Bag bag;
    int step = 0;
    // The mouse moving over the bag: every move looks up what lies under it and who hovers.
    const auto next_point = [&] {
        ++step;
        return engine::Vec2{static_cast<float>(200 + step * 37 % 900), static_cast<float>(80 + step * 53 % 560)};
    };
    // Each against the same work done the plain way, over a tree of rectangles.
    const auto hit = [&] { bench::Keep(Bag::PlainHit(*bag.plain, next_point())); };
    report.AddShare("raycast", "plain_hit",
                    bench::Paired([&] { bench::Keep(engine::input::Raycast(next_point())); }, hit), kMostRaycastShare);
    report.AddShare("mouse_move", "plain_hit", bench::Paired([&] { engine::input::PointerMove(0, next_point()); }, hit),
                    kMostMoveShare);
    report.AddShare("tap", "plain_hit",
                    bench::Paired(
                        [&] {
                            const engine::Vec2 point = next_point();
                            engine::input::PointerDown(1, point);
                            engine::input::PointerUp(1, point);
                        },
                        hit),
                    kMostTapShare);
    report.AddShare("grid_layout", "plain_layout",
                    bench::Paired([&] { bag.grid->LayoutNow(); }, [&] { bag.PlainLayout(); }), kMostLayoutShare);
});

}  // namespace
