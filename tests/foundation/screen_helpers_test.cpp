/*
 * Exercises the UtilsExtend helpers for child lists, tree walks, event binding, pointer positions,
 * clicks, ray casts, tile cells and effect timing. The Screen fixture works in the shared scene's
 * root, with a list holding one row as its template. Pointer tests feed raw input through
 * engine::input and then ask the helper what it makes of that state, so the order of moves,
 * presses and releases matters.
 */
#include <gmock/gmock.h>

#include "engine/input/focus.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/tilemap.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "foundation/platform_switches.h"
#include "foundation/screen/child_lists.h"
#include "foundation/screen/effect_timing.h"
#include "foundation/screen/event_trigger.h"
#include "foundation/screen/positions.h"
#include "tests/support/engine_test.h"

namespace UtilsExtend {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Screen : public support::EngineTest {
protected:
    /// Fills `list_` with the texts, one view each, and returns the names of the views that were filled.
    std::vector<std::string> Fill(int count) {
        std::vector<std::string> filled;
        int index = 0;
        for (int i = 0; i < count; ++i) {
            // Each call fills one view and returns the index for the next one, so the result has
            // to be passed on. Views left over from a longer fill are hidden by these calls.
            index = ReloadViewListWithOldChild(list_, index, [&](engine::Node& view) {
                view.SetName("row" + std::to_string(filled.size()));
                filled.push_back(view.Name());
            });
        }
        return filled;
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& child : list_.Children()) shown.push_back(child->ActiveSelf());
        return shown;
    }

    engine::Node& scene_ = engine::TheScenes().Root();
    engine::Node& list_ = scene_.AddChild("list");
    engine::Node& template_ = list_.AddChild("row");
};

TEST_F(Screen, AListReusesItsViewsAsItShrinksAndGrows) {
    template_.SetAnchoredPosition({5, 7});
    EXPECT_THAT(Fill(3), ElementsAre("row0", "row1", "row2"));
    EXPECT_EQ(list_.ChildCount(), 3);
    // The added views are copies of the first child, and take over its position too.
    EXPECT_EQ(list_.Child(2).AnchoredPosition(), (engine::Vec2{5, 7}));
    const engine::Node* third = &list_.Child(2);

    Fill(1);
    EXPECT_THAT(Shown(), ElementsAre(true, false, false));
    // No element, no call: the views of the last fill stay.
    Fill(0);
    EXPECT_THAT(Shown(), ElementsAre(true, false, false));
    Fill(3);
    EXPECT_THAT(Shown(), ElementsAre(true, true, true));
    // The same address shows that the hidden view was shown again and not replaced by a new copy.
    EXPECT_EQ(&list_.Child(2), third);
}

TEST_F(Screen, ACopyOfAHiddenTemplateStaysHidden) {
    engine::Node& elsewhere = scene_.AddChild("template");
    elsewhere.SetActive(false);
    int index = 0;
    // The first call finds the list's own row and shows it. The second finds no view left and
    // copies the template, whose inactive state the copy keeps.
    index = ReloadViewListWithOldChild(list_, index, elsewhere, {});
    index = ReloadViewListWithOldChild(list_, index, elsewhere, {});
    EXPECT_THAT(Shown(), ElementsAre(true, false));
    engine::Node empty("empty");
    // With neither a child to reuse nor a template to copy there is nothing to fill, and the call
    // throws.
    EXPECT_THROW(ReloadViewListWithOldChild(empty, 0, {}), std::out_of_range);
}

TEST_F(Screen, DestroyedChildrenCountUntilTheFrameEnds) {
    list_.AddChild("b");
    list_.AddChild("c");
    // The result is the number of children closed: the fixture's row and the two added here.
    EXPECT_EQ(CloseAllChild(list_, true), 3);
    Step();
    EXPECT_EQ(list_.ChildCount(), 0);
}

