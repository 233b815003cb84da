/*
 * Checks the shell's small helpers one by one: the event bus, the gift address, the JSON logger,
 * the collection walks and the attribute split. The bus and the logger's switch are shared by the
 * whole process, so what one test leaves there is seen by those that run after it. Log output is
 * observed through a Listener whose callback fills a local vector; the vector is declared before
 * the listener and so outlives it.
 */
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>

#include "shell/ui/event_manager.h"
#include "shell/ui/extend_collections.h"
#include "shell/ui/logger_helper.h"
#include "shell/ui/shell_links.h"
#include "tests/support/engine_test.h"

namespace {

using testing::ElementsAre;

// An enum member and its name reach the same list of listeners, and the number identifies a
// listener within that list.
TEST(EventBus, NamesAndMembersAreOneEventAndEachListenerRunsOnce) {
    EventManager& bus = EventManager::Singleton();
    std::vector<std::string> heard;
    bus.Add(EventManager::EType::LevelUp, 1, [&] { heard.emplace_back("first"); });
    bus.Add("LevelUp", 1, [&] { heard.emplace_back("again"); });  // the same listener, not added twice
    bus.Add("LevelUp", 2, [&] {
        heard.emplace_back("second");
        bus.Add("LevelUp", 3, [&] { heard.emplace_back("late"); });  // first heard by the next call
    });
    bus.Invoke("LevelUp");
    EXPECT_THAT(heard, ElementsAre("first", "second"));

    bus.Remove(EventManager::EType::LevelUp, 1);
    // Listener 2 runs again and tries to add number 3 once more; the number is taken, so "late" is
    // heard once.
    bus.Invoke(EventManager::EType::LevelUp);
    EXPECT_THAT(heard, ElementsAre("first", "second", "second", "late"));

    // Listeners 2 and 3 refer to locals of this test while the bus lives on, so they have to be
    // gone before the test returns.
    bus.Clear("LevelUp");
    bus.Invoke("nobody listens");
    bus.Invoke(EventManager::EType::LevelUp);
    EXPECT_EQ(heard.size(), 4U);
}

// The exception passes through Invoke to its caller, and the listeners after the throwing one are
// not reached.
TEST(EventBus, AThrowingListenerEndsTheCall) {
    EventManager& bus = EventManager::Singleton();
    int after = 0;
    bus.Add("boom", 1, [] { throw std::runtime_error("boom"); });
    bus.Add("boom", 2, [&] { ++after; });
    EXPECT_THROW(bus.Invoke("boom"), std::runtime_error);
    EXPECT_EQ(after, 0);
}

class GiftAddress : public support::EngineTest {};

TEST_F(GiftAddress, TheLevelGiftOpensTheStorePageOnlyWhenTheBuildHasOne) {
    std::vector<std::string> opened;
    // OpenGiftAddress returns nothing to check, so the Info line it logs shows whether a page was
    // opened.
    const engine::log::Listener listener([&](engine::log::Level level, std::string_view line) {
        if (level == engine::log::Level::Info && line.starts_with("Opening")) opened.emplace_back(line);
    });
    ShellView("https://store.example/other-game").OpenGiftAddress();
    ShellView("").OpenGiftAddress();
    EXPECT_THAT(opened, ElementsAre("Opening https://store.example/other-game"));
}

TEST(Logger, WritesItsArgumentsAsOneJsonArrayUntilSwitchedOff) {
    std::vector<std::pair<engine::log::Level, std::string>> lines;
    const engine::log::Listener listener(
        [&](engine::log::Level level, std::string_view text) { lines.emplace_back(level, text); });
    using Level = engine::log::Level;
    LoggerHelper::Error("血量", 30, std::vector<int>{1, 2});
    LoggerHelper::Debug(1.5);
    LoggerHelper::Warning();
    // Except writes two plain lines instead of an array: the exception's message as Error, then
    // the second argument as Info.
    LoggerHelper::Except(std::runtime_error("断线"), "battle/round");
    LoggerHelper::show = false;
    LoggerHelper::Error("unseen");
    LoggerHelper::Except(std::runtime_error("unseen"), "unseen");
    // The switch is static: left off, it would silence the logger for later tests in the same
    // process.
    LoggerHelper::show = true;
    EXPECT_THAT(
        lines,
        ElementsAre(std::pair(Level::Error, std::string(R"(["\u8840\u91CF",30,[1,2]])")),
                    std::pair(Level::Info, std::string("[1.5]")), std::pair(Level::Warning, std::string("[]")),
                    std::pair(Level::Error, std::string("断线")), std::pair(Level::Info, std::string("battle/round"))));
}

TEST(Collections, WalksStopAtTheFirstFalseAndIgnoreWhatIsAppended) {
    std::vector<int> list{4, 5, 6};
    std::vector<int> seen;
    Extend::Each(list, [&](int value) {
        seen.push_back(value);
        return false;
    });
    EXPECT_THAT(seen, ElementsAre(4));

    std::vector<std::pair<int, int>> indexed;
    Extend::Each(list, [&](int index, int value) {
        indexed.emplace_back(index, value);
        // Appending may reallocate the vector in the middle of the walk; the walk still visits
        // just the three elements it began with.
        if (index == 0) list.push_back(7);
        return true;
    });
    EXPECT_THAT(indexed, ElementsAre(std::pair(0, 4), std::pair(1, 5), std::pair(2, 6)));

    seen.clear();
    Extend::Each(list, [&](int value) {
        seen.push_back(value);
        // The list now holds 4, 5, 6 and 7. Once it is emptied, the walk must end after the first
        // element instead of reading past the end.
        list.clear();
        return true;
    });
    EXPECT_THAT(seen, ElementsAre(4));

    const std::map<int, float> map{{1, 0.5F}, {2, 1.5F}, {3, 2.5F}};
    std::vector<int> keys;
    Extend::Each(map, [&](int key, float value) {
        keys.push_back(key);
        // 0.5 lets the walk go on and 1.5 ends it. Key 2 is recorded before the step answers, so
        // it is seen, while key 3 is not.
        return value < 1;
    });
    EXPECT_THAT(keys, ElementsAre(1, 2));
}

TEST(Collections, FindAllGivesNoneForAnEmptyListAndEmptyForNoMatch) {
    const auto odd = [](int value) { return value % 2 != 0; };
    // An empty optional means there was nothing to search; an engaged but empty list means that
    // nothing matched.
    EXPECT_FALSE(Extend::FindAllInList(std::vector<int>{}, odd).has_value());
    EXPECT_THAT(*Extend::FindAllInList(std::vector<int>{2, 4}, odd), testing::IsEmpty());
    EXPECT_THAT(*Extend::FindAllInList(std::vector<int>{1, 2, 3}, odd), ElementsAre(1, 3));
}

TEST(Collections, AnEmptyStepDoesNothingAndFindsNone) {
    const std::vector<int> list{1, 2, 3};
    const std::array<int, 2> array{1, 2};
    const std::map<int, int> map{{1, 2}};
    // Calling an empty std::function would throw std::bad_function_call, so the absence of a throw
    // shows that the step is tested before use.
    EXPECT_NO_THROW(Extend::Each(list, std::function<bool(int)>()));
    EXPECT_NO_THROW(Extend::Each(list, std::function<bool(int, int)>()));
    EXPECT_NO_THROW(Extend::Each(std::span<const int>(array), std::function<bool(int)>()));
    EXPECT_NO_THROW(Extend::Each(map, std::function<bool(int, int)>()));
    bool (*none)(int) = nullptr;
    EXPECT_NO_THROW(Extend::Each(list, none));
    EXPECT_FALSE(Extend::FindAllInList(list, std::function<bool(int)>()).has_value());
    EXPECT_FALSE(Extend::FindAllInList(list, none).has_value());
}

TEST(Collections, SplitAttributeReadsTwoWholeNumbers) {
    struct Case {
        const char* line;
        std::pair<int32_t, int32_t> split;
    };
    // A part that is missing or not a number reads as 0 without spoiling the other, and parts
    // after the second are ignored.
    for (const auto& [line, split] : {Case{"3000#500", {3000, 500}}, Case{"7#abc", {7, 0}}, Case{"1#2#3", {1, 2}},
                                      Case{"x#9", {0, 9}}, Case{"12", {12, 0}}, Case{"-4#-5", {-4, -5}}}) {
        EXPECT_EQ(Extend::SplitAttribute(line), split) << line;
    }
}

}  // namespace
