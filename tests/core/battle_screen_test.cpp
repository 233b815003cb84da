#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/battle/battle_screen.h"
#include "core/player/role_data.h"
#include "engine/audio/audio_source.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/tasks/task_helper.h"
#include "tests/support/engine_test.h"
#include "tests/support/shipped_config.h"

// The battle on the battle page's template, in a world without a window, on the task scheduler.
namespace {

int CountNodes(const engine::Node& node) {
    int count = 1;
    for (const auto& child : node.Children()) count += CountNodes(*child);
    return count;
}

class BattleScreenTest : public support::EngineTest {
protected:
    BattleScreenTest() {
        test::LoadShippedConfig();
        DataBase::ClearData(*PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(3), "试剑客");
        int64_t need = 0;
        for (int32_t level = 1; level < 30; ++level) {
            need += PlanTable::ConfigManager::GetConfigById<PlanTable::LevelHP>(level)->upNeed;
        }
        DataBase::GetRoleData().AddExp(need);
        DataBase::GetRoleData().CurMap = 3;
    }

    /// More fighters standing on the field than make a crowd.
    static std::vector<std::unique_ptr<battle::FighterView>> Crowd(battle::BattleScreen& screen) {
        std::vector<std::unique_ptr<battle::FighterView>> crowd;
        for (int fighter = 0; fighter <= battle::BattleScreen::kCrowd; ++fighter) {
            crowd.push_back(screen.NewFighterView());
            crowd.back()->SetShown(true);
        }
        return crowd;
    }
    /// The texts afloat over the page, each with its scale.
    static std::vector<std::pair<std::string, float>> Afloat(const engine::Node& page) {
        std::vector<std::pair<std::string, float>> texts;
        for (const auto& text : page.At("hitTextPool").Children()) {
            if (text->ActiveSelf()) texts.emplace_back(text->Get<engine::Text>().GetText(), text->Scale().x);
        }
        return texts;
    }

    engine::Node& ui_ = world_.Root().AddChild("ui");
    TaskHelper& tasks_ = ui_.AddComponent<TaskHelper>();
};

TEST_F(BattleScreenTest, AFighterPlaysAClipByItsWholePath) {
    engine::Node& page = Show("battle/battlePage");
    battle::BattleScreen screen(page);
    const auto fighter = screen.NewFighterView();
    const auto playing = [&page] {
        std::vector<std::string> clips;
        for (const auto* source : page.GetComponentsInChildren<engine::AudioSource>()) {
            if (source->IsPlaying()) clips.push_back(source->Clip()->path);
        }
        return clips;
    };
    fighter->PlaySound("voice_p/不存在", 1);
    EXPECT_THAT(playing(), testing::IsEmpty());
    fighter->PlaySound("voice_p/受伤超额", 1);
    EXPECT_THAT(playing(), testing::ElementsAre("voice_p/受伤超额"));
}

TEST_F(BattleScreenTest, TheBattleRunsOnItsPageAndLeavesNothingBehind) {
    engine::Node& page = Show("battle/battlePage");
    battle::BattleManager* manager = battle::BattleManager::GetInstance();
    ASSERT_TRUE(manager);
    manager->StartBattle();
    Play(1);
    EXPECT_EQ(page.Get<engine::Text>("battleField/mapName").GetText(), "赤霞庄");
    EXPECT_EQ(page.At("battleField/rolePool").ChildCount(), 7);
    EXPECT_NE(page.Get<engine::Text>("battleField/MainRoleHpBar/Text").GetText().find("试剑客"), std::string::npos);
    // The stage is fought on its own field, and a move to another brings that one's.
    const auto ground = [&page] { return page.Get<engine::Image>("battleField/ground").GetSprite()->path; };
    EXPECT_EQ(ground(), "scene_p/field/3");
    DataBase::GetRoleData().CurMap = 4;
    manager->ChangeMap(*PlanTable::ConfigManager::GetConfigById<PlanTable::GameMap>(4));
    EXPECT_EQ(ground(), "scene_p/field/4");
    EXPECT_EQ(page.Get<engine::Text>("battleField/mapName").GetText(), "荷塘村");
    DataBase::GetRoleData().CurMap = 3;
    manager->ChangeMap(*PlanTable::ConfigManager::GetConfigById<PlanTable::GameMap>(3));
    Play(1);

    // Fighters are placed by the middle of their figures, so that whole figures stand within the field.
    Play(5);
    const engine::Rect field = page.At("battleField/rolePool").WorldBounds();
    for (const auto& fighter : page.At("battleField/rolePool").Children()) {
        if (!fighter->ActiveSelf()) continue;
        const engine::Rect figure = fighter->WorldBounds();
        EXPECT_GE(figure.min.y, field.min.y - 1) << fighter->Path();
        EXPECT_LE(figure.max.y, field.max.y + 1) << fighter->Path();
    }

    ASSERT_TRUE(PlayUntil([&] { return !DataBase::GetRoleData().MapBossKill.empty(); }, 120));
    Play(120);
    // The rising texts and effects are pooled: their layer grows to the most afloat at once, which a field of few
    // fighters, whose every text rises, keeps well under the cap of hit texts.
    const engine::Node& texts = page.At("hitTextPool");
    const int nodes = CountNodes(page) - CountNodes(texts);
    const int tweens = engine::tween::Count();
    Play(240);
    EXPECT_LE(CountNodes(page) - CountNodes(texts), nodes + 10);
    EXPECT_LE(texts.ChildCount(), battle::BattleScreen::kTextsAfloat);
    EXPECT_LE(engine::tween::Count(), tweens + 50);
    for (const auto& problem : problems_.Take()) {
        EXPECT_EQ(problem.find("prefab"), std::string::npos) << problem;
    }
}

}  // namespace

