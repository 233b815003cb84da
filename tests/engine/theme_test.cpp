/*
 * Builds one page from the real theme file and drives its controls as a player would, with taps,
 * drags, keys and typed text. ThemeTest loads the page and runs a step before each test, so layout
 * has been done when a test begins. Tests then send input, compare the sprites shown with those
 * named in the theme and read the state of the components. Two of them also require that no
 * problem was reported along the way.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "engine/input/input.h"
#include "engine/input/raycast.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

// Copies the whole file through its stream buffer. A file that does not open yields an empty
// string here, so the trouble shows up only when the theme is loaded.
std::string ThemeXml() {
    // The build names the source file: a compiler cache may hand the compiler a relative path, so that __FILE__
    // would not lead there from where the test runs.
    std::ifstream in(SORVANE_THEME_FILE);
    std::stringstream xml;
    xml << in.rdbuf();
    return xml.str();
}

/// A page made of every style of the theme, as a screen would write them.
class ThemeTest : public support::EngineTest {
protected:
    ThemeTest() {
        OpenBundles();
        // The theme comes from disk and the page from this literal, and both reach the loader by
        // name. In the page, group=".." points a tab at its parent, the node that carries the
        // ToggleGroup.
        const std::map<std::string, std::string> files{{"theme", ThemeXml()}, {"page", R"(<node name="page">
            <node name="ok" style="button-main" text="确定" left="40" bottom="600"/>
            <node name="cancel" style="button-second" text="取消" left="240" bottom="600"/>
            <node name="more" style="button" text="更多" left="440" bottom="600"/>
            <node name="tabs" left="40" bottom="520" width="400" height="52">
                <ToggleGroup/>
                <node name="bag" style="tab" text="背包" group=".." on="true" left="0"/>
                <node name="gear" style="tab" text="装备" group=".." left="170"/>
            </node>
            <node name="sound" style="toggle" text="音效" on="true" left="40" bottom="460"/>
            <node name="volume" style="slider" max="10" whole="true" left="40" bottom="400"/>
            <node name="code" style="input-field" placeholder="请输入激活码" limit="6" left="40" bottom="320"/>
            <node name="list" style="scroll-view" left="600" width="300" bottom="40" height="400">
                <node name="Viewport"><node name="Content"><VerticalLayout spacing="8"/>
                    <ContentSizeFitter vertical="preferred"/></node></node>
            </node>
            <node name="panel" style="panel" left="940" width="300" bottom="40" height="200"/>
            <node name="progress" style="progress" left="940" right="40" bottom="260" size="0.25"/>
        </node>)"}};
        TemplateLoader loader([&](const std::string& name) {
            return files.contains(name) ? std::optional(files.at(name)) : std::nullopt;
        });
        // The loaded template is a temporary that ends with this statement, so page points at the
        // instance in the scene and not at the template.
        page = &Instantiate(*loader.Load("page"), TheScenes().Root());
        Step();
    }

    // Sprites are compared by address, which works because looking up the same name is expected to
    // give the same object.
    const Sprite* SpriteOf(const std::string& path) const { return page->Get<Image>(path).GetSprite().get(); }
    static const Sprite* Theme(const std::string& name) { return FindSprite("prefab_p/theme/" + name).get(); }

    Node* page = nullptr;
};

TEST_F(ThemeTest, ButtonsShowTheirPaintPressedAndDisabled) {
    auto& ok = page->Get<Button>("ok");
    int clicks = 0;
    // The handler holds clicks by reference, so it must not fire after the test body ends.
    ok.on_click.Add([&] { ++clicks; });
    EXPECT_EQ(page->Get<Text>("ok/Text").GetText(), "确定");
    EXPECT_EQ(SpriteOf("ok"), Theme("button_vermilion"));
    EXPECT_EQ(SpriteOf("cancel"), Theme("button_jade"));
    EXPECT_EQ(SpriteOf("more"), Theme("button_plain"));

    const Vec2 center = input::CenterOf(page->At("ok"));
    input::PointerDown(1, center);
    // The sprite is checked between press and release, with no step in between: the paint has to
    // follow the pointer at once.
    EXPECT_EQ(SpriteOf("ok"), Theme("button_vermilion_pressed"));
    input::PointerUp(1, center);
    EXPECT_EQ(SpriteOf("ok"), Theme("button_vermilion"));
    EXPECT_EQ(clicks, 1);
    // The caption lies over the button, so a pointer aimed at it must still count as reaching.
    EXPECT_EQ(input::CheckReach(page->At("ok/Text")), input::Reach::Reachable);

    page->Get<Button>("cancel").SetInteractable(false);
    EXPECT_EQ(SpriteOf("cancel"), Theme("button_disabled"));
    EXPECT_THAT(problems_.Take(), testing::IsEmpty());
}

TEST_F(ThemeTest, TabsTogglesAndSlidersWork) {
    EXPECT_TRUE(page->Get<Toggle>("tabs/bag").IsOn());
    EXPECT_TRUE(page->Get<Image>("tabs/bag/On").Enabled());
    // Tapping one tab turns the other off through their shared group, and the On image follows the
    // state of its toggle.
    input::Tap(page->At("tabs/gear"));
    EXPECT_TRUE(page->Get<Toggle>("tabs/gear").IsOn());
    EXPECT_FALSE(page->Get<Toggle>("tabs/bag").IsOn());
    EXPECT_FALSE(page->Get<Image>("tabs/bag/On").Enabled());

    EXPECT_TRUE(page->Get<Toggle>("sound").IsOn());
    // The tap goes to the caption, a child of the toggle, and must still switch it.
    input::Tap(page->At("sound/Text"));
    EXPECT_FALSE(page->Get<Toggle>("sound").IsOn());
    EXPECT_FALSE(page->Get<Image>("sound/Box/Tick").Enabled());

    auto& volume = page->Get<Slider>("volume");
    input::Tap(page->At("volume"));
    // A tap in the middle of a slider with max="10" gives 5. Tapping the handle afterwards must
    // leave the value where it is.
    EXPECT_EQ(volume.Value(), 5);
    input::Tap(page->At("volume/Area/Handle"));
    EXPECT_EQ(volume.Value(), 5);
    EXPECT_FLOAT_EQ(page->Get<Scrollbar>("progress").Size(), 0.25F);
}

TEST_F(ThemeTest, TheFieldAndTheListTakeInput) {
    auto& code = page->Get<InputField>("code");
    EXPECT_EQ(page->Get<Text>("code/Area/Placeholder").GetText(), "请输入激活码");
    input::Tap(page->At("code"));
    EXPECT_TRUE(code.Focused());
    EXPECT_EQ(SpriteOf("code"), Theme("input_focused"));
    input::TextInput("ABC1234");
    // Seven characters are typed against limit="6", so the last one is dropped and the rest kept.
    EXPECT_EQ(code.GetText(), "ABC123");
    EXPECT_FALSE(page->At("code/Area/Placeholder").ActiveSelf());
    // Enter ends the editing, which shows as a return to the unfocused sprite.
    input::KeyDown(input::Key::Enter);
    EXPECT_EQ(SpriteOf("code"), Theme("input"));

    // Rows added to the list stretch its content; a drag scrolls it and the bar follows.
    Node& content = page->At("list/Viewport/Content");
    for (int i = 0; i < 10; ++i) {
        Node& row = Instantiate(page->At("more"), content);
        // The rows are copies of one button, so each gets a name of its own.
        row.SetName("row" + std::to_string(i));
    }
    Step();
    // Ten rows of 64 with nine gaps of 8 make 712, more than the list's height of 400, so there is
    // something to scroll. The size is right only after the Step above has run the layout.
    EXPECT_EQ(content.Size().y, 10 * 64 + 9 * 8);
    auto& list = page->Get<ScrollView>("list");
    // 1 is the top of the content, where a list starts.
    EXPECT_FLOAT_EQ(list.NormalizedPosition().y, 1);
    input::PointerDown(1, {700, 100});
    // The list spans 600 to 900 across and 40 to 440 upwards, so the drag stays inside it. It
    // moves in twenty small steps, each with its own frame, as a finger would.
    for (int y = 110; y <= 300; y += 10) {
        input::PointerMove(1, {700, static_cast<float>(y)});
        Step();
    }
    input::PointerUp(1, {700, 300});
    // Gives the list time to come to rest after the release before its position is compared with
    // the bar.
    Play(2);
    EXPECT_LT(page->Get<Scrollbar>("list/Bar").Value(), 1);
    // The list's position may lie outside 0 to 1, while the bar's value is expected to stay
    // within, hence the clamp.
    EXPECT_NEAR(page->Get<Scrollbar>("list/Bar").Value(), std::clamp(list.NormalizedPosition().y, 0.0F, 1.0F), 1e-4);
    EXPECT_THAT(problems_.Take(), testing::IsEmpty());
}

}  // namespace
}  // namespace engine
