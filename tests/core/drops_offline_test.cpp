/*
 * Checks what kills yield, first as drops and then as earnings for time away. A drop is drawn in
 * two stages: a monster's Drop entries decide which tables are attached, then each attached line
 * is rolled by its own rate; RollDropsOfKills covers both for many kills. Offline earnings turn
 * the gap since OfflineTimeSec into kills, pay them on the current stage and move the stamp on, so
 * that the same time is not paid twice. Random totals are compared with their expected value
 * within a tolerance.
 */
#include "core/player/drops.h"
#include "core/player/offline_earnings.h"
#include "foundation/time/calendar.h"
#include "tests/core/player_fixture.h"

namespace {

using PlanTable::ConfigManager;
using testing::ElementsAre;
using testing::IsEmpty;

// The fixture has the same name as the namespace under test and hides it, which is why the calls
// below are written with a leading `::`.
class Drops : public test::PlayerTest {
protected:
    Drops() {
        // A rate of 50 means one time in 50, while 1 and 0 both mean that the line drops every
        // time.
        ConfigManager::dropRateMap["甲"] = {{.itemId = 1401, .count = 3, .rate = 50},
                                            {.itemId = 796, .count = 1, .rate = 1}};
        ConfigManager::dropRateMap["乙"] = {{.itemId = 1349, .count = 2, .rate = 0}};
    }
};

TEST_F(Drops, AttachesTablesByTheirChanceOutOf10000) {
    PlanTable::Monster monster;
    // Only the two 甲 entries attach: 10000 is certain and so is anything above it. A chance of 0,
    // one that is not a number, a missing one and an unknown table add nothing.
    monster.Drop = {"甲#10000", "乙#0", "无此表#10000", "乙#x", "甲#20000", "乙"};
    ::Drops::DropList list;
    ::Drops::RollDropTables(monster, list);
    const auto& first = ConfigManager::dropRateMap.at("甲");
    // The same table twice carries its lines twice; they are the configuration's own.
    EXPECT_THAT(list, ElementsAre(&first[0], &first[1], &first[0], &first[1]));

    monster.Drop = {"乙#2500"};
    int attached = 0;
    for (int draw = 0; draw < 4000; ++draw) {
        list.clear();
        ::Drops::RollDropTables(monster, list);
        // 乙 has a single line, so the list's size is 0 or 1 and the sum counts the draws that
        // attached it.
        attached += static_cast<int>(list.size());
    }
    // 4000 draws at 2500 in 10000 give 1000 on average with a deviation of about 27, so 90 allows
    // a little over three deviations.
    EXPECT_NEAR(attached, 1000, 90);
}

TEST_F(Drops, DropsEachLineByItsOwnRate) {
    const auto& first = ConfigManager::dropRateMap.at("甲");
    const auto& second = ConfigManager::dropRateMap.at("乙");
    const ::Drops::DropList list = {&first[0], &first[1], &second[0]};
    std::map<int32_t, int64_t> dropped;
    constexpr int kKills = 5000;
    for (int kill = 0; kill < kKills; ++kill) {
        ::Drops::RollDrops(list, [&dropped](int32_t item, int64_t count) { dropped[item] += count; });
    }
    EXPECT_EQ(dropped[796], kKills);       // a rate of 1
    EXPECT_EQ(dropped[1349], 2 * kKills);  // a rate of 0
    // 5000 kills at one in 50 make 100 drops of 3 items, so 300 are expected.
    EXPECT_NEAR(dropped[1401], 3.0 * kKills / 50, 90);

    const ItemList items = ::Drops::RollDropItems({&first[1], &second[0]});
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0]->ItemId, 796);
    // Item 796 gets a Uid of its own, while 1349 is known by its item id and carries its count of
    // 2 in one entry.
    EXPECT_NE(items[0]->Uid, 796);
    EXPECT_EQ(items[1]->Uid, 1349);
    EXPECT_EQ(items[1]->Count, 2);
}

