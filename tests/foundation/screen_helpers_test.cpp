#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "foundation/screen/child_lists.h"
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
    EXPECT_EQ(list_.Child(2).AnchoredPosition(), (engine::Vec2{5, 7}));
    const engine::Node* third = &list_.Child(2);

    Fill(1);
    EXPECT_THAT(Shown(), ElementsAre(true, false, false));
    // No element, no call: the views of the last fill stay.
    Fill(0);
    EXPECT_THAT(Shown(), ElementsAre(true, false, false));
    Fill(3);
    EXPECT_THAT(Shown(), ElementsAre(true, true, true));
    EXPECT_EQ(&list_.Child(2), third);
}

TEST_F(Screen, ACopyOfAHiddenTemplateStaysHidden) {
    engine::Node& elsewhere = scene_.AddChild("template");
    elsewhere.SetActive(false);
    int index = 0;
    index = ReloadViewListWithOldChild(list_, index, elsewhere, {});
    index = ReloadViewListWithOldChild(list_, index, elsewhere, {});
    EXPECT_THAT(Shown(), ElementsAre(true, false));
    engine::Node empty("empty");
    EXPECT_THROW(ReloadViewListWithOldChild(empty, 0, {}), std::out_of_range);
}

TEST_F(Screen, DestroyedChildrenCountUntilTheFrameEnds) {
    list_.AddChild("b");
    list_.AddChild("c");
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
    EXPECT_TRUE(FindAllChild(list_, note));
    EXPECT_THAT(seen, ElementsAre("deep", "row", "second"));

    seen.clear();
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
    EXPECT_THAT(walkScene(), ElementsAre("deep", "row", "second"));
    other.AddChild("o");
    scene_.At("bare").AddChild("b");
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
    ASSERT_EQ(pointer.Entries().size(), 2U);
    EXPECT_EQ(pointer.Entries()[0].type, EventTriggerType::PointerDown);
    pointer.OnPointerDown({});
    template_.Get<DragEventTrigger>().OnDrag({});
    EXPECT_THAT(heard, ElementsAre("second", "drag"));

    EventCancel(template_, EventTriggerType::PointerDown);
    EXPECT_EQ(pointer.Entries().size(), 1U);
    EventCancel(template_);
    EXPECT_THAT(pointer.Entries(), IsEmpty());
    EXPECT_THAT(template_.Get<DragEventTrigger>().Entries(), IsEmpty());
}

TEST_F(Screen, PositionsOnTheScreen) {
    list_.SetPlacement({.anchor_min = {0, 0}, .anchor_max = {0, 0}, .size_delta = {100, 100}});
    list_.SetWorldPosition({0, 300});
    EXPECT_FALSE(CheckIsInCarmera(list_));
    list_.SetWorldPosition({1, 300});
    EXPECT_TRUE(CheckIsInCarmera(list_));

    engine::Node& near =
        scene_.AddChild("near", {.anchor_min = {0, 0}, .anchor_max = {0, 0}, .size_delta = {100, 100}});
    near.SetWorldPosition({101, 400});
    EXPECT_TRUE(CheckInRange(list_, near));
    near.SetWorldPosition({101, 402});
    EXPECT_FALSE(CheckInRange(list_, near));
    EXPECT_EQ(ObjPositonToUILocalPosition(near, list_), (engine::Vec2{100, 102}));

    engine::input::PointerMove(0, {50, 60});
    EXPECT_EQ(CurClickPosition(list_), (engine::Vec2{49, -240}));
    engine::input::PointerDown(2, {10, 10});
    EXPECT_EQ(CurClickPosition(world_.Root()), (engine::Vec2{10, 10}));
    engine::input::PointerUp(2, {10, 10});
    EXPECT_EQ(CurClickPosition(scene_), (engine::Vec2{50 - 640, 60 - 360}));
}

}  // namespace
}  // namespace UtilsExtend