// On a field of a few fighters, as the first stages have, every text rises: blows and dodges however many come from
// one fighter, each healing apart and as large as a blow, and every skill's name, until more than 200 are afloat.
TEST_F(BattleScreenTest, OnAFieldOfFewEveryTextRises) {
    engine::Node& page = Show("battle/battlePage");
    battle::BattleScreen screen(page);
    constexpr int kFew = 8;
    std::vector<std::unique_ptr<battle::FighterView>> few;
    few.reserve(kFew);
    for (int fighter = 0; fighter < kFew; ++fighter) few.push_back(screen.NewFighterView());
    ASSERT_FALSE(screen.Crowded());
    const engine::Vec2 middle = page.WorldBounds().Center();
    const auto lanes = std::make_shared<battle::BattleScreen::TextLanes>();
    for (int blow = 0; blow < 10; ++blow) {
        EXPECT_NE(screen.RiseText("-123456", battle::TextTone::Damage, middle, blow == 0, lanes), nullptr) << blow;
    }
    screen.RiseHeal("", 40, middle, lanes);
    screen.RiseHeal("", 2, middle, lanes);
    screen.SideText("独孤九剑", middle, false);
    screen.SideText("独孤九剑", middle, false);
    Play(0.6);
    std::map<std::string, std::vector<float>> scales;
    for (const auto& [text, scale] : Afloat(page)) scales[text].push_back(scale);
    EXPECT_EQ(scales["-123456"].size(), 10U);
    EXPECT_THAT(scales["-123456"], testing::Contains(testing::FloatEq(3)));
    EXPECT_THAT(scales["+40"], testing::ElementsAre(testing::FloatEq(2)));
    EXPECT_THAT(scales["+2"], testing::ElementsAre(testing::FloatEq(2)));
    EXPECT_EQ(scales["独孤九剑"].size(), 2U);
    Play(1);
    EXPECT_TRUE(Afloat(page).empty());

    int risen = 0;
    for (int blow = 0; blow < 210; ++blow) {
        risen += screen.RiseText("-1", battle::TextTone::Damage, middle, false, nullptr) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(risen, battle::BattleScreen::kTextsAfloat + 1);
}

// Rising texts in a crowd: each stays readable, clear of the others, of the name labels and of the bars, and on the
// screen.
TEST_F(BattleScreenTest, RisingTextsKeepClearOfOneAnotherOfLabelsAndOfTheBars) {
    engine::Node& page = Show("battle/battlePage");
    battle::BattleScreen screen(page);
    const auto crowd = Crowd(screen);
    engine::Node& pool = page.At("hitTextPool");
    // Where the letters of the texts afloat are, which is narrower than their nodes.
    const auto afloat = [&pool] {
        std::vector<engine::Rect> shown;
        for (int i = 0; i < pool.ChildCount(); ++i) {
            const engine::Node& text = pool.Child(i);
            if (!text.ActiveSelf()) continue;
            const engine::Vec2 half = text.Get<engine::Text>().PreferredSize(2000) * text.Scale() / 2;
            shown.push_back({text.WorldPosition() - half, text.WorldPosition() + half});
        }
        return shown;
    };
    const auto apart = [](const engine::Rect& a, const engine::Rect& b) {
        return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
    };
    const engine::Vec2 middle = page.WorldBounds().Center();

    // One fighter's blows go side by side, up to its limit; another's at the same place wait for room.
    const auto lanes = std::make_shared<battle::BattleScreen::TextLanes>();
    for (int blow = 0; blow < battle::BattleScreen::kTextsPerFighter + 2; ++blow) {
        screen.RiseText("-123456", battle::TextTone::Damage, middle, false, lanes);
    }
    screen.RiseText("-654321", battle::TextTone::Damage, middle, false,
                    std::make_shared<battle::BattleScreen::TextLanes>());
    Play(0.5);
    std::vector<engine::Rect> shown = afloat();
    ASSERT_EQ(shown.size(), battle::BattleScreen::kTextsPerFighter);
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) EXPECT_TRUE(apart(shown[i], shown[j])) << i << " and " << j;
    }
    Play(1);
    EXPECT_TRUE(afloat().empty());

    // A text that would rise through a shown name label does not come; one that starts above it does.
    engine::Node& label = page.At("battleField").AddChild("label");
    label.SetSize({120, 34});
    label.SetWorldPosition(middle + engine::Vec2{0, 60});
    screen.KeepClear(label);
    screen.RiseText("-1", battle::TextTone::Damage, middle, false, nullptr);
    EXPECT_TRUE(afloat().empty());
    screen.RiseText("-1", battle::TextTone::Damage, middle + engine::Vec2{0, 80}, false, nullptr);
    EXPECT_EQ(afloat().size(), 1);
    Play(1.5);

    // At the screen's edge and under the bars with their strip of buffs, the whole rise stays on the field.
    const float bars = page.At("battleField/MainRoleHpBar/buffList").WorldBounds().min.y;
    const engine::Rect whole = page.WorldBounds();
    screen.RiseText("-987654321", battle::TextTone::Damage, {whole.min.x, bars - 10}, true, nullptr);
    screen.SideText("独孤九剑", {whole.max.x, bars - 10}, false);
    ASSERT_EQ(afloat().size(), 2);
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        for (const engine::Rect& text : afloat()) {
            EXPECT_GE(text.min.x, whole.min.x) << frame;
            EXPECT_LE(text.max.x, whole.max.x) << frame;
            EXPECT_LE(text.max.y, bars) << frame;
        }
    }
}