TEST_F(Drops, DrawsManyKillsAtOnceWithTheSameChances) {
    PlanTable::Monster monster;
    monster.Drop = {"甲#2500", "乙#10000", "乙#0", "无此表#10000"};
    const ::Drops::DropTables tables = ::Drops::TablesOf(monster);
    const auto totals = [&tables](int64_t kills) {
        std::map<int32_t, int64_t> dropped;
        ::Drops::RollDropsOfKills(tables, kills, [&dropped](int32_t item, int64_t count) { dropped[item] += count; });
        return dropped;
    };
    // With no kills the callback must not run at all, since even a call with a count of 0 would
    // leave an entry in the map.
    EXPECT_THAT(totals(0), IsEmpty());

    constexpr int64_t kKills = 40000;
    std::map<int32_t, int64_t> one_by_one;
    ::Drops::DropList list;
    for (int64_t kill = 0; kill < kKills; ++kill) {
        list.clear();
        ::Drops::RollDropTables(tables, list);
        ::Drops::RollDrops(list, [&one_by_one](int32_t item, int64_t count) { one_by_one[item] += count; });
    }
    const std::map<int32_t, int64_t> at_once = totals(kKills);
    EXPECT_EQ(at_once.at(1349), 2 * kKills);  // always carried, always dropped
    EXPECT_EQ(one_by_one.at(1349), 2 * kKills);
    // A quarter carry 甲, which always drops 796 and one time in 50 three of 1401.
    for (const auto* dropped : std::array<const std::map<int32_t, int64_t>*, 2>{&at_once, &one_by_one}) {
        // A quarter of 40000 kills carry 甲, so about 10000 of item 796 are expected, and 10000 /
        // 50 * 3 = 600 of item 1401.
        EXPECT_NEAR(dropped->at(796), kKills / 4.0, 300);
        EXPECT_NEAR(dropped->at(1401), 3.0 * kKills / 4 / 50, 90);
    }
    // The total is 4294967294, which no longer fits 32 bits, so the counts must be carried in 64.
    EXPECT_EQ(totals(std::numeric_limits<int32_t>::max()).at(1349), 2 * int64_t{std::numeric_limits<int32_t>::max()});
}

class OfflineEarnings : public test::PlayerTest {
protected:
    static constexpr int64_t kStart = 1'800'000'000;
};

TEST_F(OfflineEarnings, KillsFollowTheTimeUpToADay) {
    // Gaps of up to 60 seconds give nothing. Beyond that there is one kill every two seconds,
    // rounded down: 61 gives 30 and 10801 gives 5400. Past 86400 seconds the result is a flat
    // 18000, however long the gap.
    const std::pair<int64_t, int32_t> cases[] = {
        {-5, 0},
        {60, 0},
        {61, 30},
        {600, 300},
        {3 * 3600 + 1, 5400},
        {86400, 43200},
        {86401, 18000},
        {30 * 86400, 18000},
        {std::numeric_limits<int64_t>::max(), 18000},
    };
    for (const auto& [gap, kills] : cases) EXPECT_EQ(Offline::KillsForGap(gap), kills) << gap;
}

TEST_F(OfflineEarnings, TheFirstCheckOnlyStartsTheCount) {
    Offline::CheckOfflineEarnings();
    // The check only asks for the time; the work is done when the answer arrives. No earlier stamp
    // has been set here, so the answer is stored as the starting point and nothing is paid.
    service.Answer(kStart);
    EXPECT_EQ(Role().OfflineTimeSec, kStart);
    EXPECT_THAT(view.Starting("window"), IsEmpty());
    EXPECT_EQ(Role().CurExp, 0);
}

TEST_F(OfflineEarnings, ShortAbsencesAddUpUntilTheyCount) {
    Role().OfflineTimeSec = kStart;
    // A refused gap must leave the stamp alone. If it moved at 40 or 60 seconds, short absences
    // would never add up to the 80 that are paid below as 40 kills.
    EXPECT_FALSE(Offline::GrantOfflineEarnings(Role(), kStart + 40));
    EXPECT_FALSE(Offline::GrantOfflineEarnings(Role(), kStart + 60));
    EXPECT_EQ(Role().OfflineTimeSec, kStart);
    const auto earnings = Offline::GrantOfflineEarnings(Role(), kStart + 80);
    ASSERT_TRUE(earnings);
    EXPECT_EQ(earnings->kills, 40);
    EXPECT_EQ(earnings->exp, 40 * 5);
    EXPECT_EQ(Role().OfflineTimeSec, kStart + 80);
    EXPECT_EQ(Role().OfflineGapTime, 80);
    // A clock that went back grants nothing, and the count goes on from there rather than waiting for it to return.
    EXPECT_FALSE(Offline::GrantOfflineEarnings(Role(), kStart));
    EXPECT_EQ(Role().OfflineTimeSec, kStart);
    EXPECT_EQ(Role().OfflineGapTime, 80);
    const auto after = Offline::GrantOfflineEarnings(Role(), kStart + 80);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->kills, 40);
}

