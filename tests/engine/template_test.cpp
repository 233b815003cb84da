/*
 * Loads small XML templates from strings, builds live nodes from them with Instantiate and checks
 * what was merged, passed down or copied. Load supplies a fixed theme and an includable row, so a
 * test writes just its own page. Label is a component that exists here to expose the results. The
 * fault test stops at loading and needs no World.
 */
#include "engine/scene/template.h"

#include <gmock/gmock.h>

#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct Label final : Component {
    void Configure(const Fields& fields) override {
        fields.Read("text", text);
        fields.Read("size", size);
        fields.Read("color", color);
        fields.Read("target", target);
    }
    // Copies the text alone, so the handle the clone test finds in target does not come from here.
    void CopyState(const Component& source) override { text = static_cast<const Label&>(source).text; }

    std::string text;
    int size = 0;
    Color color;
    Handle<Node> target;
};
const ComponentType<Label> kType("Label");

std::unique_ptr<Node> Load(const std::string& xml) {
    const std::map<std::string, std::string> files{
        {"theme", R"(<theme>
            <color name="alarm" value="#f00"/>
            <style name="button" width="100" height="40">
                <node name="Text"><Label text="{text}" size="{size=24}"/></node>
            </style>
            <style name="danger" style="button" text="{text}"><node name="Text"><Label color="$alarm"/></node></style>
        </theme>)"},
        {"row", R"(<node name="row"><Label target="ok"/><node name="ok" style="danger" text="{caption=好}"/></node>)"},
        {"page", xml}};
    // The callback holds files by reference, so files has to outlive the call to Load. A name that
    // is not in the map gives nullopt, which is how include="none" becomes a fault.
    TemplateLoader loader(
        [&](const std::string& name) { return files.contains(name) ? std::optional(files.at(name)) : std::nullopt; });
    return loader.Load("page");
}

TEST(TemplateTest, StylesAndIncludesMergeUnderTheNode) {
    World world;
    const Node& page = Instantiate(*Load(R"(<node name="page">
        <node include="row" caption="删除" left="10" right="30" top="20" height="50">
            <node name="ok" right="5" width="80"><node name="Text"><Label size="30"/></node></node>
        </node>
    </node>)"),
                                   TheScenes().Root());

    // The caption travels down: the include passes 删除, the row hands it on as text in place of its
    // default 好, and danger passes it to button, whose Label shows it. The page's own size of 30
    // beats the default 24.
    const Label& label = page.Get<Label>("row/ok/Text");
    EXPECT_EQ(label.text, "删除");
    EXPECT_EQ(label.size, 30);
    EXPECT_EQ(label.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(label.GetNode().Path(), "page/row/ok/Text");
    // The root is 1280 by 720 with y upwards, so top="20" and height="50" give 650 to 700. In the
    // button, right="5" and width="80" give 1165 to 1245, and the style's height of 40 is centred
    // in 50: 655 to 695.
    EXPECT_EQ(page.At("row").WorldBounds(), (Rect{{10, 650}, {1250, 700}}));
    EXPECT_EQ(page.At("row/ok").WorldBounds(), (Rect{{1165, 655}, {1245, 695}}));
}

TEST(TemplateTest, ACloneRefersToItsOwnNodesAndSharesTheOthers) {
    World world;
    Node& page =
        Instantiate(*Load(R"(<node><node include="row"><node name="up"><Label target="../.."/></node></node></node>)"),
                    TheScenes().Root());
    page.Get<Label>("row").text = "changed";

    const Node& clone = Instantiate(page.At("row"), page);
    // A target inside the copied subtree moves to the copy's own node, while one outside it, here
    // the page, stays as it was.
    EXPECT_EQ(clone.Get<Label>().target.Get(), &clone.At("ok"));
    EXPECT_EQ(clone.Get<Label>("up").target.Get(), &page);
    EXPECT_EQ(clone.Get<Label>().text, "changed");
}

TEST(TemplateTest, AFaultNamesItsFileAndLine) {
    for (const char* fault :
         {"<node", "words", "<Lable/>", R"(<Label sise="1"/>)", R"(<Label size="1.5"/>)", R"(<Label color="$none"/>)",
          R"(<Label color="#12345"/>)", R"(<Label target="none"/>)", R"(<node width="nan"/>)",
          R"(<node pivot="1 2 3"/>)", R"(<node style="none"/>)", R"(<node style="button" caption="a"/>)",
          R"(<node style="button" size="big"/>)", R"(<node include="none"/>)", R"(<node include="page"/>)"}) {
        EXPECT_THAT([&] { Load(std::string("\n<node>") + fault + "</node>"); },
                    testing::ThrowsMessage<TemplateError>(testing::StartsWith("page.xml:2: ")))
            << fault;
    }
}

}  // namespace
}  // namespace engine
