#include <gmock/gmock.h>

#include <functional>

#include "engine/ui/group_alpha.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "tests/support/render_test.h"

namespace engine {
namespace {

using support::Pixel;

struct Sightings final : Component {
    void OnBecameVisible() override { seen.emplace_back("visible"); }
    void OnBecameInvisible() override { seen.emplace_back("invisible"); }
    std::vector<std::string> seen;
};

/// A page as the bag is one: a backdrop, a panel that fades and clips a grid of item slots, each a picture with a mark
/// over it, and a counter beside the panel.
class RenderReuseTest : public support::RenderTest {
protected:
    static constexpr int kSlots = 24;

    RenderReuseTest() {
        spot_ = MakeSprite(16, 16, {16, 16}, {}, [](int x, int y) { return Pixel{255, x * 15, y * 15, 255}; });
        other_ = MakeSprite(16, 16, {16, 16}, {}, [](int x, int y) { return Pixel{x * 15, 255, y * 15, 200}; });
        Box("backdrop", {{0, 0}, {1280, 720}}, {0.3F, 0.2F, 0.1F, 1});
        panel_ = &Place("panel", {{100, 100}, {700, 500}});
        alpha_ = &panel_->AddComponent<GroupAlpha>();
        mask_ = &panel_->AddComponent<RectMask>();
        for (int i = 0; i < kSlots; ++i) {
            const int column = i % 8;
            const int row = i / 8;
            const float x = 10.0F + static_cast<float>(column * 70);
            const float y = 10.0F + static_cast<float>(row * 70);
            Image& slot = Box("slot" + std::to_string(i), {{x, y}, {x + 60, y + 60}}, {1, 1, 1, 1}, panel_);
            slot.SetSprite(spot_);
            Box("mark", {{4, 4}, {20, 20}}, {0.9F, 0.1F, 0.1F, 0.7F}, &slot.GetNode());
            slots_.push_back(&slot);
        }
        counter_ = &Box("counter", {{900, 600}, {1000, 640}}, {0.2F, 0.8F, 0.3F, 1});
        sightings_ = &slots_[20]->GetNode().AddComponent<Sightings>();
        Frame();
    }