TEST_F(Screen, WalksVisitChildrenFirstAndStopOnlyTheirOwnLevel) {
    engine::Node& other = scene_.AddChild("other");
    template_.AddChild("deep");
    list_.AddChild("second");
    scene_.AddChild("bare");
    engine::Node& last = scene_.AddChild("last");
    last.AddChild("end");
    scene_.AddChild("after").AddChild("never");

    std::vector<std::string> seen;
    const auto note = [&](engine::Node& node) {
        seen.push_back(node.Name());
        return node.Name() != "deep";
    };
    // The false returned for "deep" ends only the level below "row"; "row" itself and "second" are
    // still visited, and the result is that of the top level.
    EXPECT_TRUE(FindAllChild(list_, note));
    EXPECT_THAT(seen, ElementsAre("deep", "row", "second"));

    seen.clear();
    // AllChild stays on the direct children, so "deep" does not appear, and the false after "row"
    // ends the walk.
    AllChild(list_, [&](engine::Node& node) {
        seen.push_back(node.Name());
        return false;
    });
    EXPECT_THAT(seen, ElementsAre("row"));

    // A top node without children stops the rest, and so does one whose walk ends on false.
    const auto walkScene = [&] {
        seen.clear();
        GetAllChildInScene([&](engine::Node& node) {
            seen.push_back(node.Name());
            return node.Name() != "end";
        });
        return seen;
    };
    // The top nodes themselves are not reported, only what lies below them. The walk ends at
    // "other", which has no children yet.
    EXPECT_THAT(walkScene(), ElementsAre("deep", "row", "second"));
    other.AddChild("o");
    scene_.At("bare").AddChild("b");
    // With children under "other" and "bare" the walk gets as far as "end", whose false keeps it
    // from reaching "after".
    EXPECT_THAT(walkScene(), ElementsAre("deep", "row", "second", "o", "b", "end"));
    EXPECT_EQ(GetRootObjInScene("other"), &other);
    EXPECT_EQ(GetRootObjInScene("none"), nullptr);
}

TEST_F(Screen, BindingATypeAgainReplacesItsHandler) {
    std::vector<std::string> heard;
    OnEvent(template_, EventTriggerType::PointerDown, [&](const auto&) { heard.push_back("first"); });
    OnEvent(template_, EventTriggerType::PointerUp, [&](const auto&) { heard.push_back("up"); });
    OnEvent(template_, EventTriggerType::PointerDown, [&](const auto&) { heard.push_back("second"); });
    OnEvent(template_, EventTriggerType::Drag, [&](const auto&) { heard.push_back("drag"); });

    auto& pointer = template_.Get<EventTrigger>();
    // Pointer and drag events live in separate components, so the drag entry is not counted here.
    // Binding PointerDown again replaced the handler in its old place, ahead of PointerUp.
    ASSERT_EQ(pointer.Entries().size(), 2U);
    EXPECT_EQ(pointer.Entries()[0].type, EventTriggerType::PointerDown);
    pointer.OnPointerDown({});
    template_.Get<DragEventTrigger>().OnDrag({});
    EXPECT_THAT(heard, ElementsAre("second", "drag"));

    EventCancel(template_, EventTriggerType::PointerDown);
    EXPECT_EQ(pointer.Entries().size(), 1U);
    // Without a type, the call clears the entries of both components, but the components stay on
    // the node, so `pointer` remains usable.
    EventCancel(template_);
    EXPECT_THAT(pointer.Entries(), IsEmpty());
    EXPECT_THAT(template_.Get<DragEventTrigger>().Entries(), IsEmpty());
}

