#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/battle/battle_manager.h"
#include "core/battle/role.h"
#include "core/config/config_manager.h"
#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "foundation/time/calendar.h"
#include "shell/ui/top_ui.h"
#include "tests/shell/game_screen_fixture.h"

namespace {

using testing::AnyOf;
using testing::Each;
using testing::HasSubstr;
using testing::StartsWith;
using UIType = UIManager::UIType;

class BattleStart : public support::GameScreen {
protected:
    static int32_t Kills() {
        int32_t kills = 0;
        for (const auto& [monster, count] : DataBase::GetRoleData().MapBossKill) kills += count;
        return kills;
    }
};

TEST_F(BattleStart, TheGameShowsTheRunningBattleUnderTheTopBar) {
    // A character as its creation leaves it: the sect's skills slotted and its starting goods.
    const auto* sect = PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(1);
    ASSERT_NE(sect, nullptr);
    DataBase::ClearData(*sect, "令狐冲", {});
    UIManager& manager = Make(true);
    Step(2);
    ASSERT_TRUE(manager.GameStarted());

    // The page is made among the main pages and stays shown; the bars of the root are drawn over it.
    engine::Node* page = UIManager::GetUI(UIType::BattlePage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Parent(), manager.uiGroup.Get());
    EXPECT_TRUE(page->ActiveInHierarchy());
    const engine::Node& bar = world_.Root().At("game/root/topUI");
    EXPECT_GT(bar.SiblingIndex(), manager.uiGroup->SiblingIndex());
    EXPECT_THAT(TextAt(bar, "NameLevel"), StartsWith("令狐冲  Lv."));

    auto* battle = battle::BattleManager::GetInstance();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->MainRole(), nullptr) << "the battle started";
    EXPECT_FALSE(battle->GetEnemyList().empty()) << "the first wave is on the field";
    EXPECT_TRUE(battle->MainRole()->View().Shown());
    for (const battle::Role* enemy : battle->GetEnemyList()) EXPECT_TRUE(enemy->View().Shown());

    // A minute of play kills monsters, the record counts them, and the levels they bring play on the top bar.
    const int32_t before = Kills();
    const int32_t level = DataBase::GetRoleData().Level;
    Play(60);
    EXPECT_GT(Kills(), before);
    ASSERT_GT(DataBase::GetRoleData().Level, level);
    EXPECT_GT(TopUI::instance->IdleEffects(), 0U) << "the top bar played a level-up and took it back";
    // Past the advert layer's version line, only the minute's ping to the absent service may complain.
    EXPECT_THAT(problems_.Take(), Each(AnyOf(StartsWith("version ======"), HasSubstr("Couldn't connect"))));
}

// The boss button is bound as every button of the game: a tap clicks, and a second tap while it punches calls no second
// boss.
TEST_F(BattleStart, TheBossButtonClicksAndCallsOneBoss) {
    const auto* sect = PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(1);
    ASSERT_NE(sect, nullptr);
    DataBase::ClearData(*sect, "令狐冲", {});
    const auto* stage = PlanTable::ConfigManager::GetConfigById<PlanTable::GameMap>(DataBase::GetRoleData().CurMap);
    ASSERT_NE(stage, nullptr);
    // The stage's elite was beaten once, so the button shows on a move to the stage.
    DataBase::GetRoleData().MapBossKill[PlanTable::ConfigManager::GetMonsterByName(stage->EliteMon)->Id] = 1;
    Make(true);
    Step(2);
    auto* battle = battle::BattleManager::GetInstance();
    ASSERT_NE(battle, nullptr);
    battle->ChangeMap(*stage);
    engine::Node& button = UIManager::GetUI(UIType::BattlePage)->At("battleField/BossBtn");
    ASSERT_TRUE(button.ActiveInHierarchy());

    const auto clicking = [this] {
        for (const auto* source : world_.Root().GetComponentsInChildren<engine::AudioSource>()) {
            if (source->IsPlaying() && source->Clip() && source->Clip()->path == "etc_p/click") return true;
        }
        return false;
    };
    const auto bosses = [battle] {
        return std::ranges::count_if(battle->GetEnemyList(), [](const battle::Role* enemy) {
            return enemy->kindOfRole == battle::RoleKind::Boss;
        });
    };
    EXPECT_FALSE(clicking());
    Tap(button);
    EXPECT_TRUE(clicking());
    Tap(button);
    EXPECT_EQ(bosses(), 0) << "the boss comes once the press has shown";
    Play(0.5);
    EXPECT_EQ(bosses(), 1);
    EXPECT_FALSE(button.ActiveInHierarchy());
    problems_.Take();
}