TEST_F(OfflineEarnings, GrantsMinutesHoursAndDaysOnTheCurrentStage) {
    struct Case {
        int32_t stage;
        int64_t gap;
        int32_t kills;
        int64_t exp;
    };
    // On stage 60 a kill is worth 700000, so 43200 kills make 30240000000. The LL suffix matters
    // because 18000 * 700000 is 12600000000, too large for a 32-bit product.
    const Case cases[] = {
        {1, 10 * 60, 300, 300 * 5},
        {1, 5 * 3600, 9000, 9000 * 5},
        {60, 86400, 43200, 30'240'000'000},
        {60, 3 * 86400, 18000, 18000 * 700'000LL},
    };
    for (const Case& c : cases) {
        Role().CurMap = c.stage;
        Role().OfflineTimeSec = kStart;
        // Each case needs an empty bag, because the stack counts below are compared with this
        // grant alone.
        Role().Package.clear();
        const auto earnings = Offline::GrantOfflineEarnings(Role(), kStart + c.gap);
        ASSERT_TRUE(earnings);
        EXPECT_EQ(earnings->gapSec, c.gap);
        EXPECT_EQ(earnings->kills, c.kills) << c.gap;
        EXPECT_EQ(earnings->exp, c.exp) << c.gap;
        EXPECT_THAT(earnings->items, testing::Not(IsEmpty())) << c.gap;

        // One entry a stack, whatever the number of kills that dropped it, and all of it in the bag, which holds
        // copies: what the window shows stays as it was earned while the battle goes on adding to the stacks.
        std::set<int32_t> stacks;
        for (const auto& item : earnings->items) {
            // Equipment lies in the bag under its own Uid, other items under their item id. Gold
            // and diamonds are left out of the bag check.
            if (Extend::IsEquip(item->ItemType)) {
                EXPECT_EQ(Role().Package.at(item->Uid)->ItemId, item->ItemId);
            } else if (item->ItemId != DataBase::goldId && item->ItemId != DataBase::diamondId) {
                EXPECT_TRUE(stacks.insert(item->ItemId).second) << item->ItemId;
                EXPECT_EQ(Role().Package.at(item->ItemId)->Count, item->Count);
                const int64_t earned = item->Count;
                Role().AddItemToPackage(item->ItemId, 1, false);
                EXPECT_EQ(item->Count, earned) << item->ItemId;
            }
        }
    }
    EXPECT_EQ(Role().OfflineGapTime, 10 * 60 + 5 * 3600 + 4 * 86400);
    // The four gaps add up to 364200 seconds, and the achievement counts whole hours, here 101.
    EXPECT_EQ(Role().AchievementData.at("3"), (10 * 60 + 5 * 3600 + 4 * 86400) / 3600);
    EXPECT_GT(Role().Level, 100);
}

TEST_F(OfflineEarnings, ShowsTheWindowAlsoWhenNothingDropped) {
    ConfigManager::dropRateMap.clear();
    Role().OfflineTimeSec = kStart;
    Offline::CheckOfflineEarnings();
    service.Answer(kStart + 3661);
    EXPECT_THAT(view.Starting("window"),
                ElementsAre(fmt::format("window 挂机战斗额外收益{}", UtilsExtend::GetDay(3661))));
    EXPECT_THAT(view.window, IsEmpty());
    // 1830 kills of 5 experience each.
    int64_t experience = Role().CurExp;
    // Each level passed has taken its need out of CurExp, so adding those needs back gives the
    // whole grant, 9150.
    for (int32_t level = 1; level < Role().Level; ++level) {
        experience += ConfigManager::GetConfigById<PlanTable::LevelHP>(level)->upNeed;
    }
    EXPECT_EQ(experience, 1830 * 5);
}

TEST_F(OfflineEarnings, TheOfflineTimeStopsAtTheEndOf32Bits) {
    Role().OfflineTimeSec = kStart;
    // Only 100 seconds of room are left and 1000 are granted, so the total must stop at the
    // maximum instead of turning negative. The achievement follows from the capped value: 596523
    // hours.
    Role().OfflineGapTime = std::numeric_limits<int32_t>::max() - 100;
    ASSERT_TRUE(Offline::GrantOfflineEarnings(Role(), kStart + 1000));
    EXPECT_EQ(Role().OfflineGapTime, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Role().AchievementData.at("3"), std::numeric_limits<int32_t>::max() / 3600);
}

}  // namespace
