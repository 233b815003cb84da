#include <gmock/gmock.h>

#include "core/battle/battle_manager.h"
#include "core/battle/role.h"
#include "core/config/config_manager.h"
#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_source.h"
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

}  // namespace
