/*
 * Checks the maps derived from the tables, the growth formula behind the long numeric columns and
 * the parser of drop tables. The first test mostly works on maps of its own, while the others read
 * the real configuration. Tests that use a derived map or a name call GetInstance first, because
 * that fills them.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "core/config/config_manager.h"
#include "core/config/drop_table.h"
#include "tables/catalogue/growth_series.h"

namespace PlanTable {
namespace {

using testing::ElementsAre;

/// A row class that no table holds.
struct Unbuilt : ConfigBase {
    static constexpr std::string_view kTableName = "Unbuilt";
};

TEST(Lookups, ASecondTableOfOneNameIsRefusedAndAMissingOneGivesNone) {
    TableMap tables;
    RowMap rows;
    rows.try_emplace(1, std::make_shared<ConfigBase>());
    AddTable(tables, "Item", std::move(rows));
    // The refused table is empty, so a size of 1 afterwards proves that the first one was neither
    // replaced nor cleared.
    EXPECT_THROW(AddTable(tables, "Item", RowMap()), std::logic_error);
    EXPECT_EQ(tables.Find("Item")->size(), 1U) << "the first stays";

    // Likewise a second row of one building's level.
    ConfigManager::BuildLevels levels;
    Build first;
    first.Id = 1;
    first.Type = 2;
    first.Levels = 3;
    // The copy differs only in its Id. Type and Levels form the key, so it still collides with
    // `first`.
    Build again = first;
    again.Id = 2;
    ConfigManager::AddBuildLevel(levels, first);
    EXPECT_THROW(ConfigManager::AddBuildLevel(levels, again), std::logic_error);
    // Compares addresses: the map points at the row it was given rather than at a copy, so rows
    // must live as long as the map is read.
    EXPECT_EQ(*levels.Find(2)->Find(3), &first);
    again.Levels = 4;
    ConfigManager::AddBuildLevel(levels, again);
    EXPECT_EQ(levels.Find(2)->size(), 2U);

    EXPECT_TRUE(ConfigManager::GetConfigList<Unbuilt>().empty());
    EXPECT_EQ(ConfigManager::GetConfigById<Unbuilt>(1), nullptr);
}

TEST(Lookups, TheDerivedMapsHoldEveryRowUnderItsKey) {
    ConfigManager::GetInstance();
    EXPECT_EQ(ConfigManager::GetItemByName("金币")->Id, 3000);
    EXPECT_EQ(ConfigManager::GetMonsterByName(ConfigManager::GetConfigById<Monster>(121)->Name)->Id, 121);
    EXPECT_EQ(ConfigManager::GetConfigList<Global>().front(), ConfigManager::GetGlobalCnf());

    for (const Build* row : ConfigManager::GetConfigList<Build>()) {
        EXPECT_EQ(*ConfigManager::buildTypeMap.Find(row->Type)->Find(row->Levels), row) << row->Id;
    }
    // Each stage lists its ten atlas tiers in order, and each of its monsters names the last.
    for (const auto& [stage, tiers] : ConfigManager::mapCnfListDic) {
        // An assertion that ends the test, since tiers.back() below needs a list that is not
        // empty.
        ASSERT_EQ(tiers.size(), 10U) << stage;
        EXPECT_TRUE(std::ranges::is_sorted(tiers, {}, &TujianShow::AtlasIntegral)) << stage;
        // Stage 7, for example, has monsters 7, 67 and 127.
        for (const int32_t monster : {stage, 60 + stage, 120 + stage}) {
            EXPECT_EQ(ConfigManager::mapTuJianDic.Find(monster)->showCnf, tiers.back()) << monster;
        }
    }
    EXPECT_EQ(ConfigManager::mapCnfListDic.size(), 60U);
    EXPECT_THAT((std::vector{ConfigManager::mapTuJianDic.Find(1)->point, ConfigManager::mapTuJianDic.Find(61)->point,
                             ConfigManager::mapTuJianDic.Find(121)->point}),
                ElementsAre(1, 20, 100));

    size_t grouped = 0;
    for (const auto& [key, ladder] : ConfigManager::achievenmentGroup) {
        grouped += ladder.size();
        EXPECT_EQ(ConfigManager::AchievementKey(ladder.front()->Group, ladder.front()->Type), key);
    }
    // Equal totals mean that grouping neither lost a row nor put one into two ladders.
    EXPECT_EQ(grouped, ConfigManager::GetConfigList<Success>().size());
    for (const auto& [type, offers] : ConfigManager::shopCnf) {
        EXPECT_TRUE(std::ranges::is_sorted(offers, {}, &Shop::Weight)) << type;
        int32_t sum = 0;
        for (const Shop* offer : offers) sum += offer->Weight;
        // The stored total must match the sum of the offers' weights for each type.
        EXPECT_EQ(*ConfigManager::shopWeightMap.Find(type), sum) << type;
    }
}

TEST(Lookups, StageSFightsTheMonstersSSixtyPlusSAndOneHundredAndTwentyPlusS) {
    const auto stages = ConfigManager::GetConfigList<GameMap>();
    ASSERT_EQ(stages.size(), 60U);
    for (const GameMap* stage : stages) {
        EXPECT_EQ(stage->NormalMon, ConfigManager::GetConfigById<Monster>(stage->Id)->Name) << stage->Id;
        EXPECT_EQ(stage->EliteMon, ConfigManager::GetConfigById<Monster>(60 + stage->Id)->Name) << stage->Id;
        EXPECT_EQ(stage->Boss, ConfigManager::GetConfigById<Monster>(120 + stage->Id)->Name) << stage->Id;
    }
}

TEST(Lookups, GrowingSeriesReachTheirLastTermsExactly) {
    EXPECT_EQ(GrowthSeries({1, 2}, {}).size(), 3U) << "no band, the start alone";
    // Index 0 holds a filler 0, so that terms count from 1. The band {3, 150} runs to index 3 at
    // 150 percent a step: 100, 150, 225.
    EXPECT_THAT(GrowthSeries({100}, {{3, 150}}), ElementsAre(0, 100, 150, 225)) << "grows from the last start";
    // The last argument scales the start to 30. The steps are 45, 67.5 and 101.25, listed as 67
    // and 101; growing from the rounded 67 would give 100 instead.
    EXPECT_THAT(GrowthSeries({3}, {{4, 150}}, 10), ElementsAre(0, 30, 45, 67, 101)) << "fractions carried, not lost";

    const auto levels = ConfigManager::GetConfigList<LevelHP>();
    ASSERT_EQ(levels.size(), 295U);
    // The list counts from 0, so this is the 240th row. The last row's value below no longer fits
    // in 32 bits.
    EXPECT_EQ(levels[239]->upNeed, 613753397);
    EXPECT_EQ(levels.back()->upNeed, 13898324311721);
    EXPECT_EQ(ConfigManager::GetConfigById<LevelHP>(296), nullptr);

    EXPECT_EQ(ConfigManager::GetConfigById<Monster>(12)->Hp, 12441);
    EXPECT_EQ(ConfigManager::GetConfigById<Monster>(60)->Hp, 8186032);
    // Three times the value of monster 60, as monster 180 has nine times: 8186032 × 3 and × 9.
    EXPECT_EQ(ConfigManager::GetConfigById<Monster>(120)->Hp, 24558096);
    EXPECT_EQ(ConfigManager::GetConfigById<Monster>(180)->Hp, 73674288);
    EXPECT_EQ(ConfigManager::GetConfigById<Monster>(180)->Atk, 107987);
}

TEST(Lookups, DropLinesAreReadFieldByFieldAndOddOnesSkipped) {
    // Drop lines name their items, so the lookup by name must be filled before anything is parsed.
    ConfigManager::GetInstance();
    const auto coins = [](int32_t count, int32_t rate) {
        return ConfigManager::DropRate{.itemId = 3000, .count = count, .rate = rate};
    };
    // Runs of spaces part the fields, but a tab does not. A missing count means 1, and a count
    // that is no number reads as 0 and still keeps the line; an unknown item or an unreadable rate
    // drops it.
    const std::pair<const char*, std::vector<ConfigManager::DropRate>> cases[] = {
        {"1/50  金币  3", {coins(3, 50)}},
        {"1/50 金币", {coins(1, 50)}},
        {"1/50   金币 3\r\n1/7 金币\r\n", {coins(3, 50), coins(1, 7)}},
        {"1/50\t金币 3", {}},
        {"1/50 没有的东西 3", {}},
        {"1/五十 金币 3\n1/ 金币\n金币", {}},
        {"\n\n1/9 金币 x\n", {coins(0, 9)}},
    };
    for (const auto& [text, drops] : cases) EXPECT_EQ(ParseDropTable(text), drops) << text;
}

}  // namespace
}  // namespace PlanTable
