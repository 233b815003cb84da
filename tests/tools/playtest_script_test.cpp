/*
 * Checks how script text becomes a list of steps, and which error a bad line gives. Accepted
 * scripts are compared field by field, since a kind of step fills just the fields it needs.
 * Rejected ones must throw a ScriptError that carries the line number and a message saying what
 * was expected. Some steps are also bound to a place: save, device, server and size are taken only
 * at the start or after a restart.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "tools/playtest/script.h"

namespace playtest {
namespace {

using testing::HasSubstr;
using Kind = Step::Kind;

std::vector<Step> ParseText(const std::string& text) {
    std::istringstream script(text);
    return Parse(script);
}

TEST(PlaytestScript, ReadsEachStepWithWhatItTakes) {
    const std::vector<Step> steps = ParseText(
        "# a comment\n"
        "\n"
        "  tap Main/Start  \n"
        "tap-text 开始 游戏\n"
        "drag List/Content 0 -240.5\n"
        "type Login/Name  \"  云中鹤 \"\n"
        "type Login/Name\n"
        "wait 1.5\n"
        "wait-text \"\"\"\"\n"
        "away 3600\n"
        "shot shots/a.png\r\n"
        "back\n"
        "monkey 250\n"
        "clock -86400\n"
        "disk full\n"
        "service rubbish\n");
    ASSERT_EQ(steps.size(), 14);

    EXPECT_EQ(steps[0].kind, Kind::Tap);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].target, "Main/Start");
    // The source is kept without the outer spaces of the line.
    EXPECT_EQ(steps[0].source, "tap Main/Start");
    // A text runs to the end of the line.
    EXPECT_EQ(steps[1].target, "开始 游戏");
    EXPECT_EQ(steps[2].target, "List/Content");
    EXPECT_EQ(steps[2].dx, 0);
    // Halves are exact in binary, so the numbers can be compared without a tolerance.
    EXPECT_EQ(steps[2].dy, -240.5);
    // Quotes keep the outer spaces; without a text, type clears the field.
    EXPECT_EQ(steps[3].text, "  云中鹤 ");
    EXPECT_EQ(steps[4].kind, Kind::Type);
    EXPECT_EQ(steps[4].text, "");
    EXPECT_EQ(steps[5].seconds, 1.5);
    // Only the outermost quotes go.
    EXPECT_EQ(steps[6].target, "\"\"");
    EXPECT_EQ(steps[7].kind, Kind::Away);
    EXPECT_EQ(steps[7].seconds, 3600);
    // The line ended in a carriage return as well, which must not become part of the file name.
    EXPECT_EQ(steps[8].target, "shots/a.png");
    EXPECT_EQ(steps[9].kind, Kind::Back);
    EXPECT_EQ(steps[9].line, 12);
    EXPECT_EQ(steps[10].count, 250);
    // The calendar may go back.
    EXPECT_EQ(steps[11].kind, Kind::Clock);
    EXPECT_EQ(steps[11].seconds, -86400);
    EXPECT_EQ(steps[12].target, "full");
    EXPECT_EQ(steps[13].kind, Kind::Service);
    EXPECT_EQ(steps[13].target, "rubbish");
}

TEST(PlaytestScript, NamesTheFirstLineThatIsNoStep) {
    struct Case {
        std::string line;
        std::string message;
    };
    // The messages are matched in part, so a case names just the words that tell its error from
    // the others.
    const std::vector<Case> cases = {
        {"jump Main", "unknown step \"jump\""},
        {"tap", "one word is expected; write tap PATH"},
        {"tap Main Start", "one word is expected"},
        {"back now", "nothing may follow"},
        {"wait", "a number of seconds"},
        {"wait -1", "a number of seconds, 0 or more"},
        {"wait soon", "a number of seconds"},
        {"wait 1s", "a number of seconds"},
        {"away inf", "a number of seconds"},
        {"drag List 10", "a path and two numbers"},
        {"drag List 10 x", "a path and two numbers"},
        {"expect-text", "a text is expected"},
        {"expect-text \"\"", "the text is empty"},
        {"type", "a path is expected"},
        {"restart soon", "a number of seconds"},
        {"monkey 0", "a whole number, 1 or more"},
        {"monkey many", "a whole number, 1 or more"},
        {"monkey 2.5", "a whole number, 1 or more"},
        // The save of a running game cannot be swapped under it.
        {"save saves/late.save", "only be put in place at the start or right after a restart"},
        {"device phone", "only be named at the start or right after a restart"},
        {"server 127.0.0.1:9", "only be named at the start or right after a restart"},
        {"server", "one word is expected; write server HOST:PORT"},
        {"size 854x480", "a window size can only be named at the start or right after a restart"},
        {"clock soon", "a number of seconds is expected"},
        {"disk empty", "an unknown state; write disk full|free"},
        {"service", "an unknown state; write service well|down"},
    };
    for (const Case& c : cases) {
        try {
            // The tested line is third, after a good step and a comment that must be counted. The
            // line after it is wrong too, with two words for tap, so the error has to be for the
            // first bad line. The leading wait also puts save, device, server and size too late to
            // be taken.
            ParseText("wait 1\n# fine so far\n" + c.line + "\ntap also-wrong extra\n");
            // This records the failure without leaving the loop, so the remaining cases are still
            // tried.
            ADD_FAILURE() << c.line << " was taken as a step";
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.Line(), 3) << c.line;
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.line;
        }
    }
}

TEST(PlaytestScript, PutsSavesInPlaceAndNamesServersBeforeTheGameStartsOrRestarts) {
    const std::vector<Step> steps = ParseText(
        "save saves/new.save\n"
        "wait 1\n"
        "restart\n"
        "server 127.0.0.1:9\n"
        "save saves/late.save\n"
        "save saves/other.save\n"
        "wait 1\n"
        "restart 600\n"
        "save saves/late.save\n"
        "size 854x480\n");
    // The steps of one setup may follow each other in any number: server and two saves come after
    // the first restart, and each leaves the next still allowed. An ordinary step such as wait
    // closes the setup until another restart.
    ASSERT_EQ(steps.size(), 10);
    EXPECT_EQ(steps[0].kind, Kind::Save);
    EXPECT_EQ(steps[0].target, "saves/new.save");
    EXPECT_EQ(steps[2].kind, Kind::Restart);
    // Without a number the game starts again at once, as 0 seconds.
    EXPECT_EQ(steps[2].seconds, 0);
    EXPECT_EQ(steps[3].kind, Kind::Server);
    EXPECT_EQ(steps[3].target, "127.0.0.1:9");
    EXPECT_EQ(steps[5].kind, Kind::Save);
    // The game may stay closed for a while before it starts again.
    EXPECT_EQ(steps[7].kind, Kind::Restart);
    EXPECT_EQ(steps[7].seconds, 600);
    EXPECT_EQ(steps[8].kind, Kind::Save);
    EXPECT_EQ(steps[9].kind, Kind::Size);
    EXPECT_EQ(steps[9].width, 854);
    EXPECT_EQ(steps[9].height, 480);
}

TEST(PlaytestScript, TakesOnlyAWindowSizeThatCanBeShown) {
    for (const std::string size :
         {"854", "854x", "x480", "854X480", "854x480x2", "99x480", "854x9000", "-854x480", "854.5x480", "854 x 480"}) {
        try {
            // The size is the first step, where one is allowed, so what is refused is its form or
            // range and not its place. 99x480 and 854x9000 are well formed and fail by their
            // numbers alone.
            ParseText("size " + size + "\n");
            ADD_FAILURE() << size << " was taken as a size";
        } catch (const ScriptError& error) {
            EXPECT_THAT(error.what(), HasSubstr("write size WIDTHxHEIGHT")) << size;
        }
    }
}

}  // namespace
}  // namespace playtest
