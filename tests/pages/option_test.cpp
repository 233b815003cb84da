/*
 * Drives the settings page the way a player does and checks what it leaves behind in the static
 * settings, the battle settings, the mixer, the frame rate cap and the stored keys. Start restores
 * the settings and then builds the page, so calling it twice in a test plays out a restart. The
 * rules for stepping tracks, resetting a save and redeeming gifts are also called directly,
 * without the page. Gift codes go through the running local service, so their results are waited
 * for and not read right after the tap.
 */
#include <gmock/gmock.h>

#include <string>
#include <variant>
#include <vector>

#include "core/battle/battle_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/audio/mixer.h"
#include "engine/base/bytes.h"
#include "engine/platform/app.h"
#include "engine/scene/node.h"
#include "engine/storage/files.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "foundation/cache/player_cache.h"
#include "pages/option_page.h"
#include "pages/option_rules.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::ElementsAre;

class Settings : public support::PagesTest {
protected:
    /// A start of the game: the settings restored, then the page made.
    engine::Node& Start() {
        // A second call in one test first removes the old page, so that page_ and the paths looked
        // up through it belong to the new one.
        if (page_) page_->DestroyNow();
        // Init has to come before Show, because the toggles and sliders are expected to come up
        // with the restored values.
        OptionPage::Init();
        page_ = &Show("secondPage/option/settingPage");
        Step();
        return *page_;
    }
    engine::Toggle& ToggleAt(const char* path) const { return page_->Get<engine::Toggle>(path); }

    // Null until the first Start. ToggleAt uses it without a check, so each test calls Start
    // first.
    engine::Node* page_ = nullptr;
};

TEST_F(Settings, AFirstStartHasEverythingOnAndFullVolume) {
    // Values that differ from the defaults go in first, so that the checks below pass only if Init
    // sets them again.
    OptionPage::areaSoundIndex = 5;
    OptionPage::gameVolume = 0.2F;
    OptionPage::skillEffectSwitch = false;
    battle::BattleSettings::crazyMode = true;
    Start();
    EXPECT_EQ(OptionPage::areaSoundIndex, 0);
    EXPECT_EQ(OptionPage::gameBgVolume, 1);
    EXPECT_EQ(engine::TheMixer().MasterVolume(), 1);
    EXPECT_EQ(engine::app::FrameRateCap(), std::nullopt);
    EXPECT_TRUE(OptionPage::dropEffectSwitch);
    EXPECT_TRUE(battle::BattleSettings::skillEffectSwitch);
    // The stored flag and the battle flag are opposites: the stored one reads true while the
    // battle flag is false. In the same way, the next test turns the battle flag on through the
    // toggle named off.
    EXPECT_TRUE(PlayerCache::RestoreInLocal<bool>("crazyMode"));
    EXPECT_FALSE(battle::BattleSettings::crazyMode);
    // Showing the settings stores nothing but the new spawn-area key.
    EXPECT_FALSE(PlayerCache::HasKey("gameVolume"));
    EXPECT_FALSE(PlayerCache::HasKey("skillEffectSwitch"));
}

