/*
 * Checks the loading queue that drives an update and the manifest that lists its bundles. The
 * Loading tests attach recording callbacks with Watch, add items with their weights and play
 * frames until the routine ends, then compare the reports, completions and cancellations. The
 * manifest tests go from text to object and back, with numbers at the edges of their fields, and
 * end with the rules a manifest that parses must still meet before it is used.
 */
#include <gmock/gmock.h>

#include "shell/update/loading.h"
#include "shell/update/update_manifest.h"
#include "tests/support/engine_test.h"

namespace ScriptAdapter {
namespace {

using testing::ElementsAre;

/// Finishes after `frames` frames with twice its value, or with no result for a negative one.
engine::Routine Double(int value, std::function<void(int)> result) {
    // Taking more than one frame leaves time in which a test can cancel while an item is still
    // being handled.
    for (int frame = 0; frame < 2; ++frame) co_await engine::NextFrame();
    if (value >= 0) result(2 * value);
}

class Loading : public support::EngineTest {
protected:
    /// What each report showed: value, result, index, rate.
    struct Report {
        int value, result, index;
        // `rate` is the weight returned by the item's own counter, and `total` is the sum over the
        // items.
        int64_t rate, total;
        bool operator==(const Report&) const = default;
    };

    void Watch(ILoading<int, int>& loader) {
        loader.OnUpdate([this](const int& value, const int& result, const LoadingItem& progress) {
            reports_.push_back({value, result, progress.Index, progress.Rate, progress.TotalRate});
        });
        loader.OnComplete([this] { ++completions_; });
        loader.OnCancel([this](int64_t waiting) { cancelled_.push_back(waiting); });
    }

    // Waits for the routine to end, not for completion, because a run may end without calling
    // OnComplete; tests check completions_ separately.
    void Run(ILoading<int, int>& loader) {
        handle_ = engine::StartRoutine(loader.Handle());
        ASSERT_TRUE(PlayUntil([&] { return !handle_.Running(); }, 5));
    }

