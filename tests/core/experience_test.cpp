/*
 * Checks how the character record takes in experience and counts progress. AddExp turns a gain
 * into levels and tells the fighter and the view, whose recorded calls the tests read back;
 * levels, kills, stages, hours and collections also end up in AchievementData. The maps compared
 * here list their entries in the order they were first added, not by key, so the order of the
 * calls is part of what is expected.
 */
#include "tests/core/player_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Type = DataBase::RoleData::AchievenmentType;

class Experience : public test::PlayerTest {
protected:
    static int64_t UpNeed(int32_t level) {
        return PlanTable::ConfigManager::GetConfigById<PlanTable::LevelHP>(level)->upNeed;
    }
};

TEST_F(Experience, BelowTheNextLevelOnlyMovesTheBar) {
    Role().AddExp(29);
    EXPECT_EQ(Role().Level, 1);
    EXPECT_EQ(Role().CurExp, 29);
    EXPECT_THAT(view.shown, ElementsAre("level"));
    EXPECT_THAT(Role().AchievementData, IsEmpty());
    // The counters are summed, so one check covers all three: without a new level the fighter is
    // not touched.
    EXPECT_EQ(fighter.refills + fighter.refreshes + fighter.levelUps, 0);
}

TEST_F(Experience, ALevelRefillsTheFighterAndCounts) {
    Role().AddExp(30);
    EXPECT_EQ(Role().Level, 2);
    EXPECT_EQ(Role().CurExp, 0);
    EXPECT_EQ(fighter.refills, 1);
    EXPECT_EQ(fighter.levelUps, 1);
    EXPECT_THAT(Role().AchievementData, ElementsAre(Pair("2", 2)));
    EXPECT_THAT(view.shown, ElementsAre("top", "level"));

    // The 307 points pay for levels 2 and 3 (100 + 200) and leave 7. The fighter is refilled once
    // for the whole gain, not once a level.
    Role().AddExp(100 + 200 + 7);  // two levels at once
    EXPECT_EQ(Role().Level, 4);
    EXPECT_EQ(Role().CurExp, 7);
    EXPECT_EQ(fighter.refills, 2);
    EXPECT_EQ(Role().AchievementData.at("2"), 4);
}

TEST_F(Experience, OffersTheGiftOnlyToAGainThatEndsOnLevel35) {
    struct Case {
        int64_t exp;
        bool confirm;
        int32_t level;
        bool offered;
        bool learned;
    };
    // What counts is the level on which the gain ends. The last case passes through 35 and stops
    // on 36, so no offer is made. Learning the skill also needs the confirmation.
    const Case cases[] = {
        {UpNeed(34), true, 35, true, true},
        {UpNeed(34), false, 35, true, false},
        {UpNeed(34) + UpNeed(35), true, 36, false, false},
    };
    for (const Case& c : cases) {
        Role().Level = 34;
        Role().CurExp = 0;
        Role().RoleSkills.clear();
        view.shown.clear();
        view.confirm = c.confirm;
        Role().AddExp(c.exp);
        EXPECT_EQ(Role().Level, c.level);
        EXPECT_EQ(view.Starting("confirm").size(), c.offered ? 1U : 0U) << c.level;
        EXPECT_EQ(Role().CheckHaveSkill(618), c.learned);
        EXPECT_EQ(view.Starting("address").size(), c.learned ? 1U : 0U);
    }
}

TEST_F(Experience, AtTheTopLevelSpendsALevelsWorthAndStillCountsTheLevelsGained) {
    Role().Level = 294;
    // The first need pays for level 295. There the bar is full again, so a level's worth is spent
    // without a new level, which leaves 7.
    Role().AddExp(UpNeed(294) + UpNeed(295) + 7);
    EXPECT_EQ(Role().Level, 295);
    EXPECT_EQ(Role().CurExp, 7);
    EXPECT_EQ(fighter.refills, 1);
    EXPECT_EQ(Role().AchievementData.at("2"), 295);
    EXPECT_EQ(view.Starting("top").size(), 1U);

    Role().AddExp(UpNeed(295));
    EXPECT_EQ(Role().Level, 295);
    EXPECT_EQ(Role().CurExp, 7);
    EXPECT_EQ(fighter.refills, 1);

    // Adding this to the 7 already held would overflow, so the sum is held at the maximum. One
    // level's worth is then taken off, and only one, however much remains.
    Role().AddExp(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Role().CurExp, std::numeric_limits<int64_t>::max() - UpNeed(295));
}