// The battle plays on behind the other pages and draws nothing there; whatever its page shows is current in the first
// frame in which it shows again.
TEST_F(BattleStart, ThePageShownAgainShowsTheBattleAsItStands) {
    const auto* sect = PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(1);
    ASSERT_NE(sect, nullptr);
    DataBase::ClearData(*sect, "令狐冲", {});
    Make(true);
    Step(2);
    auto* battle = battle::BattleManager::GetInstance();
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(PlayUntil([battle] { return battle->MainRole() && !battle->GetEnemyList().empty(); }, 10));
    engine::Node& page = *UIManager::GetUI(UIType::BattlePage);
    const auto strip = [&page](const char* bar) {
        std::vector<std::string> names;
        const engine::Node& list = page.At(std::string("battleField/") + bar + "/buffList");
        for (const auto& item : list.Children()) {
            if (item->ActiveSelf()) names.push_back(TextAt(*item, "Text"));
        }
        return names;
    };
    const auto fill = [&page](const char* bar) {
        return page.Get<engine::Image>(std::string("battleField/") + bar + "/val").FillAmount();
    };

    UIManager::ClosePanel(UIType::BattlePage);
    battle::Role& main = *battle->MainRole();
    battle::Role& monster = *battle->GetEnemyList().front();
    const std::string mainText = TextAt(page, "battleField/MainRoleHpBar/Text");
    const std::vector<std::string> mainStrip = strip("MainRoleHpBar");
    // Behind another page: the main fighter loses three quarters of its HP, takes 金钟罩 (buff 5) and swallows a pill,
    // and a monster is hit to half.
    main.SetCurHp(main.hpMax / 4);
    main.FlashHpBarState();
    main.MakeBuff(1, "5#2#100#0", main);
    DataBase::GetRoleData().DrugBuff =
        std::make_shared<Data::Buff>(Data::Buff{.Id = 20, .EndMills = UtilsExtend::CurTimeOfMills() + 600000});
    battle->FlashMainRoleState(false);
    monster.SetCurHp(monster.hpMax / 2);
    monster.FlashHpBarState();
    EXPECT_EQ(TextAt(page, "battleField/MainRoleHpBar/Text"), mainText) << "a hidden battle draws nothing";
    EXPECT_EQ(strip("MainRoleHpBar"), mainStrip);

    UIManager::OpenPanel(UIType::BattlePage);
    const float rate = main.HpRate();
    EXPECT_NEAR(rate, 0.25, 0.01);
    EXPECT_EQ(TextAt(page, "battleField/MainRoleHpBar/Text"), fmt::format("令狐冲  {:.1f}%", rate * 100));
    EXPECT_FLOAT_EQ(fill("MainRoleHpBar"), rate);
    std::vector<std::string> names;
    for (const auto& [id, buff] : main.roleBuffList) names.push_back(buff.buffCnf->Name);
    EXPECT_THAT(names, testing::Contains("金钟罩"));
    EXPECT_EQ(strip("MainRoleHpBar"), names);
    EXPECT_TRUE(page.At("battleField/BossHpBar").ActiveSelf());
    EXPECT_EQ(TextAt(page, "battleField/BossHpBar/Text"), monster.monName + "  50.0%");
    EXPECT_FLOAT_EQ(fill("BossHpBar"), monster.HpRate());
    // The first frame keeps what was drawn: no fill left running from before the page was hidden undoes it.
    Step(1);
    EXPECT_FLOAT_EQ(fill("MainRoleHpBar"), main.HpRate());
    problems_.Take();
}

}  // namespace