TEST_F(Screen, PositionsOnTheScreen) {
    list_.SetPlacement({.anchor_min = {0, 0}, .anchor_max = {0, 0}, .size_delta = {100, 100}});
    list_.SetWorldPosition({0, 300});
    // The left edge of the screen itself does not count as inside; one unit further in does. It is
    // the node's position that decides, as half of its 100 units still lie outside at x = 1.
    EXPECT_FALSE(CheckIsInCarmera(list_));
    list_.SetWorldPosition({1, 300});
    EXPECT_TRUE(CheckIsInCarmera(list_));

    engine::Node& near =
        scene_.AddChild("near", {.anchor_min = {0, 0}, .anchor_max = {0, 0}, .size_delta = {100, 100}});
    near.SetWorldPosition({101, 400});
    // The nodes are 100 apart on both axes, so their boxes of 100 by 100 just touch, which still
    // counts. At 102 in y they no longer do.
    EXPECT_TRUE(CheckInRange(list_, near));
    near.SetWorldPosition({101, 402});
    EXPECT_FALSE(CheckInRange(list_, near));
    EXPECT_EQ(ObjPositonToUILocalPosition(near, list_), (engine::Vec2{100, 102}));

    engine::input::PointerMove(0, {50, 60});
    // The result is relative to the node, which stands at (1, 300): 50 - 1 = 49 and 60 - 300 =
    // -240.
    EXPECT_EQ(CurClickPosition(list_), (engine::Vec2{49, -240}));
    // While pointer 2 is down its position is the one used. Once it is released, pointer 0 counts
    // again, still at (50, 60). The scene's origin is the middle of a screen of 1280 by 720, hence
    // the 640 and 360 below.
    engine::input::PointerDown(2, {10, 10});
    EXPECT_EQ(CurClickPosition(world_.Root()), (engine::Vec2{10, 10}));
    engine::input::PointerUp(2, {10, 10});
    EXPECT_EQ(CurClickPosition(scene_), (engine::Vec2{50 - 640, 60 - 360}));
    // The main camera shows the world one to one.
    EXPECT_EQ(CurClickPosition(scene_, true), CurClickPosition(scene_));
}

TEST_F(Screen, TheClickedObjectIsTheControlThatThePointerLastSelected) {
    engine::Node& ok = scene_.AddChild("ok", {.anchor_min = {0, 0}, .anchor_max = {0, 0}, .size_delta = {100, 50}});
    ok.SetWorldPosition({200, 200});
    ok.AddComponent<engine::Image>();
    ok.AddComponent<engine::Button>();
    engine::Node& label = ok.AddChild("label", engine::Placement::Fill());
    label.AddComponent<engine::Image>();
    engine::Node& backdrop = scene_.AddChild("backdrop", engine::Placement::Fill());
    // As the first sibling the backdrop lies behind the button, so it is hit only where nothing
    // else covers it.
    backdrop.SetAsFirstSibling();
    backdrop.AddComponent<engine::Image>();

    EXPECT_EQ(GetClickObj(), nullptr);
    engine::input::PointerDown(0, {200, 200});
    engine::input::PointerUp(0, {200, 200});
    EXPECT_EQ(GetClickObj(), &ok) << "through the label, to the button that takes the press";
    engine::input::PointerDown(0, {20, 20});
    engine::input::PointerUp(0, {20, 20});
    EXPECT_EQ(GetClickObj(), nullptr) << "the backdrop takes no press";

    engine::Node& name = scene_.AddChild("name", {.size_delta = {200, 40}});
    name.AddComponent<engine::Image>();
    auto& field = name.AddComponent<engine::InputField>();
    // Focus set from code counts like a click, and a node that is no longer active is not
    // returned.
    engine::input::SetFocus(&field);
    EXPECT_EQ(GetClickObj(), &name);
    name.SetActive(false);
    EXPECT_EQ(GetClickObj(), nullptr);
}

