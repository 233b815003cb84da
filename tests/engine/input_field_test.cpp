/*
 * Drives an InputField through the global input and clipboard functions and checks what it keeps,
 * what it shows and what it reports. The fixture builds by hand the nodes that a field works on,
 * hands them over through SetParts and records the values of the field's two events. The tests
 * give the field the keyboard by a tap or by Focus, send text and keys, and compare the edges of
 * caret, selection and underline with text widths measured at the same font size.
 */
#include "engine/ui/input_field.h"

#include <gmock/gmock.h>

#include <limits>

#include "engine/input/input.h"
#include "engine/input/raycast.h"
#include "engine/platform/app.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// A field 200 wide at (100, 100), whose line of text runs from 110 to 290.
class InputFieldTest : public support::EngineTest {
protected:
    InputFieldTest() {
        OpenBundles();
        root.SetSize({200, 40});
        root.SetAnchoredPosition({100, 100});
        root.AddComponent<Image>();
        Node& line = root.AddChild("Text", Placement::Fill());
        line.SetOffsets({10, 0}, {-10, 0});
        text = &line.AddComponent<Text>();
        text->SetFontSize(10);
        Node& hint = root.AddChild("Placeholder", Placement::Fill());
        placeholder = &hint.AddComponent<Text>();
        placeholder->SetText("请输入....");
        caret = &line.AddChild("Caret", Placement::Fill());
        caret->SetSizeDelta({2, 0});
        underline = &line.AddChild("Underline", Placement::Fill());
        underline->SetSizeDelta({0, -38});
        selection = &line.AddChild("Selection", Placement::Fill());
        field = &root.AddComponent<InputField>();
        // Caret, selection and underline are all plain node pointers, so the compiler does not
        // notice if their order here is mixed up.
        field->SetParts({text, placeholder, caret, selection, underline});
        field->on_value_changed.Add([this](const std::string& value) { changes.push_back(value); });
        field->on_end_edit.Add([this](const std::string& value) { ended.push_back(value); });
    }
    /// The field ends its edit as the world goes, after the fixture's own members.
    ~InputFieldTest() override {
        // Both handlers capture this and push into the vectors below, which are destroyed before
        // the base class is. An end of edit reported during its teardown would write into dead
        // vectors.
        field->on_value_changed.Clear();
        field->on_end_edit.Clear();
    }

    float CaretX() const { return caret->WorldBounds().min.x; }
    /// How wide `words` are at the field's size.
    float Width(const std::string& words) {
        Node& node = TheScenes().Root().AddChild("measure");
        auto& measure = node.AddComponent<Text>();
        measure.SetFontSize(text->FontSize());
        measure.SetText(words);
        // Without a bound on the width the words stay on one line, so x is their full length.
        const float width = measure.PreferredSize(std::numeric_limits<float>::infinity()).x;
        node.DestroyNow();
        return width;
    }
    static constexpr float kLineLeft = 110;