    Image& Box(const std::string& name, Rect rect, Color color, Node* parent = nullptr) {
        Image& image = Place(name, rect, parent).AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    std::vector<uint8_t> Pixels() const {
        const auto* bytes = static_cast<const uint8_t*>(surface_->pixels);
        return {bytes, bytes + static_cast<size_t>(surface_->pitch) * surface_->h};
    }

    SpritePtr spot_;
    SpritePtr other_;
    Node* panel_ = nullptr;
    GroupAlpha* alpha_ = nullptr;
    RectMask* mask_ = nullptr;
    std::vector<Image*> slots_;
    Image* counter_ = nullptr;
    Sightings* sightings_ = nullptr;
};

TEST_F(RenderReuseTest, EveryKindOfChangeIsDrawnAsAWholeWalkWouldDrawIt) {
    /// What a change makes the frame walk: a few nodes, the panel with all in it, or everything.
    enum class Walks { Few, Panel, All };
    struct Change {
        const char* what;
        std::function<void()> make;
        Walks walks = Walks::Few;
    };
    const std::vector<Change> changes = {
        {"a slot's colour",
         [&] {
             slots_[3]->SetColor({0.5F, 0.5F, 1, 1});
         }},
        {"a slot's picture", [&] { slots_[5]->SetSprite(other_); }},
        {"a slot moves",
         [&] {
             slots_[6]->GetNode().SetAnchoredPosition({30, 300});
         }},
        {"a slot turns", [&] { slots_[7]->GetNode().SetRotation(20); }},
        {"a slot grows",
         [&] {
             slots_[8]->GetNode().SetSize({70, 40});
         }},
        {"the panel moves",
         [&] {
             panel_->SetAnchoredPosition({140, 90});
         },
         Walks::Panel},
        {"the panel shrinks", [&] { panel_->SetScale(0.8F); }, Walks::Panel},
        {"the panel fades", [&] { alpha_->SetAlpha(0.5F); }, Walks::Panel},
        {"the mask lets go", [&] { mask_->SetEnabled(false); }, Walks::Panel},
        {"the mask cuts again", [&] { mask_->SetEnabled(true); }, Walks::Panel},
        {"the panel narrows",
         [&] {
             panel_->SetSize({300, 400});
         },
         Walks::Panel},
        {"a slot is hidden", [&] { slots_[9]->GetNode().SetActive(false); }},
        {"the panel is hidden", [&] { panel_->SetActive(false); }},
        {"the panel is shown", [&] { panel_->SetActive(true); }, Walks::Panel},
        {"a picture is turned off", [&] { slots_[10]->SetEnabled(false); }},
        {"a mark is added",
         [&] {
             Box("new", {{30, 30}, {50, 50}}, {0.1F, 0.1F, 0.9F, 1}, &slots_[11]->GetNode());
         }},
        {"the panel gets a picture", [&] { panel_->AddComponent<Image>().SetSprite(other_); }},
        {"a mark is taken off", [&] { slots_[4]->GetNode().At("mark").GetComponent<Image>()->Remove(); }},
        {"a slot is destroyed", [&] { slots_[12]->GetNode().DestroyNow(); }},
        {"slots change places", [&] { slots_[0]->GetNode().SetAsLastSibling(); }},
        {"a slot moves to the counter", [&] { slots_[13]->GetNode().SetParent(counter_->GetNode()); }},
        {"two changes far apart",
         [&] {
             counter_->SetColor({1, 1, 0, 1});
             slots_[14]->SetColor({0, 1, 1, 1});
         }},
        {"the output's size", [&] { renderer_->SetOutputSize(640, 360); }, Walks::All},
        {"the output's size again", [&] { renderer_->SetOutputSize(1280, 720); }, Walks::All},
        {"the background",
         [&] {
             renderer_->SetBackground({0, 0, 0.5F, 1});
         },
         Walks::All},
        {"an output that lost its picture", [&] { renderer_->Invalidate(); }, Walks::All},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        Frame();
        const Renderer::Stats shown = renderer_->LastFrame();
        ASSERT_TRUE(shown.drawn);
        if (change.walks == Walks::Few) {
            EXPECT_LT(shown.walked, kSlots) << "most slots were sent again";
        } else if (change.walks == Walks::Panel) {
            EXPECT_GE(shown.walked, 2 * kSlots) << "all in the panel was walked";
        }
        EXPECT_EQ(shown.reused > 0, change.walks != Walks::All);
        const std::vector<uint8_t> pixels = Pixels();
        renderer_->Invalidate();
        Frame();
        EXPECT_EQ(renderer_->LastFrame().reused, 0) << "a lost picture walks all";
        EXPECT_EQ(renderer_->LastFrame().batches, shown.batches);
        EXPECT_EQ(renderer_->LastFrame().vertices, shown.vertices);
        EXPECT_EQ(renderer_->LastFrame().visuals, shown.visuals);
        EXPECT_TRUE(pixels == Pixels()) << "pixel for pixel";
    }
    // The slot below the panel left the screen with it and came back with it; sending its part again is no leaving.
    EXPECT_THAT(sightings_->seen, testing::ElementsAre("visible", "invisible", "visible"));
}

TEST_F(RenderReuseTest, AStillTreeIsNotWalkedAndAChangeWalksOnlyTheWayToIt) {
    Frame();
    EXPECT_FALSE(renderer_->LastFrame().drawn);
    EXPECT_EQ(renderer_->LastFrame().walked, 0);
    EXPECT_EQ(renderer_->LastFrame().reused, 0);
    EXPECT_EQ(renderer_->LastFrame().visuals, 2 + 2 * kSlots) << "what the frame on the output shows";

    // The slot and the nodes above it are walked; beside that way, each node's part of the frame is sent again.
    const Node& slot = slots_[17]->GetNode();
    int walked = 1;
    int reused = slot.ChildCount();
    for (const Node* node = slot.Parent(); node; node = node->Parent()) {
        ++walked;
        reused += node->ChildCount() - 1;
    }
    slots_[17]->SetSprite(other_);
    Frame();
    EXPECT_TRUE(renderer_->LastFrame().drawn);
    EXPECT_EQ(renderer_->LastFrame().walked, walked);
    EXPECT_EQ(renderer_->LastFrame().reused, reused);
    EXPECT_EQ(renderer_->LastFrame().redrawn, 1);
    ASSERT_EQ(renderer_->LastFrame().damage.size(), 1U);
    EXPECT_LE(renderer_->LastFrame().damage[0].w, 62) << "the slot alone is drawn anew";

    // The slot's mark moves with it: a change of the slot's own walks all below it.
    slots_[17]->GetNode().SetAnchoredPosition({300, 200});
    Frame();
    EXPECT_EQ(renderer_->LastFrame().walked, walked + 1);
    EXPECT_EQ(renderer_->LastFrame().reused, reused - 1);
    const std::vector<uint8_t> pixels = Pixels();
    renderer_->Invalidate();
    Frame();
    EXPECT_TRUE(pixels == Pixels()) << "pixel for pixel";
}

TEST_F(RenderReuseTest, ALoopingChangeIsCopiedFromSnapshotsOnceDrawnTwiceAsAWholeFrameWouldShowIt) {
    // Two slots side by side glow in step, half see-through, between two pictures; the counter changes every frame
    // to a colour it never had, so its drawing never comes again.
    const auto glow = [&](int frame) {
        for (Image* slot : {slots_[3], slots_[4]}) {
            slot->SetSprite(frame % 2 == 0 ? other_ : spot_);
            slot->SetColor({1, 1, 1, 0.8F});
        }
        counter_->SetColor({0.2F, 0.8F, static_cast<float>(frame) / 255.0F, 1});
    };
    const auto check = [&](int frame, int copied) {
        SCOPED_TRACE(frame);
        glow(frame);
        Frame();
        const Renderer::Stats& shown = renderer_->LastFrame();
        ASSERT_TRUE(shown.drawn);
        ASSERT_EQ(shown.damage.size(), 2U) << "the slots and the counter, apart";
        EXPECT_EQ(shown.copied, copied);
        EXPECT_EQ(renderer_->CheckPartialFrame(), std::nullopt) << "pixel for pixel";
    };
    // Each of the two drawings of the slots is seen, then kept, then copied.
    for (int frame = 1; frame <= 4; ++frame) check(frame, 0);
    EXPECT_GT(renderer_->SnapshotBytes(), 0U);
    for (int frame = 5; frame <= 8; ++frame) check(frame, 1);

    // The textures the snapshots' drawings name may be gone with the sprites' pages, and the snapshots with them.
    renderer_->Sprites().Clear();
    glow(9);
    Frame();
    EXPECT_EQ(renderer_->SnapshotBytes(), 0U);
    for (int frame = 10; frame <= 13; ++frame) check(frame, 0);
    check(14, 1);

    // Snapshots that are not copied for long go.
    for (uint64_t frame = 0; frame <= Renderer::kSnapshotFrames; ++frame) {
        counter_->SetColor({0.2F, 0.3F, static_cast<float>(frame) / 255.0F, 1});
        Frame();
    }
    EXPECT_EQ(renderer_->SnapshotBytes(), 0U);
}

}  // namespace
}  // namespace engine