// Depth: the nearer of two fighters, lower on the field, covers the other whatever either did last; the names and bars
// of all stand over every figure and follow their own; effects and rising texts play over them, the texts on top.
TEST_F(BattleScreenTest, FightersAreDrawnByDepthUnderEveryNameBarEffectAndText) {
    engine::Node& page = Show("battle/battlePage");
    battle::BattleScreen screen(page);
    engine::Node& field = page.At("battleField/rolePool");
    std::vector<std::unique_ptr<battle::FighterView>> fighters;
    for (const float y : {-80.0F, 60.0F, -200.0F, 10.0F}) {
        fighters.push_back(screen.NewFighterView());
        fighters.back()->SetPosition({0, y});
        fighters.back()->SetNameLabel("木桩", true);
    }
    const auto feet = [&field] {
        std::vector<float> drawn;
        for (const auto& child : field.Children()) drawn.push_back(child->AnchoredPosition().y);
        return drawn;
    };
    screen.SortByDepth();
    const float half = fighters[0]->Size().y / 2;
    EXPECT_EQ(feet(), (std::vector<float>{60 - half, 10 - half, -80 - half, -200 - half}));

    // One walks to the front and leaps at another: the figure goes alone, and its name and bars follow it.
    fighters[1]->SetPosition({0, -300});
    fighters[1]->Dash({200, -250}, {0, -300}, 0.2F, 0.2F);
    Play(0.1);
    screen.SortByDepth();
    EXPECT_LT(feet()[3], -200 - half);
    const engine::Node& tags = page.At("battleField/roleTags");
    ASSERT_EQ(tags.ChildCount(), field.ChildCount());
    for (int i = 0; i < field.ChildCount(); ++i) {
        EXPECT_EQ(tags.Child(i).AnchoredPosition(), field.Child(i).AnchoredPosition()) << i;
    }

    // What is drawn later covers what was drawn before.
    const auto* skill = [] {
        for (const auto* row : PlanTable::ConfigManager::GetConfigList<PlanTable::Skill>()) {
            if (!row->ReleaseEffect.empty() &&
                engine::FindAsset<engine::Atlas>("skill_p/" + row->ReleaseEffect + "/hit"))
                return row;
        }
        return static_cast<const PlanTable::Skill*>(nullptr);
    }();
    ASSERT_TRUE(skill);
    // Aside, clear of the fighters' names.
    screen.RiseText("-12", battle::TextTone::Damage, page.WorldBounds().min + engine::Vec2{150, 200}, false, nullptr);
    screen.PlayEffect("skill_p/" + skill->ReleaseEffect + "/hit", {0, 0}, {}, 0, {});
    std::vector<const engine::Node*> drawn;
    const std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
        if (!node.ActiveSelf()) return;
        drawn.push_back(&node);
        for (const auto& child : node.Children()) walk(*child);
    };
    walk(page);
    const auto at = [&drawn](const engine::Node& node) { return std::ranges::find(drawn, &node) - drawn.begin(); };
    const engine::Node& texts = page.At("hitTextPool");
    ASSERT_EQ(texts.ChildCount(), 3);  // the effect, the text kept for measuring, and the text
    const engine::Node& effect = texts.Child(0);
    const engine::Node& text = texts.Child(texts.ChildCount() - 1);
    EXPECT_EQ(text.Get<engine::Text>().GetText(), "-12");
    EXPECT_GT(at(tags.Child(0).At("name")), at(field.Child(field.ChildCount() - 1).At("img")));
    EXPECT_GT(at(effect), at(tags.Child(tags.ChildCount() - 1).At("hp")));
    EXPECT_GT(at(text), at(effect));
}