    Node& root = TheScenes().Root().AddChild("field", {.anchor_min = {0, 0}, .anchor_max = {0, 0}, .pivot = {0, 0}});
    Text* text = nullptr;
    Text* placeholder = nullptr;
    Node* caret = nullptr;
    Node* underline = nullptr;
    Node* selection = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingComposesInPlaceAndPastesAtTheCaret) {
    input::TextInput("lost");  // Nothing has the keyboard yet.
    EXPECT_TRUE(placeholder->GetNode().ActiveSelf());
    input::Tap(root);
    EXPECT_TRUE(field->Focused());
    EXPECT_TRUE(input::TextFieldFocused());
    EXPECT_EQ(CaretX(), kLineLeft);

    input::TextInput("门派");
    // Text still being composed is shown in the line but not reported: the list of changes at the
    // end goes from "门派" straight to "门派你", with no "门派ni".
    input::TextEditing("ni", 2);
    EXPECT_FALSE(placeholder->GetNode().ActiveSelf());
    EXPECT_EQ(text->GetText(), "门派ni");
    EXPECT_TRUE(underline->ActiveSelf());
    EXPECT_FLOAT_EQ(underline->WorldBounds().min.x, kLineLeft + Width("门派"));
    EXPECT_FLOAT_EQ(underline->WorldBounds().max.x, kLineLeft + Width("门派ni"));
    input::KeyDown(input::Key::Backspace);  // The input method's own.
    input::TextEditing("", 0);
    input::TextInput("你");
    EXPECT_FALSE(underline->ActiveSelf());
    EXPECT_EQ(field->GetText(), "门派你");
    EXPECT_FLOAT_EQ(CaretX(), kLineLeft + Width("门派你"));

    // Paste one line of the clipboard between the first two characters, and copy it back out.
    app::SetClipboard("天下\n第一");
    // Home and Right put the caret at index 1, so the paste lands behind "门", and "天下" then takes
    // up the range 1 to 3.
    input::KeyDown(input::Key::Home);
    input::KeyDown(input::Key::Right);
    input::KeyDown(input::Key::Paste);
    EXPECT_EQ(field->GetText(), "门天下派你");
    field->Select(1, 3);
    EXPECT_TRUE(selection->ActiveSelf());
    EXPECT_FLOAT_EQ(selection->WorldBounds().min.x, kLineLeft + Width("门"));
    EXPECT_FLOAT_EQ(selection->WorldBounds().max.x, kLineLeft + Width("门天下"));
    input::KeyDown(input::Key::Cut);
    EXPECT_EQ(app::Clipboard(), "天下");
    EXPECT_EQ(field->GetText(), "门派你");
    // The cut leaves the caret at 1, between "门" and "派", so Backspace takes the first and Delete
    // the second.
    input::KeyDown(input::Key::Backspace);
    input::KeyDown(input::Key::Delete);
    EXPECT_EQ(field->GetText(), "你");

    // Enter gives the keyboard up; the back key then goes on to the page.
    int backs = 0;
    input::BackPressed().Add([&] { ++backs; });
    input::KeyDown(input::Key::Enter);
    input::KeyDown(input::Key::Back);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(field->Focused());
    EXPECT_THAT(changes, ElementsAre("门派", "门派你", "门天下派你", "门派你", "派你", "你"));
    EXPECT_THAT(ended, ElementsAre("你"));
}

TEST_F(InputFieldTest, KindsLimitsAndPasswordsShapeWhatIsKept) {
    field->SetKind(InputField::Kind::Integer);
    field->SetCharacterLimit(4);
    field->Focus();
    // The second minus, the letter and the point are dropped while the digits beside them stay:
    // "-1", "-12", "-123". The sign counts towards the limit of 4, so "45" finds no room.
    for (const char* typed : {"-1", "-", "a2", "3.", "45"}) input::TextInput(typed);
    EXPECT_EQ(field->GetText(), "-123");

    field->SetKind(InputField::Kind::Standard);
    field->SetCharacterLimit(0);
    field->SetPassword(true);
    field->SetText("秘密\tkey");
    EXPECT_EQ(field->GetText(), "秘密key");
    // One star stands for each character, not each byte, and the tab was dropped: two Chinese
    // characters and three letters make five. That is more than the earlier limit of 4, so a limit
    // of 0 sets none.
    EXPECT_EQ(text->GetText(), "*****");
    EXPECT_FALSE(placeholder->GetNode().ActiveSelf());
    // A password never reaches the clipboard.
    app::SetClipboard("before");
    input::KeyDown(input::Key::SelectAll);
    input::KeyDown(input::Key::Copy);
    input::KeyDown(input::Key::Cut);
    EXPECT_EQ(app::Clipboard(), "before");
    EXPECT_EQ(field->GetText(), "秘密key");

    // A press elsewhere ends the edit.
    input::PointerDown(0, {900, 600});
    input::PointerUp(0, {900, 600});
    EXPECT_FALSE(field->Focused());
    EXPECT_THAT(ended, ElementsAre("秘密key"));
}

TEST_F(InputFieldTest, ATapPutsTheCaretAtTheNearestCharacterAndALongTextMovesLeft) {
    field->SetText("武林大会");
    // One unit past the end of the second character, so the caret must snap back to that boundary
    // instead of standing where the finger was.
    const float tapped = kLineLeft + Width("武林") + 1;
    input::PointerDown(0, {tapped, 120});
    input::PointerUp(0, {tapped, 120});
    EXPECT_EQ(field->Caret(), 2);
    EXPECT_FLOAT_EQ(CaretX(), kLineLeft + Width("武林"));

    std::string long_words;
    while (Width(long_words) < 400) long_words += "字";
    field->SetText(long_words);
    input::KeyDown(input::Key::End);
    // The words are over 400 wide and the line shows 180, so the text moves left until the caret
    // stands on the right edge at 290. Home has to bring the text node itself back to 110.
    EXPECT_FLOAT_EQ(CaretX(), 290);
    input::KeyDown(input::Key::Home);
    EXPECT_FLOAT_EQ(CaretX(), kLineLeft);
    EXPECT_FLOAT_EQ(text->GetNode().WorldBounds().min.x, kLineLeft);
}

}  // namespace
}  // namespace engine