    std::vector<Report> reports_;
    int completions_ = 0;
    std::vector<int64_t> cancelled_;
    engine::RoutineHandle handle_;
};

TEST_F(Loading, ReportsEachItemWithItsCounterAndCompletesAfterTheLast) {
    CustomLoading<int, int> loader;
    Watch(loader);
    loader.AddItem(1, &Double, [] { return 100; });
    loader.AddItem(2, nullptr, [] { return 200; });  // No routine: a frame, and no result.
    loader.AddItem(-3, &Double, [] { return 300; });
    Run(loader);
    // The total 100 + 200 + 300 stands in the first report already. An item without a result shows
    // 0, not the 2 left by the item before it.
    EXPECT_THAT(reports_,
                ElementsAre(Report{1, 2, 0, 100, 600}, Report{2, 0, 1, 200, 600}, Report{-3, 0, 2, 300, 600}));
    EXPECT_EQ(completions_, 1);

    // Emptied, it completes at once and reports nothing.
    Run(loader);
    EXPECT_EQ(reports_.size(), 3);
    EXPECT_EQ(completions_, 2);
}

TEST_F(Loading, CancelCountsTheWaitingAndEndsWithoutCompletion) {
    CustomLoading<int, int> loader;
    Watch(loader);
    for (int value = 1; value <= 5; ++value) loader.AddItem(value, &Double, [] { return 1; });
    handle_ = engine::StartRoutine(loader.Handle());
    ASSERT_TRUE(PlayUntil([&] { return reports_.size() == 1; }));
    loader.Cancel();
    // Of five items, one is reported and one is already being handled, which leaves three waiting.
    EXPECT_THAT(cancelled_, ElementsAre(3));
    ASSERT_TRUE(PlayUntil([&] { return !handle_.Running(); }));
    // The item in progress at the time of the cancel is not reported either.
    EXPECT_EQ(reports_.size(), 1);
    EXPECT_EQ(completions_, 0);
}

TEST_F(Loading, AnItemAddedDuringTheRunIsHandledButTheRunDoesNotComplete) {
    CustomLoading<int, int> loader;
    Watch(loader);
    loader.AddItem(1, &Double, [] { return 1; });
    handle_ = engine::StartRoutine(loader.Handle());
    // The run has already started, so this item is reported, but a caller who adds items this late
    // cannot rely on OnComplete.
    loader.AddItem(2, &Double, [] { return 1; });
    ASSERT_TRUE(PlayUntil([&] { return !handle_.Running(); }));
    EXPECT_EQ(reports_.size(), 2);
    EXPECT_EQ(completions_, 0);
}

TEST_F(Loading, FixedLoadingTakesTheRoutineThatWasSetWhenAnItemWasAdded) {
    FixedLoading<int, int> loader;
    Watch(loader);
    loader.AddItem(1, [] { return 1; });
    loader.AddItem(2, [] { return 1; });
    // Applies only to items added from here on: items 1 and 2 keep having no routine and give 0,
    // while item 3 gives 6.
    loader.OnHandle(&Double);
    loader.AddItem(3, [] { return 1; });
    Run(loader);
    EXPECT_THAT(reports_, ElementsAre(Report{1, 0, 0, 1, 3}, Report{2, 0, 1, 1, 3}, Report{3, 6, 2, 1, 3}));
    EXPECT_EQ(completions_, 1);
}

TEST(UpdateManifest, ReadsWhatItWritesInOrderAndWithoutLoss) {
    // "zeta_p" goes in before "alpha_p" so that sorting by name would show. The CRC is the largest
    // unsigned 32-bit value, and the size 2^40 needs more than 32 bits.
    UpdateManifest manifest{.Version = 3, .Items = UpdateItems()};
    (*manifest.Items)["zeta_p"] = {"zeta_p", std::string(32, 'a'), 4294967295U, int64_t{1} << 40};
    (*manifest.Items)["alpha_p"] = {"alpha_p", std::string(32, 'b'), 7, 100};
    const std::string text = manifest.ToJson();
    EXPECT_TRUE(text.starts_with(R"({"Version":3,"Items":{"zeta_p":{"Name":"zeta_p","Hash")")) << text;
    const std::optional<UpdateManifest> read = UpdateManifest::Parse(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Version, 3);
    ASSERT_TRUE(read->Items);
    EXPECT_EQ(read->Items->begin()->first, "zeta_p");
    EXPECT_EQ(read->Items->at("zeta_p"), manifest.Items->at("zeta_p"));
    EXPECT_EQ(read->Items->at("alpha_p"), manifest.Items->at("alpha_p"));

    // Broken JSON, a wrong type at the top and a wrong type inside an item each reject the whole
    // text, not just the field.
    EXPECT_FALSE(UpdateManifest::Parse("{\"Version\":"));
    EXPECT_FALSE(UpdateManifest::Parse(R"({"Version": "seven"})"));
    EXPECT_FALSE(UpdateManifest::Parse(R"({"Version": 1, "Items": {"a_p": {"Size": "big"}}})"));
    // Absent fields are no parse error: the version becomes 0 and Items stays empty. Refusing such
    // a manifest is left to UnusableBecause.
    const std::optional<UpdateManifest> bare = UpdateManifest::Parse("{}");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Version, 0);
    EXPECT_FALSE(bare->Items);
}

TEST(UpdateManifest, ANumberThatDoesNotFitItsFieldMakesTheTextUnreadable) {
    struct Case {
        const char* version;
        const char* crc;
        const char* size;
        /// Empty when the text reads.
        const char* refused;
    };
    // The first row holds the largest value of each field, and later rows go one step past a
    // limit. Fractions are refused even when whole, so 7.0 fails, and 1e3 is reported as 1000.0
    // because it is read as a floating-point number.
    const Case cases[] = {
        {"2147483647", "4294967295", "9223372036854775807", ""},
        {"0", "0", "0", ""},
        {"-1", "0", "0", "-1"},
        {"1", "0", "-1", "-1"},
        {"4294967303", "0", "0", "4294967303"},
        {"2147483648", "0", "0", "2147483648"},
        {"-2147483649", "0", "0", "-2147483649"},
        {"3.5", "0", "0", "3.5"},
        {"1", "-1", "0", "-1"},
        {"1", "4294967296", "0", "4294967296"},
        {"1", "7.0", "0", "7.0"},
        {"1", "0", "9223372036854775808", "9223372036854775808"},
        {"1", "0", "1e3", "1000.0"},
        {"1", "true", "0", "boolean"},
    };
    for (const Case& row : cases) {
        // The text is put together by hand so that each number reaches the parser exactly as
        // written in the table.
        const std::string text = std::string(R"({"Version": )") + row.version +
                                 R"(, "Items": {"a_p": {"Name": "a_p", "Hash": "", "CRC": )" + row.crc +
                                 R"(, "Size": )" + row.size + "}}}";
        std::string error;
        const std::optional<UpdateManifest> read = UpdateManifest::Parse(text, &error);
        if (*row.refused == '\0') {
            ASSERT_TRUE(read) << text << ": " << error;
            EXPECT_EQ(std::to_string(read->Version), row.version);
            EXPECT_EQ(std::to_string(read->Items->at("a_p").CRC), row.crc);
            EXPECT_EQ(std::to_string(read->Items->at("a_p").Size), row.size);
        } else {
            EXPECT_FALSE(read) << text;
            // The message has to name the refused value, or the type when it is no number, so that
            // a log shows what was wrong.
            EXPECT_THAT(error, testing::HasSubstr(row.refused)) << text;
        }
    }
}

class Usable : public support::EngineTest {};

TEST_F(Usable, AManifestMustListTheStartUpBundlesUnderNamesThatStayInTheCache) {
    const std::string hash(32, 'c');
    // The key in the list and the item's own Name are given separately, so a test can make them
    // disagree. The result is the reason for refusal, empty when the manifest can be used.
    const auto with = [&](std::vector<std::pair<std::string, std::string>> items) {
        UpdateManifest manifest{.Version = 1, .Items = UpdateItems()};
        for (const auto& [key, name] : items) (*manifest.Items)[key] = {name, hash, 0, 1};
        return UnusableBecause(manifest);
    };
    // "etc_p" is an extra; the refusals below show that "scripts_p" alone is not enough.
    EXPECT_EQ(with({{"scripts_p", "scripts_p"}, {"prefab_p", "prefab_p"}, {"etc_p", "etc_p"}}), "");
    EXPECT_NE(UnusableBecause(UpdateManifest{.Version = 1}), "");
    EXPECT_NE(with({}), "");
    EXPECT_NE(with({{"scripts_p", "scripts_p"}}), "");
    // The key "prefab_p" is there, but its item calls itself "etc_p", so the presence of the key
    // does not suffice.
    EXPECT_NE(with({{"scripts_p", "scripts_p"}, {"prefab_p", "etc_p"}}), "");
    // The required bundles are both listed here and in the next line, so only the path is left as
    // the reason: one climbs out of the folder, the other is absolute.
    EXPECT_NE(with({{"scripts_p", "scripts_p"}, {"prefab_p", "prefab_p"}, {"../../x", "../../x"}}), "");
    EXPECT_NE(with({{"scripts_p", "scripts_p"}, {"prefab_p", "prefab_p"}, {"/etc", "/etc"}}), "");
}

}  // namespace
}  // namespace ScriptAdapter
