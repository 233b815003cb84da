#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/tasks/task_helper.h"
#include "foundation/time/calendar.h"
#include "pages/items/attribute_text.h"
#include "pages/meridians/meridian_rules.h"
#include "pages/training/training_page.h"
#include "pages/training/training_rules.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace Rules = Pages::Training;

constexpr int64_t kNow = 1'800'000'000;

const PlanTable::LianGong& Kind(int32_t id) {
    return *PlanTable::ConfigManager::GetConfigById<PlanTable::LianGong>(id);
}
const PlanTable::Practice& Level(int32_t level) {
    return *PlanTable::ConfigManager::GetConfigById<PlanTable::Practice>(level);
}
const PlanTable::Practicevalue& Event(int32_t id) {
    return *PlanTable::ConfigManager::GetConfigById<PlanTable::Practicevalue>(id);
}

/// A draw that always gives the same event, and counts how often it was asked.
struct FixedDraw {
    const PlanTable::Practicevalue* event;
    int32_t* draws;
    const PlanTable::Practicevalue* operator()() const {
        ++*draws;
        return event;
    }
};

class Training : public support::PagesTest {
protected:
    Training() {
        Role().GoldCnt = 1'000'000;
        Role().DiamondCnt = 0;
    }

    static DataBase::RoleData& Role() { return DataBase::GetRoleData(); }
    /// The exercise unlocked at a level and experience, and in training when `train`.
    static Data::KongFuInfo& Give(int32_t kind, int32_t level, int32_t exp = 0, bool train = true) {
        auto& info = Role().KongFuLevel[kind];
        info = std::make_shared<Data::KongFuInfo>(Data::KongFuInfo{.CnfId = kind, .Level = level, .Exp = exp});
        if (train) Rules::Select(Role(), kind, kNow);
        return *info;
    }
    /// One group's exercises, as the page passes them.
    static std::vector<const PlanTable::LianGong*> GroupOf(int32_t kind) {
        for (const Rules::Group& group : Rules::Groups()) {
            for (const auto* row : group.rows) {
                if (row->Id == kind) return group.rows;
            }
        }
        return {};
    }
    Rules::Draw Fixed(int32_t event) { return FixedDraw{&Event(event), &draws_}; }

    int32_t draws_ = 0;
};

TEST_F(Training, TheExercisesComeInTheirThreeGroupsInTableOrder) {
    const std::vector<Rules::Group> groups = Rules::Groups();
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].name, "练上肢");
    EXPECT_EQ(groups[1].name, "练下肢");
    EXPECT_EQ(groups[2].name, "练耐力");
    for (size_t g = 0; g < groups.size(); ++g) {
        ASSERT_EQ(groups[g].rows.size(), 5);
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(groups[g].rows[i]->Id, static_cast<int32_t>(g * 5 + i + 1));
    }
}

