/*
 * Checks text from parsing to pixels: where lines break, what tags and malformed bytes become, and
 * what the renderer draws and redraws. Lines and Width call the parser and layout directly at a
 * font size of 20, with no node involved. The later tests place Text components through Label, run
 * Frame and then read pixels, sizes or the renderer's redraw count, so a frame has to come before
 * those reads.
 */
#include <gmock/gmock.h>

#include "engine/text/layout.h"
#include "engine/text/typeface.h"
#include "engine/ui/text.h"
#include "tests/support/render_test.h"

namespace engine {
namespace {

using support::Pixel;
using testing::ElementsAre;

class TextTest : public support::RenderTest {
protected:
    // The bundles are opened before a test body can ask for Typeface::Game().
    TextTest() { OpenBundles(); }

    /// The lines that `text` breaks into at `width` units, in a font of 20.
    static std::vector<std::u32string> Lines(std::string_view text, float width) {
        // Kept in a named variable because the placed glyphs are read back through their styled
        // pointer after layout.
        const std::vector<text::Styled> styled = text::Parse(text, false, 20);
        const text::Layout layout =
            text::LayOut(styled, *text::Typeface::Game(), {.font_size = 20, .wrap_width = width});
        std::vector<std::u32string> lines;
        float baseline = -1;
        for (const text::Placed& glyph : layout.glyphs) {
            // A change of pen height starts a new line. The first glyph must open one too, which
            // works as long as no baseline equals the starting -1. A line without glyphs leaves no
            // entry in the result.
            if (glyph.pen.y != baseline) lines.emplace_back();
            baseline = glyph.pen.y;
            lines.back() += glyph.styled->code;
        }
        return lines;
    }

    // Lays the text out with no wrap width given, so the result is its natural width. Tests derive
    // wrap limits from it instead of fixing the widths of Latin letters.
    static float Width(std::string_view text) {
        const std::vector<text::Styled> styled = text::Parse(text, false, 20);
        return text::LayOut(styled, *text::Typeface::Game(), {.font_size = 20}).size.x;
    }

