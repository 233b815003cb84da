#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "engine/input/raycast.h"
#include "engine/platform/app.h"
#include "engine/scene/lifecycle.h"
#include "engine/tween/tween_runner.h"
#include "net/http/service_provider.h"
#include "service/server.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/tips_manager.h"
#include "shell/ui/top_ui.h"
#include "tests/shell/game_screen_fixture.h"

namespace {

class Manager : public support::GameScreen {
protected:
    explicit Manager(const std::string& server = "") : GameScreen(server) {}

    /// The dialog nodes that show now.
    std::vector<engine::Node*> Dialogs() {
        std::vector<engine::Node*> shown;
        for (const auto& child : world_.Root().At("game").Children()) {
            if (child->Name() == "tipPage" && child->ActiveSelf()) shown.push_back(child.get());
        }
        return shown;
    }
    std::string Message(const engine::Node& dialog) const { return TextAt(dialog, "window/msgWin/port/Content/msg"); }
    void TapAndWait(const engine::Node& dialog, std::string_view button) {
        Tap(dialog, button);
        Play(0.1);
    }
    /// Plays until the first dialog's message starts with `text`. An upload ends once its thread has tried, in real
    /// time: each frame leaves it a moment, however busy the machine.
    [[nodiscard]] bool PlayUntilDialog(std::string_view text) {
        return PlayUntil([&] {
            const auto dialogs = Dialogs();
            if (!dialogs.empty() && Message(*dialogs[0]).starts_with(text)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return false;
        });
    }
    /// The floating messages that show now.
    static std::vector<std::string> Afloat() {
        std::vector<std::string> texts;
        for (const auto& child : Utils::GetCanvas()->Children()) {
            if (child->Name() == "floatMsg" && child->ActiveSelf()) texts.push_back(TextAt(*child, ""));
        }
        return texts;
    }
};

/// A local service that does not know the device's login, as when it has lapsed, and so refuses each upload and says
/// why.
struct LapsedService {
    static constexpr const char* kReason = "登录已失效，存档未能同步";