TEST_F(Training, AnExerciseNeedsTheOneBeforeItAndItsPriceAndIsPaidForOnce) {
    struct Case {
        int32_t kind;
        int64_t gold, diamonds;
        std::optional<std::string> refusal;
    };
    // Exercise 6 is the first of its group: only its price counts. 7 costs the premium currency.
    for (const Case& c : std::vector<Case>{
             {2, 1'000'000, 0, "前置训练种类未解锁"},
             {1, 19, 0, "金币不足20"},
             {1, 20, 0, std::nullopt},
             {6, 50'000, 0, std::nullopt},
             {7, 1'000'000, 199, "前置训练种类未解锁"},
         }) {
        Role().KongFuLevel.clear();
        Role().GoldCnt = c.gold;
        Role().DiamondCnt = c.diamonds;
        EXPECT_EQ(Rules::CheckUnlock(Role(), Kind(c.kind), GroupOf(c.kind)), c.refusal) << c.kind;
    }
    Role().KongFuLevel.clear();
    Give(6, 1, 0, false);
    Role().DiamondCnt = 199;
    EXPECT_EQ(Rules::CheckUnlock(Role(), Kind(7), GroupOf(7)), "珍宝不足200");

    // An exercise without a price cannot be unlocked at all.
    PlanTable::LianGong priceless = Kind(1);
    priceless.upNeed.clear();
    Role().KongFuLevel.clear();
    const std::vector<const PlanTable::LianGong*> alone{&priceless};
    EXPECT_EQ(Rules::CheckUnlock(Role(), priceless, alone), "无法解锁");

    // A second question answered for the same exercise pays nothing more.
    Role().GoldCnt = 100;
    EXPECT_EQ(Rules::UnlockQuestion(Kind(1)), "需求金币 * 20 解锁练冲拳");
    EXPECT_TRUE(Rules::Unlock(Role(), Kind(1), GroupOf(1)));
    EXPECT_FALSE(Rules::Unlock(Role(), Kind(1), GroupOf(1)));
    EXPECT_EQ(Role().GoldCnt, 80);
    ASSERT_TRUE(Rules::Info(Role(), 1));
    EXPECT_EQ(Rules::Info(Role(), 1)->Level, 1);
    EXPECT_EQ(Rules::Info(Role(), 1)->Exp, 0);
    EXPECT_EQ(Rules::CheckUnlock(Role(), Kind(1), GroupOf(1)), "");
}

TEST_F(Training, ATickTrainsOnlyTheExerciseChosenAndGainsOneLevelAtMost) {
    // Nothing in training: the tick only notes its time.
    EXPECT_EQ(Rules::Tick(Role(), 5, kNow, false, Fixed(21)), std::nullopt);
    EXPECT_EQ(Role().LastLianGongTimeSec, kNow);
    EXPECT_EQ(draws_, 0);

    Data::KongFuInfo& other = Give(1, 5, 3, false);
    Data::KongFuInfo& trained = Give(2, 1);
    // Event 21 gives 50 experience: enough for several levels at once, which come one a tick.
    const auto outcome = Rules::Tick(Role(), 3, kNow + 10, false, Fixed(21));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(draws_, 3);
    EXPECT_EQ(outcome->exp, 150);
    EXPECT_TRUE(outcome->levelUp);
    EXPECT_EQ(outcome->shown, &Event(21));
    EXPECT_EQ(trained.Level, 2);
    EXPECT_EQ(trained.Exp, 150 - Level(1).Exp);
    EXPECT_EQ(Role().LastLianGongTimeSec, kNow + 10);
    EXPECT_EQ(other.Level, 5);
    EXPECT_EQ(other.Exp, 3);

    // What is left over gives the next level on the next tick, with the little that tick brings.
    const int32_t before = trained.Exp;
    ASSERT_TRUE(Rules::Tick(Role(), 1, kNow + 20, false, Fixed(1)));
    EXPECT_EQ(trained.Level, 3);
    EXPECT_EQ(trained.Exp, before + 1 - Level(2).Exp);
}

TEST_F(Training, TheEventsItemsGoToTheBagGatheredPerItem) {
    Give(1, 1);
    Role().Package.clear();
    // Event 7 gives one "初级领悟点" each time.
    const auto outcome = Rules::Tick(Role(), 40, kNow, false, Fixed(7));
    ASSERT_TRUE(outcome);
    ASSERT_EQ(outcome->items.size(), 1);
    EXPECT_EQ(outcome->items[0]->ItemId, 1200);
    EXPECT_EQ(outcome->items[0]->Count, 40);
    EXPECT_EQ(Role().GetItemCountByItemId(1200), 40);
    // What the tick brought stays as it was while the bag's stack goes on.
    Role().AddItemToPackage(1200, 2, false);
    EXPECT_EQ(outcome->items[0]->Count, 40);
}

TEST_F(Training, TheGameMakesUpWholeTicksSinceTheLastOneOnceAtTheStart) {
    struct Case {
        int64_t last;
        int32_t missed;
    };
    for (const Case& c : std::vector<Case>{{kNow - 9, 0},
                                           {kNow - 10, 1},
                                           {kNow - 19, 1},
                                           {kNow - 25, 2},
                                           {kNow - 86'400, 8'640},
                                           // A clock set back, and a record that never ticked, make up nothing.
                                           {kNow + 3'600, 0},
                                           {0, 0}}) {
        EXPECT_EQ(Rules::MissedTicks(c.last, kNow), c.missed) << c.last;
    }

    // A character that never trained only starts the clock.
    Give(1, 1);
    Role().LastLianGongTimeSec = 0;
    EXPECT_EQ(Rules::CatchUp(Role(), kNow, Fixed(1)), std::nullopt);
    EXPECT_EQ(Role().LastLianGongTimeSec, kNow);

    // A day away: all its events in one tick, a single level, and the clock at the start.
    const auto outcome = Rules::CatchUp(Role(), kNow + 86'400, Fixed(1));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(draws_, 8'640);
    EXPECT_EQ(Rules::Info(Role(), 1)->Level, 2);
    EXPECT_EQ(Rules::Info(Role(), 1)->Exp, 8'640 - Level(1).Exp);
    EXPECT_EQ(Role().LastLianGongTimeSec, kNow + 86'400);
    // Made up once: the same start again finds nothing missed.
    EXPECT_EQ(Rules::CatchUp(Role(), kNow + 86'405, Fixed(1)), std::nullopt);
    EXPECT_EQ(draws_, 8'640);

    // A clock set back a day makes up nothing, and the time from there on counts.
    EXPECT_EQ(Rules::CatchUp(Role(), kNow + 5, Fixed(1)), std::nullopt);
    EXPECT_EQ(Role().LastLianGongTimeSec, kNow + 5);
    ASSERT_TRUE(Rules::CatchUp(Role(), kNow + 3'605, Fixed(1)));
    EXPECT_EQ(draws_, 8'640 + 360);
}

TEST_F(Training, AnExerciseStopsAtTheTopLevelWithItsAttributes) {
    const int32_t top = Rules::TopLevel();
    ASSERT_EQ(top, 99);
    Data::KongFuInfo& info = Give(3, top - 1, 1'000'000);
    for (int tick = 0; tick < 5; ++tick) Rules::Tick(Role(), 1, kNow, false, Fixed(1));
    EXPECT_EQ(info.Level, top);
    EXPECT_EQ(info.Exp, Level(top).Exp);
    EXPECT_THAT(Rules::BarOf(&info).exp, "6800/6800");
    EXPECT_EQ(Rules::BarOf(&info).fill, 1.0F);

    // A record from before the stop keeps its level, its fifth star and what the top level grants.
    const int64_t topHp = Rules::LevelAttribute(info).Hp;
    ASSERT_GT(topHp, 0);
    info.Level = top + 1;
    info.Exp = 12;
    Role().GetRoleAttribute();
    EXPECT_EQ(Role().OldLianGongAttribute->Hp, topHp);
    EXPECT_EQ(Rules::LevelAttribute(info).Hp, topHp);
    EXPECT_EQ(Rules::Stars(info.Level), 5);
    // Trained on, it gathers experience but no level, and its bar has no need to show.
    ASSERT_TRUE(Rules::Tick(Role(), 1, kNow, false, Fixed(1)));
    EXPECT_EQ(info.Level, top + 1);
    EXPECT_GT(info.Exp, 12);
    EXPECT_EQ(Rules::BarOf(&info).exp, "-/-");
}

TEST_F(Training, AStoredExerciseWithoutARowIsPassedOver) {
    // In training, but locked or unknown to the tables: nothing is trained and nothing breaks.
    Role().KongFuData = std::make_shared<Data::KongFuData>(Data::KongFuData{.CurSelectLianGong = 4});
    EXPECT_EQ(Rules::Tick(Role(), 1, kNow, false, Fixed(1)), std::nullopt);
    Role().KongFuLevel[99] = std::make_shared<Data::KongFuInfo>(Data::KongFuInfo{.CnfId = 99, .Level = 40});
    Role().KongFuData->CurSelectLianGong = 99;
    EXPECT_EQ(Rules::Tick(Role(), 1, kNow, false, Fixed(1)), std::nullopt);
    EXPECT_EQ(Rules::Selected(Role()), nullptr);
    EXPECT_FALSE(Rules::Select(Role(), 99, kNow));
    // Nor does it pay for meridian points.
    EXPECT_EQ(Pages::Meridians::MaxPoints(Role()), 0);
}

TEST_F(Training, BarsShowLevelsExperienceAndAStarEveryTwentyLevels) {
    const Rules::Bar locked = Rules::BarOf(nullptr);
    EXPECT_EQ(locked.level, "Lv.0");
    EXPECT_EQ(locked.exp, "-/-");
    EXPECT_EQ(locked.fill, 1.0F);
    struct Case {
        int32_t level;
        int32_t stars;
    };
    for (const Case& c : std::vector<Case>{{1, 0}, {19, 0}, {20, 1}, {39, 1}, {40, 2}, {99, 4}}) {
        const Data::KongFuInfo info{.CnfId = 1, .Level = c.level, .Exp = 1};
        const Rules::Bar bar = Rules::BarOf(&info);
        EXPECT_EQ(bar.stars, c.stars) << c.level;
        EXPECT_EQ(bar.level, "Lv." + std::to_string(c.level));
        EXPECT_EQ(bar.exp, "1/" + std::to_string(Level(c.level).Exp));
    }
    // A level the table lacks shows no experience and leaves the fill.
    const Data::KongFuInfo beyond{.CnfId = 1, .Level = 100, .Exp = 5};
    EXPECT_EQ(Rules::BarOf(&beyond).exp, "-/-");
    EXPECT_EQ(Rules::BarOf(&beyond).fill, std::nullopt);
}

/// The page on screen, with the scheduler that runs its tick.
class TrainingPage : public Training {
protected:
    TrainingPage() { world_.Root().AddComponent<TaskHelper>(); }

    void Open() {
        page_ = &Show("strengthBody/exercisePage");
        Step(2);
    }
    StrengthBody& Page() const { return page_->Get<StrengthBody>(); }
    engine::Node& Slot(int32_t kind) const { return *Page().SlotOf(kind); }
    std::string BarText(int32_t kind, const char* part) const {
        return Slot(kind).Get<engine::Text>(std::string("bar/") + part).GetText();
    }
    bool DetailShown() const { return page_->At("info").ActiveSelf(); }

    engine::Node* page_ = nullptr;
};

TEST_F(TrainingPage, TheTickTrainsEveryTenSecondsShownOrNot) {
    Data::KongFuInfo& info = Give(1, 1);
    Role().LastLianGongTimeSec = UtilsExtend::CurTimeOfSeconds();
    Open();
    EXPECT_EQ(BarText(1, "Level"), "Lv.1");
    EXPECT_EQ(BarText(1, "ExpInfo"), "0/2");
    EXPECT_TRUE(Slot(1).At("on").ActiveSelf());
    EXPECT_FALSE(Slot(2).At("on").ActiveSelf());

    Play(9.5);
    EXPECT_EQ(info.Exp, 0);
    Play(1);
    // Every event gives at least one: after the first tick the tip shows it, over the picture.
    EXPECT_TRUE(info.Level == 2 || info.Exp >= 1);
    EXPECT_TRUE(page_->At("thisRole/tip").ActiveSelf());
    EXPECT_THAT(page_->Get<engine::Text>("thisRole/tip").GetText(), testing::HasSubstr("\n练功值+"));
    EXPECT_EQ(BarText(1, "Level"), "Lv." + std::to_string(info.Level));

    // Hidden, the page trains on, and shows what it did when it comes back.
    page_->SetActive(false);
    const int32_t level = info.Level;
    const int32_t exp = info.Exp;
    Play(20);
    EXPECT_TRUE(info.Level > level || info.Exp > exp);
    page_->SetActive(true);
    Step();
    EXPECT_EQ(BarText(1, "Level"), "Lv." + std::to_string(info.Level));
}

TEST_F(TrainingPage, TheStartMakesUpTheTimeAwayInOneTick) {
    Data::KongFuInfo& info = Give(1, 1);
    // Two missed ticks bring at least the two that level 1 needs, and one level only.
    const int64_t start = UtilsExtend::CurTimeOfSeconds();
    Role().LastLianGongTimeSec = start - 25;
    Open();
    EXPECT_EQ(info.Level, 2);
    // Opening plays a few frames, which may cross into the next second.
    EXPECT_GE(Role().LastLianGongTimeSec, start);
    EXPECT_LE(Role().LastLianGongTimeSec, UtilsExtend::CurTimeOfSeconds());
    EXPECT_EQ(BarText(1, "Level"), "Lv.2");
    EXPECT_THAT(view_.Take(), ElementsAre("fly 练冲拳 等级提升"));
}

TEST_F(TrainingPage, ALockedCardUnlocksAfterTheQuestionAndShowsItsFirstLevel) {
    Open();
    EXPECT_EQ(BarText(1, "Level"), "Lv.0");
    EXPECT_TRUE(Slot(1).Find("locked Mark of parent")->ActiveSelf());
    TapOn(Slot(2));
    EXPECT_THAT(view_.Take(), ElementsAre("fly 前置训练种类未解锁"));
    TapOn(Slot(1));
    EXPECT_THAT(view_.Take(), ElementsAre("confirm 需求金币 * 20 解锁练冲拳"));
    EXPECT_EQ(Role().GoldCnt, 1'000'000);
    view_.yes();
    EXPECT_EQ(Role().GoldCnt, 1'000'000 - 20);
    EXPECT_EQ(BarText(1, "Level"), "Lv.1");
    EXPECT_EQ(BarText(1, "ExpInfo"), "0/2");
    EXPECT_FALSE(Slot(1).Find("locked Mark of parent")->ActiveSelf());
    // The totals take the new exercise in.
    EXPECT_NE(extendItemShowCell::GetAttributeText(*Role().OldLianGongAttribute), "");

    // Now it trains after its own question, on every tap, also while it trains, and the last tick's time stands.
    const int64_t lastTick = Role().LastLianGongTimeSec = UtilsExtend::CurTimeOfSeconds() - 5;
    for (int tap = 0; tap < 2; ++tap) {
        TapOn(Slot(1));
        EXPECT_THAT(view_.Take(), ElementsAre("confirm 是否确定训练 练冲拳 ?"));
        view_.yes();
        EXPECT_EQ(Rules::Selected(Role()), &Kind(1));
        EXPECT_TRUE(Slot(1).At("on").ActiveSelf());
        EXPECT_EQ(Role().LastLianGongTimeSec, lastTick);
    }
}

TEST_F(TrainingPage, ACardOpenAtTheStartAsksOnlyToChangeAndCountsFromTheChange) {
    Give(1, 1);
    Give(2, 1, 0, false);
    Open();
    TapOn(Slot(1));
    EXPECT_THAT(view_.Take(), IsEmpty());
    Role().LastLianGongTimeSec = UtilsExtend::CurTimeOfSeconds() - 5;
    TapOn(Slot(2));
    EXPECT_THAT(view_.Take(), ElementsAre("confirm 是否确定训练 练掌劈 ?"));
    const int64_t asked = UtilsExtend::CurTimeOfSeconds();
    view_.yes();
    EXPECT_EQ(Rules::Selected(Role()), &Kind(2));
    EXPECT_GE(Role().LastLianGongTimeSec, asked);
    EXPECT_FALSE(Slot(1).At("on").ActiveSelf());
    EXPECT_TRUE(Slot(2).At("on").ActiveSelf());
}

TEST_F(TrainingPage, DetailsShowWhileThePointerRestsOrAFingerHolds) {
    Give(2, 20, 0, false);
    Give(1, 1);
    Open();
    const engine::Vec2 middle = Slot(2).WorldBounds().Center();
    // The mouse over the card shows what the exercise gives at its level, and leaving it hides that.
    engine::input::PointerMove(0, middle);
    Step();
    ASSERT_TRUE(DetailShown());
    EXPECT_EQ(page_->Get<engine::Text>("info/info/slot/name").GetText(), "练掌劈");
    const Data::KongFuInfo info{.CnfId = 2, .Level = 20};
    EXPECT_EQ(page_->Get<engine::Text>("info/info/attribute").GetText(),
              extendItemShowCell::GetAttributeText(Rules::LevelAttribute(info), "\n"));
    engine::input::PointerMove(0, {5, 5});
    Step();
    EXPECT_FALSE(DetailShown());

    // A finger held on the card reads it and picks nothing; a short tap asks.
    engine::input::PointerDown(1, middle);
    Step();
    EXPECT_TRUE(DetailShown());
    Play(StrengthBody::kHoldSeconds + 0.1);
    engine::input::PointerUp(1, middle);
    Step(6);
    EXPECT_FALSE(DetailShown());
    EXPECT_THAT(view_.Take(), IsEmpty());
    TapOn(Slot(2));
    EXPECT_THAT(view_.Take(), ElementsAre("confirm 是否确定训练 练掌劈 ?"));
}

TEST_F(TrainingPage, TheSwitchShowsTheChartAndItsTotals) {
    Give(1, 40, Level(40).Exp - 1);
    Role().PulseLevelMap[1] = 2;
    Open();
    const std::string training = extendItemShowCell::GetAttributeText(*Role().OldLianGongAttribute, "");
    TapOn(page_->At("thisRole/jingMaiBtn"));
    EXPECT_FALSE(page_->At("kongfuList").ActiveSelf());
    EXPECT_TRUE(page_->At("jingMaiInfo").ActiveSelf());
    EXPECT_EQ(page_->Get<engine::Text>("thisRole/Title").GetText(), StrengthBody::kMeridianTitle);
    engine::Node& rows = page_->At("thisRole/Attribute/Viewport/Content");
    // Point 1 gives 500 health a point.
    EXPECT_EQ(rows.Child(0).Get<engine::Text>().GetText(), "气血:1000");
    // A level gained under the chart leaves its totals on the list.
    Page().FlashSlotState(1);
    ASSERT_EQ(Role().KongFuLevel[1]->Level, 41);
    EXPECT_EQ(page_->Get<engine::Text>("thisRole/Title").GetText(), StrengthBody::kMeridianTitle);
    EXPECT_EQ(rows.Child(0).Get<engine::Text>().GetText(), "气血:1000");
    TapOn(page_->At("thisRole/jingMaiBtn"));
    EXPECT_TRUE(page_->At("kongfuList").ActiveSelf());
    EXPECT_NE(rows.Child(0).Get<engine::Text>().GetText(), "气血:1000");
    EXPECT_FALSE(training.empty());
}

}  // namespace