TEST_F(Settings, ChangesAreStoredAtOnceAndFoundAgainAtTheNextStart) {
    Start();
    // The two toggles of a pair exclude each other, so switching off to on also clears its
    // partner.
    ToggleAt("crazyMode/off").SetIsOn(true);
    EXPECT_FALSE(ToggleAt("crazyMode/on").IsOn());
    EXPECT_TRUE(battle::BattleSettings::crazyMode);
    ToggleAt("gameLevel/off").SetIsOn(true);
    EXPECT_EQ(engine::app::FrameRateCap(), OptionPage::kLowFrameRate);
    ToggleAt("skillEffect/on").SetIsOn(false);
    EXPECT_FALSE(battle::BattleSettings::skillEffectSwitch);
    ToggleAt("effectSwitch/on").SetIsOn(false);
    page_->Get<engine::Slider>("voiceBtn/voiceBar").SetValue(0.25F);
    page_->Get<engine::Slider>("bgSoundVoulmeBtn/voiceBar").SetValue(0.5F);
    // The volumes apply at once, though the settings keep what they were at the start.
    EXPECT_EQ(engine::TheMixer().MasterVolume(), 0.25F);
    EXPECT_EQ(OptionPage::gameVolume, 1);

    // The next start.
    battle::BattleSettings::crazyMode = false;
    // The live values go back to their defaults, as in a newly started game, so that only the
    // stored settings can bring the changed ones back.
    engine::app::SetFrameRateCap(std::nullopt);
    engine::TheMixer().SetMasterVolume(1);
    Start();
    EXPECT_TRUE(battle::BattleSettings::crazyMode);
    EXPECT_TRUE(ToggleAt("crazyMode/off").IsOn());
    EXPECT_FALSE(ToggleAt("crazyMode/on").IsOn());
    EXPECT_EQ(engine::app::FrameRateCap(), OptionPage::kLowFrameRate);
    EXPECT_TRUE(ToggleAt("gameLevel/off").IsOn());
    EXPECT_FALSE(ToggleAt("skillEffect/on").IsOn());
    EXPECT_FALSE(battle::BattleSettings::skillEffectSwitch);
    EXPECT_FALSE(ToggleAt("effectSwitch/on").IsOn());
    EXPECT_EQ(engine::TheMixer().MasterVolume(), 0.25F);
    // Unlike the volume checked before the restart, this static has now been read from the store
    // and holds the slider's 0.5.
    EXPECT_EQ(OptionPage::gameBgVolume, 0.5F);
    EXPECT_FLOAT_EQ(page_->Get<engine::Slider>("voiceBtn/voiceBar").Value(), 0.25F);
}

TEST_F(Settings, TracksStepWithinTheListAndAnEmptyListPlaysNothing) {
    struct Case {
        int32_t index, delta, count, expected;
        // Null when the step is allowed. EXPECT_STREQ takes two nulls as equal and a null against
        // a text as different.
        const char* refusal;
    };
    // A step past either end keeps the index and gives a refusal: 2 + 1 in a list of 3 stays 2. An
    // index that is already out of range is pulled in silently, 9 to 2 and -4 to 0. An empty list
    // gives -1, also without a refusal.
    for (const Case& c : std::vector<Case>{
             {0, -1, 3, 0, Pages::Option::kFirstTrack},
             {2, 1, 3, 2, Pages::Option::kLastTrack},
             {1, 1, 3, 2, nullptr},
             {1, -1, 3, 0, nullptr},
             {9, 0, 3, 2, nullptr},  // A stored track that the list no longer has.
             {-4, 0, 3, 0, nullptr},
             {0, 1, 0, -1, nullptr},
         }) {
        const auto step = Pages::Option::StepTrack(c.index, c.delta, c.count);
        EXPECT_EQ(step.index, c.expected) << c.index << " " << c.delta << " " << c.count;
        EXPECT_STREQ(step.refusal, c.refusal) << c.index << " " << c.delta << " " << c.count;
    }

    Start();
    // The button named last steps back and does not jump to the end: from track 0 it is refused,
    // and the stored index stays 0.
    TapOn(page_->At("soundList/last"));
    EXPECT_THAT(view_.Take(), ElementsAre("fly 当前第一首"));
    EXPECT_EQ(PlayerCache::RestoreInLocal<int32_t>("areaSoundIndex"), 0);
}