TEST_F(BattleScreenTest, EffectImagesAreTakenFromThePoolUnturnedAndParkedWhenGivenBack) {
    engine::Node& page = Show("battle/battlePage");
    battle::BattleScreen screen(page);
    engine::Node& first = screen.getFlyImage();
    engine::Node& second = screen.getFlyImage();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(page.At("hitTextPool").ChildCount(), 2);

    first.SetRotation(30);
    screen.releaseFlyImage(first);
    screen.releaseFlyImage(second);
    EXPECT_EQ(screen.IdleFlyImages(), 2U);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(first.WorldPosition(), (engine::Vec2{5000, 5000}));

    // The first given back is the first taken again, shown and without its old turn.
    engine::Node& again = screen.getFlyImage();
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.ActiveSelf());
    EXPECT_EQ(again.Rotation(), 0);
    EXPECT_EQ(screen.IdleFlyImages(), 1U);
    EXPECT_EQ(page.At("hitTextPool").ChildCount(), 2);
}

// In a crowd, healing is merged per fighter and kept to a few over the field, so that a regenerating crowd leaves room
// for blows.
TEST_F(BattleScreenTest, HealingIsMergedAndKeptFewInACrowd) {
    engine::Node& page = Show("battle/battlePage");
    battle::BattleScreen screen(page);
    const auto crowd = Crowd(screen);
    engine::Node& pool = page.At("hitTextPool");
    const auto shown = [&pool] {
        std::vector<std::string> texts;
        for (const auto& text : pool.Children()) {
            if (text->ActiveSelf()) texts.push_back(text->Get<engine::Text>().GetText());
        }
        return texts;
    };
    const engine::Rect whole = page.WorldBounds();
    const auto lanes = std::make_shared<battle::BattleScreen::TextLanes>();
    const engine::Vec2 middle = whole.Center();
    screen.RiseHeal("", 40, middle, lanes);
    screen.RiseHeal("", 2, middle, lanes);
    screen.RiseHeal("吸血", 5, middle, lanes);
    EXPECT_EQ(shown(), (std::vector<std::string>{"+42", "吸血+5"}));
    // The sum is the fighter's, not read back from what is shown. It grows within the room its text was placed with;
    // beyond, the next one rises apart.
    screen.RiseHeal("吸血", 400, middle, lanes);
    screen.RiseHeal("吸血", 5000, middle, lanes);
    EXPECT_EQ(shown(), (std::vector<std::string>{"+42", "吸血+405", "吸血+5000"}));
    Play(1.5);
    EXPECT_TRUE(shown().empty());
    // Once landed, the next healing starts afresh; a sum stops at the top of a count.
    screen.RiseHeal("吸血", INT64_MAX - 1, middle, lanes);
    screen.RiseHeal("吸血", 3, middle, lanes);
    EXPECT_EQ(shown(), (std::vector<std::string>{"吸血+" + std::to_string(INT64_MAX)}));
    Play(1.5);

    // A crowd spread over the field heals at once.
    for (int fighter = 0; fighter < 15; ++fighter) {
        const engine::Vec2 at{whole.min.x + 80 + 80 * static_cast<float>(fighter), middle.y - 100};
        screen.RiseHeal("", 7, at, std::make_shared<battle::BattleScreen::TextLanes>());
    }
    EXPECT_EQ(shown().size(), battle::BattleScreen::kHealsAfloat);
    // Blows still rise beside them.
    screen.RiseText("-99", battle::TextTone::Damage, middle + engine::Vec2{0, 100}, false, nullptr);
    EXPECT_EQ(shown().size(), battle::BattleScreen::kHealsAfloat + 1);
}