    engine::TemporaryFolder folder;
    service::Server server{{.data = folder.Path() / "data", .content = folder.Path() / "content"}};
};

class Refused : public LapsedService, public Manager {
protected:
    Refused() : Manager(server.Address()) { ServiceProvider::SetLoginToken("lapsed"); }
};

TEST_F(Manager, WithoutACharacterTheLoginWaitsAndNothingRuns) {
    UIManager& manager = Make(false);
    Play(70);
    EXPECT_FALSE(manager.GameStarted());
    EXPECT_EQ(storage_.writes, 0) << "no repeating save runs before the game starts";
    EXPECT_EQ(UIManager::GetUI(UIManager::UIType::TopUI), &world_.Root().At("game/root/topUI"));
    const engine::TweenRunner& tweens = world_.Tweens();
    EXPECT_GE(tweens.Capacity(), 1300);
    EXPECT_EQ(tweens.SequenceCapacity(), 100);
    EXPECT_FALSE(tweens.DebugMode());
    EXPECT_TRUE(tweens.SafeMode());

    // The advert layer names its version at error level as it starts; past that, nothing may be logged.
    EXPECT_THAT(problems_.Take(), testing::ElementsAre(testing::StartsWith("version ======")));
    // The bar's buttons open pages that do not exist yet: a tap does nothing, and logs nothing.
    Tap(world_.Root().At("game/root/topUI"), "rank");
    Play(0.1);
    EXPECT_THAT(problems_.Take(), testing::IsEmpty());
}

TEST_F(Manager, HoldingBackAsksOnceAndAConfirmedExitQuitsWithoutALogin) {
    UIManager& manager = Make(false);
    manager.ConfirmExit();
    manager.ConfirmExit();  // the key is still held in the next frame
    ASSERT_EQ(Dialogs().size(), 1U);
    EXPECT_EQ(Message(*Dialogs()[0]), UIManager::kExitText);

    TapAndWait(*Dialogs()[0], "window/noBtn");
    EXPECT_TRUE(Dialogs().empty());
    manager.ConfirmExit();
    ASSERT_EQ(Dialogs().size(), 1U) << "after no, the next press asks again";

    TapAndWait(*Dialogs()[0], "window/yesBtn");
    EXPECT_EQ(engine::app::ExitCode(), 0);
}

TEST_F(Manager, AConfirmedExitQuitsAfterAFailedUploadIsRead) {
    ServiceProvider::SetLoginToken("token");
    UIManager& manager = Make(false);
    manager.ConfirmExit();
    TapAndWait(*Dialogs().at(0), "window/yesBtn");
    // Nothing listens at the service's address, so the upload fails, and the player is told once.
    ASSERT_TRUE(PlayUntilDialog(DataBase::uploadFailedText));
    EXPECT_FALSE(engine::app::ExitCode());
    TapAndWait(*Dialogs().at(0), "window/confirmBtn");
    EXPECT_EQ(engine::app::ExitCode(), 0);
}

TEST_F(Refused, TheServicesReasonIsReadOnceAndTheExitStillQuits) {
    UIManager& manager = Make(true);
    Step(2);
    ASSERT_TRUE(manager.GameStarted());

    // The twenty minutes' upload: the service's alert, and nothing afloat after it.
    clock_.Advance(UIManager::kUploadMills / 1000);
    ASSERT_TRUE(PlayUntilDialog(kReason));
    TapAndWait(*Dialogs().at(0), "window/confirmBtn");
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_THAT(Afloat(), testing::IsEmpty());

    manager.ConfirmExit();
    TapAndWait(*Dialogs().at(0), "window/yesBtn");
    ASSERT_TRUE(PlayUntilDialog(kReason));
    EXPECT_FALSE(engine::app::ExitCode());
    TapAndWait(*Dialogs().at(0), "window/confirmBtn");
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(engine::app::ExitCode(), 0);
    problems_.Take();
}

TEST_F(Manager, AFaultOfTheTablesEndsTheGameWithAWordAndLeavesTheSaveAsItIs) {
    PlanTable::ConfigManager::drop_table_source = []() -> std::vector<PlanTable::DropTableText> {
        throw std::logic_error("Building 1 has a row of level 2 already");
    };
    const std::string save = DataBase::RoleDataToString(Data::RoleData{.Level = 12, .RoleName = "令狐冲"});
    storage_.values[std::string(DataBase::roleDataKey)] = save;
    UIManager& manager = world_.Root().AddChild("game").AddComponent<UIManager>();
    Play(70);

    EXPECT_FALSE(manager.GameStarted());
    ASSERT_EQ(Dialogs().size(), 1U);
    EXPECT_EQ(Message(*Dialogs()[0]), UIManager::kBrokenTablesText);
    EXPECT_THAT(problems_.Take(), testing::Contains(testing::HasSubstr("a fault of the program")));
    TapAndWait(*Dialogs()[0], "window/confirmBtn");
    EXPECT_EQ(engine::app::ExitCode(), 0);
    engine::Lifecycle::Quit(world_.Root());
    EXPECT_EQ(storage_.writes, 0);
    EXPECT_THAT(storage_.values, testing::ElementsAre(testing::Pair(std::string(DataBase::roleDataKey), save)));
    problems_.Take();
}

TEST_F(Manager, TapsPlayPooledRipplesThatComeBackAfterTheirLastFrame) {
    UIManager& manager = Make(false);
    EXPECT_EQ(manager.IdleClickEffects(), size_t{UIManager::kClickPool});
    const auto shown = [&] {
        std::vector<engine::Node*> ripples;
        for (const auto& child : world_.Root().At("game").Children()) {
            if (child->Name() == "click" && child->ActiveSelf()) ripples.push_back(child.get());
        }
        return ripples;
    };
    EXPECT_TRUE(shown().empty());

    // A tap on a picture that does nothing itself ripples where it landed.
    const engine::Node& bar = world_.Root().At("game/root/topUI/expBar");
    engine::input::Tap(bar);
    Step();
    ASSERT_EQ(shown().size(), 1U);
    const engine::Vec2 at = shown()[0]->WorldPosition();
    const engine::Vec2 tapped = engine::input::CenterOf(bar);
    EXPECT_NEAR(at.x, tapped.x, 1);
    EXPECT_NEAR(at.y, tapped.y, 1);

    // Six at once: the pool grows by one, and all six come back when they have played.
    for (int tap = 1; tap < UIManager::kClickPool + 1; ++tap) {
        engine::input::Tap(bar);
        Step();
    }
    EXPECT_EQ(shown().size(), size_t{UIManager::kClickPool + 1});
    EXPECT_EQ(manager.IdleClickEffects(), 0U);
    Play(3);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(manager.IdleClickEffects(), size_t{UIManager::kClickPool + 1});
    problems_.Take();
}

TEST_F(Manager, TheGameCountsOnlineTimeAndSavesEveryMinuteOnItsOwnClock) {
    DataBase::GetRoleData().OnlineGapTime = 3590;
    UIManager& manager = Make(true);
    Step(2);
    ASSERT_TRUE(manager.GameStarted());
    EXPECT_FALSE(world_.Root().At("game/root/loadingPage").ActiveSelf());

    const auto& role = DataBase::GetRoleData();
    const std::string hours = PlanTable::ConfigManager::AchievementKey(5, "");
    Play(5.05);
    EXPECT_EQ(role.OnlineGapTime, 3595);
    Play(5);
    EXPECT_EQ(role.OnlineGapTime, 3600);
    EXPECT_EQ(role.AchievementData.Find(hours) ? *role.AchievementData.Find(hours) : 0, 1);

    // Ten minutes in the background count one step, not a hundred and twenty.
    clock_.Advance(600);
    Step();
    EXPECT_EQ(role.OnlineGapTime, 3605);

    const int before = storage_.writes;
    Play(59);
    EXPECT_EQ(storage_.writes, before) << "the minute's save came with the overdue pass and is next due a minute on";
    Play(2);
    EXPECT_EQ(storage_.writes, before + 1);
    problems_.Take();
}

TEST_F(Manager, GoingToTheBackgroundSavesAndWaitsForTheDisk) {
    UIManager& manager = Make(true);
    Step(2);
    ASSERT_TRUE(manager.GameStarted());
    const int before = storage_.writes;

    engine::Lifecycle::Focus(world_.Root(), true);
    EXPECT_EQ(storage_.writes, before);
    engine::Lifecycle::Focus(world_.Root(), false);
    EXPECT_EQ(storage_.writes, before + 1);
    EXPECT_EQ(storage_.writesWaitedFor, before + 1) << "the save made on leaving is on the disk before the game goes";
    problems_.Take();
}

}  // namespace