TEST_F(Settings, ASaveResetNeedsASectAnASCIICommaAndACleanName) {
    const PlanTable::MenPai* sect = PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(1);
    ASSERT_NE(sect, nullptr);
    struct Case {
        std::string text, refusal;
    };
    // In order: a full-width comma, a second ASCII comma, an empty name, a name with @ and a sect
    // that the table lacks. The first two share one refusal, since exactly one ASCII comma is
    // wanted.
    for (const Case& c : std::vector<Case>{
             {sect->Name + "，小虾米", "加个英文逗号写名字啊??"},
             {sect->Name + ",小,虾米", "加个英文逗号写名字啊??"},
             {sect->Name + ",", "名字不能为空"},
             {sect->Name + ",小@虾", "请文明用语"},
             {"无名派,小虾米", "对不起你输入的门派不存在"},
         }) {
        const auto checked = Pages::Option::CheckReset(c.text);
        // Stops the test before std::get, which throws when the variant holds the other
        // alternative.
        ASSERT_TRUE(std::holds_alternative<std::string>(checked)) << c.text;
        EXPECT_EQ(std::get<std::string>(checked), c.refusal) << c.text;
    }
    const auto accepted = Pages::Option::CheckReset(sect->Name + ",小虾米");
    ASSERT_TRUE(std::holds_alternative<Pages::Option::Reset>(accepted));
    // Compares addresses: the accepted reset points at the table's own record.
    EXPECT_EQ(std::get<Pages::Option::Reset>(accepted).sect, sect);
    EXPECT_EQ(std::get<Pages::Option::Reset>(accepted).name, "小虾米");
}

TEST_F(Settings, AGiftCodeIsRedeemedOnceByItsId) {
    auto& role = DataBase::GetRoleData();
    Start();
    TapOn(page_->At("input/btn"));
    EXPECT_THAT(view_.Take(), ElementsAre("fly 请先输入激活码"));

    const int64_t gold = role.GoldCnt;
    page_->Get<engine::InputField>("input").SetText("WELCOME");
    TapOn(page_->At("input/btn"));
    // The reward comes with the service's reply, some frames after the tap, so the test waits for
    // the gold to move.
    ASSERT_TRUE(PlayUntil([&] { return role.GoldCnt != gold; }, 10));
    EXPECT_EQ(role.GoldCnt, gold + 10000);
    EXPECT_THAT(role.UsedCode, ElementsAre(1));
    // The code stays in the field, so the next tap sends the same one again.
    EXPECT_EQ(page_->Get<engine::InputField>("input").GetText(), "WELCOME");
    TapOn(page_->At("input/btn"));
    // Shown returns all that was noted since the last Take, so this also holds that the successful
    // redemption flew no text.
    EXPECT_THAT(Shown(), ElementsAre("fly 礼包码已使用"));

    ItemList gained;
    // An id of 0 is refused before anything is given, so the gold below is unchanged.
    EXPECT_EQ(Pages::Option::Redeem(role, Data::ResGiftCodeReward{.Uid = 0}, gained), "激活码无效");
    EXPECT_EQ(role.GoldCnt, gold + 10000);
}

TEST_F(Settings, AGiftThatNamesOneItemTwiceShowsEachRecordAsItWasGained) {
    // The service's gifts are read afresh at each request.
    engine::WriteFileAtomically(folder.Path() / "data" / "bulletin.json", engine::AsBytes(R"({"notice": "",
        "gift_codes": [{"id": 7, "code": "TWICE", "reward": ["1331#5", "1331#3"]}]})"));
    auto& role = DataBase::GetRoleData();
    // Removes the stack first, so that the count of 5 + 3 = 8 below comes from the gift alone.
    role.Package.erase(1331);
    Start();
    page_->Get<engine::InputField>("input").SetText("TWICE");
    TapOn(page_->At("input/btn"));
    ASSERT_TRUE(PlayUntil([&] { return !view_.windows.empty(); }, 10));
    EXPECT_EQ(view_.windows[0].first, "恭喜获得");
    // The view keeps shared pointers to the records. Reading the cells anew each time would reveal
    // a record that the bag had changed.
    const auto shown = [this] { return support::Cells(view_.windows[0].second); };
    EXPECT_THAT(shown(), ElementsAre("1331#5", "1331#3"));
    EXPECT_EQ(role.GetItemCountByItemId(1331), 8);
    // Gains and spending while the window waits change the bag's stack, not what the window shows.
    role.AddItemToPackage(1331, 4, false);
    EXPECT_THAT(shown(), ElementsAre("1331#5", "1331#3"));
    // The stack stands at 8 + 4 = 12, so this spends all of it.
    DataBase::TakeItemFromPackage(1331, 12);
    EXPECT_THAT(shown(), ElementsAre("1331#5", "1331#3"));
    EXPECT_THAT(role.UsedCode, ElementsAre(7));
}

}  // namespace