TEST_F(Screen, ARayFromThePointerPutsANodeOnAColliderOfTheTag) {
    // The ray starts at the pointer, and which pointer that is depends on the platform, so the
    // moves of pointer 0 below only make sense with a mouse.
    ASSERT_TRUE(engine::app::PlayedWithMouse(platForm)) << "this build is played with a mouse";
    // The return type is spelled out because a lambda would otherwise deduce a plain Node and
    // return by value.
    const auto box = [&](const std::string& tag, engine::Vec2 at, float depth) -> engine::Node& {
        engine::Node& node = scene_.AddChild(tag, {.size_delta = {200, 200}});
        node.SetWorldPosition(at);
        auto& collider = node.AddComponent<engine::Collider>();
        collider.SetTag(tag);
        collider.SetDepth(depth);
        return node;
    };
    box("Ground", {300, 300}, 0);
    box("Wall", {450, 300}, -1);
    engine::Node& marker = scene_.AddChild("marker");
    marker.SetWorldPosition({10, 10});

    engine::input::PointerMove(0, {250, 320});
    ObjCastRayPosition(marker, "Ground");
    EXPECT_NEAR(marker.WorldPosition().x, 250, 1e-3);
    // The marker is put 0.1 above the point that was hit, 320 + 0.1.
    EXPECT_NEAR(marker.WorldPosition().y, 320.1, 1e-3);

    // The wall stands in front of the ground, and takes the ray.
    engine::input::PointerMove(0, {380, 300});
    ObjCastRayPosition(marker, "Ground");
    EXPECT_NEAR(marker.WorldPosition().x, 250, 1e-3);
    ObjCastRayPosition(marker, "Wall");
    EXPECT_NEAR(marker.WorldPosition().x, 380, 1e-3);
    // Here the ray meets no collider at all, and the marker again keeps its place.
    engine::input::PointerMove(0, {900, 600});
    ObjCastRayPosition(marker, "Wall");
    EXPECT_NEAR(marker.WorldPosition().x, 380, 1e-3);
}

TEST_F(Screen, CellsOfATileMap) {
    engine::Node& node = scene_.AddChild("map");
    node.SetWorldPosition({640, 360});
    auto& map = node.AddComponent<engine::Tilemap>();
    map.SetCellSize({64, 32, 0});
    // Cell (1, -1) has its centre one and a half cells to the right, 1.5 * 64 = 96, and half a
    // cell down, 0.5 * 32 = 16, from the map's position.
    EXPECT_EQ(GetCellCenterWorld(map, 1, -1, 0), (engine::Vec3{640 + 96, 360 - 16, 0}));
}

TEST_F(Screen, HowLongAParticleEffectHasPlayed) {
    engine::Node& effect = scene_.AddChild("effect");
    // 1000 is the answer when no direct child has a playing effect. The stopped child and the one
    // nested under "deep" must not change that.
    EXPECT_EQ(GetParticleSystemPlayLongMills(effect), 1000);
    effect.AddChild("plain");
    auto& idle = effect.AddChild("idle").AddComponent<engine::ParticleSystem>();
    idle.Stop();
    effect.AddChild("deep").AddChild("below").AddComponent<engine::ParticleSystem>();
    auto& sparks = effect.AddChild("sparks").AddComponent<engine::ParticleSystem>();
    sparks.SetDuration(2);
    Play(0.3);
    const int64_t mills = GetParticleSystemPlayLongMills(effect);
    // Play advances in whole frames, so the time is only near 300. The next check is exact, since
    // the result is the effect's own time in milliseconds with the fraction cut off.
    EXPECT_NEAR(mills, 300, 40);
    EXPECT_EQ(mills, static_cast<int64_t>(sparks.Time() * 1000));
    sparks.Stop();
    EXPECT_EQ(GetParticleSystemPlayLongMills(effect), 1000) << "only direct children count";
}

TEST_F(Screen, EventsAddedToAClipAtAShareOfItsLength) {
    engine::AnimationClip clip{.name = "attack", .length = 2};
    EXPECT_EQ(AddClipsEvent(clip, "Hit", 0.5F), std::nullopt) << "a clip without events yet";
    clip.AddEvent({0.5F, "Wind"});
    // An event without a function name is refused, even though the clip now has events.
    EXPECT_EQ(AddClipsEvent(clip, "", 0.5F), std::nullopt);

    // The share is multiplied by the clip's length of 2, so 0.5 becomes time 1. The next call
    // lands on 0.25 * 2 = 0.5, the time of "Wind", and takes its place.
    EXPECT_EQ(AddClipsEvent(clip, "Hit", 0.5F), (engine::AnimationEvent{1, "Hit"}));
    EXPECT_EQ(AddClipsEvent(clip, "Shout", 0.25F), (engine::AnimationEvent{0.5F, "Shout"}));
    EXPECT_THAT(clip.events, ElementsAre(engine::AnimationEvent{0.5F, "Shout"}, engine::AnimationEvent{1, "Hit"}))
        << "an event of the same time is replaced";
}

}  // namespace
}  // namespace UtilsExtend