    Text& Label(std::string content, Rect rect, int size = 24) {
        Text& label = Place("label", rect).AddComponent<Text>();
        label.SetText(std::move(content));
        label.SetFontSize(size);
        return label;
    }
};

TEST_F(TextTest, LinesBreakBetweenChineseCharactersAndKeepWordsWhole) {
    // Each Chinese character is 20 units wide here.
    EXPECT_THAT(Lines("一二三四五六七八九十", 100), ElementsAre(U"一二三四五", U"六七八九十"));
    // Four characters fill 80 units, but the comma would then begin the second line, so 四 moves
    // down with it.
    EXPECT_THAT(Lines("一二三四，五六", 80), ElementsAre(U"一二三", U"四，五六")) << "a comma never begins a line";
    // The opening mark would fit as the fourth character, yet it goes down with what it opens, and
    // 《四五》 fills 80 exactly.
    EXPECT_THAT(Lines("一二三《四五》", 80), ElementsAre(U"一二三", U"《四五》")) << "nor does an opening one end it";
    // The extra unit keeps rounding from pushing the last letter over the limit. The space after
    // "quick" stays on the first line.
    const float words = Width("brown fox") + 1;
    EXPECT_THAT(Lines("the quick brown fox", words), ElementsAre(U"the quick ", U"brown fox"));
    EXPECT_THAT(Lines("获得shortsword一把", Width("shortsword") + 1), ElementsAre(U"获得", U"shortsword", U"一把"));
    EXPECT_THAT(Lines("第一行\n第二行", 1000), ElementsAre(U"第一行", U"第二行"));
    // A tab draws nothing, takes the room of two spaces, and a line may break after it.
    EXPECT_THAT(Lines("气血:1\t内力:2", 1000), ElementsAre(U"气血:1内力:2"));
    EXPECT_FLOAT_EQ(Width("a\tb"), Width("a  b"));
    // Ten units past the first part are too few for the second, so the line breaks at the tab,
    // which itself leaves no glyph.
    EXPECT_THAT(Lines("气血:100\t内力:200", Width("气血:100") + 10), ElementsAre(U"气血:100", U"内力:200"));
    EXPECT_EQ(Lines("abcdefghijklmnopqrstuvwxyz", 60).size(), 5U) << "a word longer than a line breaks where it must";

    // Each pair holds the characters on either side of a possible break. A space allows a break
    // after it but not before it, and a closing mark likewise, while an opening mark forbids the
    // break after it.
    const std::vector<std::pair<std::u32string_view, bool>> pairs{
        {U"中文", true}, {U"中，", false}, {U"（中", false}, {U"ab", false},  {U"a ", false},
        {U" b", true},   {U"中a", true},   {U"a中", true},   {U"中”", false}, {U"”中", true},
    };
    for (const auto& [pair, may] : pairs) EXPECT_EQ(text::MayBreakBetween(pair[0], pair[1]), may);
}

TEST_F(TextTest, RichTagsAndBadBytes) {
    const std::vector<text::Styled> rich =
        text::Parse("<color=#ff0000>红<size=48>大</size></color><b>粗</b><i>", true, 24);
    // The six are 红, 大, 粗 and then the three characters of the unknown tag <i>.
    ASSERT_EQ(rich.size(), 6U);
    EXPECT_TRUE(rich[0].tinted);
    EXPECT_EQ(rich[0].color, (Color{1, 0, 0, 1}));
    // The size in the tag is kept as a ratio to the base size: 48 / 24 = 2.
    EXPECT_FLOAT_EQ(rich[1].scale, 2);
    EXPECT_FALSE(rich[2].tinted);
    EXPECT_TRUE(rich[2].bold);
    EXPECT_EQ(rich[3].code, U'<') << "an unknown tag shows as it is";

    // 11 characters of opening tag, 1 of text and 8 of closing tag make 20.
    EXPECT_EQ(text::Parse("<color=red>x</color>", false, 24).size(), 20U) << "a plain text shows its tags";
    std::vector<char32_t> codes;
    // One replacement stands for each bad byte: \xff can begin nothing, \xc3 is followed by z
    // instead of a continuation byte, and \xe4\xb8 is a three-byte character cut short, which
    // gives two. The z after \xc3 must survive.
    for (const text::Styled& styled : text::Parse("a\xff\xc3z\xe4\xb8", true, 24)) codes.push_back(styled.code);
    EXPECT_THAT(
        codes, ElementsAre(U'a', text::kReplacement, text::kReplacement, U'z', text::kReplacement, text::kReplacement));
}

TEST_F(TextTest, TextIsDrawnInItsColoursAndPlace) {
    Text& label = Label("<color=#ff0000>红</color>白", {{100, 100}, {400, 200}}, 60);
    label.SetAlignment(Text::HAlign::Center, Text::VAlign::Middle);
    Text& broken = Label("\xff", {{600, 100}, {700, 200}}, 60);
    Frame();

    bool red = false;
    bool white = false;
    for (float x = 100; x < 400; x += 1) {
        for (float y = 100; y < 200; y += 1) {
            const Pixel pixel = At({x, y});
            // The tolerance of 30 accepts pixels close to the full colour. One match anywhere in
            // the rectangle is enough.
            red |= pixel.Near({255, 0, 0, 255}, 30);
            white |= pixel.Near({255, 255, 255, 255}, 30);
        }
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(white);
    // Two characters of 60 take about 120 of the 300 units, so centred they cover roughly 190 to
    // 310, and both strips checked here lie outside that.
    EXPECT_FALSE(Inked({{100, 100}, {180, 200}})) << "centred: the left margin is clear";
    EXPECT_FALSE(Inked({{320, 100}, {400, 200}})) << "and the right one";
    EXPECT_TRUE(Inked({{600, 100}, {700, 200}})) << "a bad byte shows as a mark";
    EXPECT_GT(label.RenderedSize().x, 110);
    EXPECT_LT(broken.RenderedSize().x, 60);
}

TEST_F(TextTest, WrappingShrinkingAndPreferredSize) {
    // Thirty characters at 24 units need about 720, so a width of 240 takes at least three lines,
    // and a fourth because 。 may not begin one.
    const std::string long_text = "江湖路远，少侠请留步。此去山高水长，务必保重身体，莫忘初心。";
    Text& wrapped = Label(long_text, {{100, 400}, {340, 500}});
    Text& shrunk = Label(long_text, {{500, 400}, {740, 500}});
    shrunk.SetShrinkToFit(true, 8);
    Text& line = Label("一行字", {{800, 400}, {1200, 500}});
    line.SetWrap(false);
    Frame();

    EXPECT_GT(wrapped.RenderedSize().y, 100) << "it runs below its rectangle";
    EXPECT_LE(wrapped.RenderedSize().x, 240);
    EXPECT_LE(shrunk.RenderedSize().y, 100.5F);
    // The lower bound catches a shrink that drops straight to the minimum size of 8 instead of
    // stopping at the largest that fits.
    EXPECT_GT(shrunk.RenderedSize().y, 60) << "no smaller than it needs to be";
    EXPECT_TRUE(Inked({{500, 400}, {740, 500}}));
    EXPECT_FALSE(Inked({{500, 300}, {740, 399}})) << "nothing of the shrunk text leaves its rectangle";

    const Vec2 single = line.PreferredSize(0);
    // Three characters of 24 units make 72.
    EXPECT_NEAR(single.x, 72, 1);
    EXPECT_NEAR(line.PreferredSize(40).y, single.y, 0.01F) << "no wrapping";
    // Half the width needs more lines, so the preferred height must exceed that of the same text
    // rendered at 240.
    const Vec2 narrow = wrapped.PreferredSize(120);
    EXPECT_LE(narrow.x, 120);
    EXPECT_GT(narrow.y, wrapped.RenderedSize().y);
}

TEST_F(TextTest, AStillTextIsNotLaidOutAgainButAScaledOneIsRasteredSharper) {
    Text& label = Label("文字", {{100, 100}, {300, 200}});
    Frame();
    // The count belongs to the last frame alone, so each step below runs one Frame before reading
    // it.
    EXPECT_EQ(renderer_->LastFrame().redrawn, 1);
    Frame();
    EXPECT_EQ(renderer_->LastFrame().redrawn, 0);
    label.GetNode().SetAnchoredPosition({120, 100});
    Frame();
    EXPECT_EQ(renderer_->LastFrame().redrawn, 0) << "a move only transforms";
    label.GetNode().SetScale(2);
    Frame();
    EXPECT_EQ(renderer_->LastFrame().redrawn, 1) << "twice the size needs glyphs of twice the pixels";
}

}  // namespace
}  // namespace engine
