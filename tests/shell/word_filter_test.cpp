/*
 * Tests the word filter in both its forms, the yes-or-no answer of MsgIllegal and the replacing
 * done by maskWords, mostly against small lists registered as the asset etc_p/mask. Both compare
 * the text with digits and certain separators taken out, so a word split up by them is still
 * found.
 */
#include <gmock/gmock.h>

#include "engine/assets/asset.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/word_filter.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/engine_test.h"

namespace {

class WordFilter : public support::EngineTest {
protected:
    // The bundle's handle is kept in the fixture, so it is held until the test ends.
    void UseList(const std::string& words) {
        bundle_ = support::RegisterTexts(profile_.Path(), "etc_p", {{"etc_p/mask", words}});
    }
    engine::BundlePtr bundle_;
};

TEST_F(WordFilter, FindsWordsInMixedTextThroughDigitsAndSeparatorsOnly) {
    // The list is split at line feeds alone, so it also yields empty entries and a word that ends
    // in a carriage return. The empty ones must match nothing, or 李逍遥 would be refused too.
    UseList("傻瓜\n\nbad\r\nfool\n\n");
    struct Case {
        const char* name;
        bool illegal;
    };
    const Case cases[] = {
        {"", false},           {"李逍遥", false},
        {"大傻瓜", true},      {"傻1瓜", true},  // ASCII digit between the characters
        {"傻３瓜", true},                        // full-width digit
        {"傻 .,#*-瓜", true},                    // every separator that is removed
        {"傻，瓜", false},                       // full-width comma stays
        {"傻\u3000瓜", false},                   // ideographic space stays
        {"a@b", true},                           // "@" is refused whatever the list holds
        {"剑fool客", true},                      // Latin word inside Chinese text
        {"FOOL", false},                         // compared as written
        {"bad", false},                          // the list's word is "bad\r"
        {"f-o.o l", true},
    };
    for (const auto& [name, illegal] : cases) EXPECT_EQ(Extend::MsgIllegal(name), illegal) << name;
}

TEST_F(WordFilter, MasksLongerWordsFirstAndKeepsCleanTextAsTyped) {
    UseList("ab\nabc\n");
    bool illegal = false;
    // The list names ab before abc, but replacing in that order would give x*cx.
    EXPECT_EQ(Extend::maskWords("xabcx", illegal), "x*x");
    EXPECT_TRUE(illegal);
    // A clean text keeps the digit that the comparison leaves out, and the flag left true by the
    // call before is set back to false.
    EXPECT_EQ(Extend::maskWords("x1y", illegal), "x1y");
    EXPECT_FALSE(illegal);
    // Comes down to abab, then one star for each word found; the characters taken out do not
    // return.
    EXPECT_EQ(Extend::maskWords("ab-ab 1", illegal), "**");
    EXPECT_TRUE(illegal);
    EXPECT_EQ(Extend::maskWords("to@me", illegal), "*");
    EXPECT_TRUE(illegal);
}

TEST_F(WordFilter, AMissingListIsReadAgainOnTheNextCheck) {
    // Without a list the word passes, yet "@" is still refused. The failed read must not be
    // remembered as an empty list, or the last check would fail.
    EXPECT_FALSE(Extend::MsgIllegal("傻瓜"));
    EXPECT_TRUE(Extend::MsgIllegal("@"));
    problems_.Take();
    UseList("傻瓜\n");
    EXPECT_TRUE(Extend::MsgIllegal("傻瓜"));
}

TEST_F(WordFilter, TheShippedListCatchesCommonProfanity) {
    ScriptAdapter::HUResources::AddRangeAssetBundle(OpenBundles());
    for (const char* name : {"你个傻逼", "shit头", "王八蛋1号"}) EXPECT_TRUE(Extend::MsgIllegal(name)) << name;
    for (const char* name : {"令狐冲", "Lancelot", "小师妹"}) EXPECT_FALSE(Extend::MsgIllegal(name)) << name;
}

}  // namespace