TEST_F(Experience, AGainTooLargeToCountIsNotWrappedRound) {
    Role().AddExp(std::numeric_limits<int64_t>::max());
    // By now the character is at the top with a huge remainder, so this second gain would wrap to
    // a negative number if it were simply added.
    Role().AddExp(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Role().Level, 295);
    EXPECT_GT(Role().CurExp, 0);
}

TEST_F(Experience, CountsTrackedAchievementsOnly) {
    // Monsters 61 and 121 share one entry, which reaches 3, while 62 belongs to none and is
    // ignored. Added counts stop at the 32-bit maximum, and a value that is set keeps the highest
    // seen: 500 does not replace 800.
    Role().CompleteAchievement(Type::KillMon, 1, "61");
    Role().CompleteAchievement(Type::KillMon, 1, "61");
    Role().CompleteAchievement(Type::KillMon, 1, "121");
    Role().CompleteAchievement(Type::KillMon, 1, "62");
    Role().CompleteAchievement(Type::Yabiao, 1);
    Role().CompleteAchievement(Type::GainItem, std::numeric_limits<int64_t>::max(), "3009");
    Role().CompleteAchievement(Type::GainItem, 5, "3009");
    Role().CompleteAchievement(Type::GainItem, 5, "3008");
    Role().CompleteAchievementSetVal(Type::BattleCnt, 800);
    Role().CompleteAchievementSetVal(Type::BattleCnt, 500);
    Role().CompleteAchievementSetVal(Type::Offline, 3, "1");
    EXPECT_THAT(Role().AchievementData,
                ElementsAre(Pair("1-1#61#121", 3), Pair("6", 1), Pair("4-3009", std::numeric_limits<int32_t>::max()),
                            Pair("9", 800)));
}

TEST_F(Experience, CountsKillsAtlasPointsClearedStagesAndCollections) {
    Role().AddMapPoint(61);  // 20 points on stage 1
    Role().AddMapPoint(61);
    Role().AddMapPoint(1);  // 1 point
    EXPECT_THAT(Role().MapBossKill, ElementsAre(Pair(61, 2), Pair(1, 1)));
    // Two kills at 20 points and one at 1 make 41, all on stage 1.
    EXPECT_THAT(Role().MapRecordDic, ElementsAre(Pair(1, 41)));
    EXPECT_TRUE(Role().CheckMonHavekill(61));
    EXPECT_FALSE(Role().CheckMonHavekill(121));

    Role().NewEnterMap(3);
    // Entering a stage again must not count twice: three calls clear two stages.
    Role().NewEnterMap(3);
    Role().NewEnterMap(1);
    EXPECT_THAT(Role().PassMap, ElementsAre(Pair(3, true), Pair(1, true)));
    EXPECT_TRUE(Role().CheckMapPass(1));
    EXPECT_FALSE(Role().CheckMapPass(2));
    EXPECT_EQ(Role().AchievementData.at("8"), 2);

    // Seconds are kept and whole hours counted, so the 5 that complete 3600 make the first hour.
    Role().AddOnlineTime(3595);
    Role().AddOnlineTime(5);
    EXPECT_EQ(Role().OnlineGapTime, 3600);
    EXPECT_EQ(Role().AchievementData.at("5"), 1);

    Role().BoxEquipCollection[5] = std::make_shared<Data::GameItem>();
    Role().BoxEquipCollection[796] = std::make_shared<Data::GameItem>();
    Role().CountCollections();
    EXPECT_EQ(Role().AchievementData.at("7"), 2);
}

}  // namespace
