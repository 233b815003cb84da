/*
 * Checks the rows of images that show damage, healing and states above a fighter. The template
 * holds four hidden patterns, which FloatText looks up on its first frame; after that each call
 * adds a row as the node's last child, lets it rise and removes it when its time is up. The tests
 * therefore count children against kPatterns, and read sprite names, positions and drawn pixels.
 * Calls that cannot build a row must report a problem and leave neither node nor tween behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/battle/float_text.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "tests/support/render_test.h"

// The rising battle numbers on their own template, drawn without a window.
namespace {

using battle::FloatText;

class FloatTextTest : public support::RenderTest {
protected:
    // `node_` is initialised before this body runs, so the template is already shown when the
    // frame is stepped.
    FloatTextTest() {
        Step();  // The component finds its patterns on its first frame.
    }

    /// The row that the last call made.
    engine::Node& LastRow() const { return node_.Child(node_.ChildCount() - 1); }

    /// The sprite names of the row's images, left to right, all of them shown.
    static std::vector<std::string> Glyphs(const engine::Node& row) {
        std::vector<std::string> names;
        // Starts far to the left of any position used here, so the first image passes and each
        // later one must lie further right.
        float left = -1e9F;
        for (const auto& child : row.Children()) {
            EXPECT_TRUE(child->ActiveInHierarchy()) << child->Name();
            EXPECT_GT(child->WorldPosition().x, left) << "out of order at " << child->Name();
            left = child->WorldPosition().x;
            const engine::SpritePtr& sprite = child->Get<engine::Image>().GetSprite();
            names.push_back(sprite ? sprite->name : "(none)");
        }
        return names;
    }

    engine::Node& node_ = Show("battle/floatText");
    static constexpr int kPatterns = 4;
};

TEST_F(FloatTextTest, EachNumberIsItsSignItsDigitsOrItsWord) {
    FloatText* floats = FloatText::GetInstance();
    ASSERT_TRUE(floats);
    EXPECT_EQ(node_.Parent(), &engine::TheScenes().Persistent());

    // Zero damage reads as a miss, critical or not. The flag otherwise chooses between the two
    // sets of digits, and healing drops the sign of its number, so -45 shows as plus 4 5. State 2
    // has no word, yet still makes a row, one without images.
    const struct {
        std::function<void(engine::Vec2)> make;
        std::vector<std::string> glyphs;
    } cases[] = {
        {[&](engine::Vec2 at) { floats->NewDmgFloat(0, false, at); }, {"miss"}},
        {[&](engine::Vec2 at) { floats->NewDmgFloat(0, true, at); }, {"miss"}},
        {[&](engine::Vec2 at) { floats->NewDmgFloat(1234, true, at); },
         {"minus", "critical_1", "critical_2", "critical_3", "critical_4"}},
        {[&](engine::Vec2 at) { floats->NewDmgFloat(907, false, at); }, {"minus", "damage_9", "damage_0", "damage_7"}},
        {[&](engine::Vec2 at) { floats->NewCureFloat(-45, at); }, {"plus", "heal_4", "heal_5"}},
        {[&](engine::Vec2 at) { floats->NewCureFloat(380, at); }, {"plus", "heal_3", "heal_8", "heal_0"}},
        {[&](engine::Vec2 at) { floats->SetStateText(1, at); }, {"paralysis"}},
        {[&](engine::Vec2 at) { floats->SetStateText(2, at); }, {}},
    };
    for (const auto& each : cases) {
        const engine::Vec2 at{300, 200};
        each.make(at);
        engine::Node& row = LastRow();
        Step();
        EXPECT_TRUE(row.ActiveInHierarchy());
        EXPECT_EQ(Glyphs(row), each.glyphs);
        // The row is centred on the point it rises from.
        if (!each.glyphs.empty()) {
            const float first = row.Child(0).WorldPosition().x;
            const float last = row.Child(row.ChildCount() - 1).WorldPosition().x;
            EXPECT_NEAR((first + last) / 2, at.x, 40);
        }
    }
    // The rows of the earlier cases are still rising at this point, so all eight stand beside the
    // patterns.
    EXPECT_EQ(node_.ChildCount(), kPatterns + static_cast<int>(std::size(cases)));
    EXPECT_EQ(FloatText::GetIndex('7'), 7);
    EXPECT_EQ(FloatText::GetIndex('0'), 0);
    EXPECT_EQ(FloatText::GetIndex('a'), -1);
    EXPECT_EQ(FloatText::GetIndex('-'), -1);
    EXPECT_TRUE(problems_.Take().empty());
}

TEST_F(FloatTextTest, NumbersRiseAHundredUnitsAndAreGone) {
    FloatText& floats = *FloatText::GetInstance();
    // Healing rises evenly and is at 50 of its 100 units by half time. The others ease out: 1 -
    // 0.5 * 0.5 = 0.75, so they are at 75.
    const struct {
        std::function<void(engine::Vec2)> make;
        double seconds;
        // Risen by half the time: an even pace, or the default ease-out.
        float halfway;
    } cases[] = {
        {[&](engine::Vec2 at) { floats.NewCureFloat(12, at); }, 1.5, 50},
        {[&](engine::Vec2 at) { floats.NewDmgFloat(12, false, at); }, 1.5, 75},
        {[&](engine::Vec2 at) { floats.SetStateText(2, at); }, 2, 75},
    };
    for (const auto& each : cases) {
        const engine::Vec2 at{500, 300};
        each.make(at);
        // A handle rather than a reference, because it turns false once the node is destroyed,
        // which is how the end of the row is seen.
        const engine::Handle<engine::Node> row = LastRow();
        EXPECT_NEAR(row->WorldPosition().y, at.y, 0.01);
        Play(each.seconds / 2);
        ASSERT_TRUE(row);
        EXPECT_NEAR(row->WorldPosition().y - at.y, each.halfway, 4);
        EXPECT_NEAR(row->WorldPosition().x, at.x, 0.01);
        // Stops a tenth of a second before the end, where the row must still exist; the next 0.2
        // seconds carry it past the end.
        Play(each.seconds / 2 - 0.1);
        ASSERT_TRUE(row);
        Play(0.2);
        EXPECT_FALSE(row);
        EXPECT_EQ(node_.ChildCount(), kPatterns);
    }
}

TEST_F(FloatTextTest, TheDigitsAreDrawnWhereTheyRise) {
    FloatText::GetInstance()->NewDmgFloat(1234, true, {640, 360});
    Frame();
    EXPECT_TRUE(Inked({{600, 330}, {680, 390}}));
    // Even a finished rise ends at 460, so nothing may be drawn this high.
    EXPECT_FALSE(Inked({{600, 500}, {680, 560}}));
    Play(0.75);
    Frame();
    // Eased out, it is most of the way up by half its time.
    EXPECT_TRUE(Inked({{600, 405}, {680, 465}}));
    // By now the row has moved up 75 units, from 360 to about 435, and must have left its starting
    // place clear.
    EXPECT_FALSE(Inked({{600, 320}, {680, 340}}));
}

TEST_F(FloatTextTest, ANumberThatCannotBeBuiltLeavesNothing) {
    // Before its first frame the component has no patterns yet.
    engine::Node& early = Show("battle/floatText");
    FloatText* floats = FloatText::GetInstance();
    // The newest component has taken over as the instance before its first frame, so the call
    // below reaches the one without patterns.
    ASSERT_EQ(&floats->GetNode(), &early);
    floats->NewDmgFloat(5, false, {100, 100});
    EXPECT_EQ(early.ChildCount(), kPatterns);
    EXPECT_EQ(problems_.Take().size(), 1U);

    // One without its sprites fails at the first glyph, after the row was begun.
    engine::Node& bare = world_.Root().AddChild("bare");
    for (const char* name : {"numberList", "img", "fuhao", "textSize"}) {
        engine::Node& pattern = bare.AddChild(name);
        // The patterns are found by name and the last three carry an Image, but no sprites were
        // ever assigned to them.
        if (std::string_view(name) != "numberList") pattern.AddComponent<engine::Image>();
        pattern.SetActive(false);
    }
    auto& without = bare.AddComponent<FloatText>();
    Step();
    ASSERT_EQ(FloatText::GetInstance(), &without);
    without.NewCureFloat(42, {100, 100});
    Step();
    // The row that was begun must be gone again after one more frame, with a single problem
    // reported for the whole number.
    EXPECT_EQ(bare.ChildCount(), kPatterns);
    EXPECT_EQ(problems_.Take().size(), 1U);
    // A rise left running would go on acting on a row that no longer exists.
    EXPECT_EQ(engine::tween::Count(), 0);
}

}  // namespace
