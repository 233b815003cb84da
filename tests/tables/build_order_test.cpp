/*
 * Pins the order in which tables and their rows come out of the configuration, and what exists at
 * which moment. Small helpers compose the expected id lists from runs of numbers, and Ids reads
 * the real list of a row class to compare with them. The first test depends on nothing having
 * touched the configuration before it; the second calls GetInstance itself before it looks up
 * names.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>

#include "core/config/config_manager.h"
#include "tables/config_data.h"

namespace PlanTable {
namespace {

using testing::ElementsAreArray;
using testing::Pair;

template <typename Row>
std::vector<int32_t> Ids() {
    std::vector<int32_t> ids;
    for (const Row* row : ConfigManager::GetConfigList<Row>()) ids.push_back(row->Id);
    return ids;
}

// Both ends are included: Span(5, 9) gives 5, 6, 7, 8, 9. `last` must not lie below first - 1, or
// the size would wrap round to a huge number.
std::vector<int32_t> Span(int32_t first, int32_t last) {
    std::vector<int32_t> ids(static_cast<size_t>(last - first + 1));
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

void Append(std::vector<int32_t>& ids, const std::vector<int32_t>& more) {
    ids.insert(ids.end(), more.begin(), more.end());
}

/// A family of skills or books as the design sheet lists it: h05 to h09, then h20, then h10 to h19.
std::vector<int32_t> Family(int32_t hundred) {
    // Sixteen ids in all; for 100 they are 105 to 109, 120, then 110 to 119.
    std::vector<int32_t> ids = Span(hundred + 5, hundred + 9);
    ids.push_back(hundred + 20);
    Append(ids, Span(hundred + 10, hundred + 19));
    return ids;
}

std::vector<int32_t> SkillSheet() {
    std::vector<int32_t> ids = Span(1, 20);
    for (int32_t family = 1; family <= 6; ++family) Append(ids, Family(family * 100));
    // The seventh family ends at 715 and so cannot come from Family. With 20 single ids and six
    // families of 16, these twelve bring the list to 128.
    Append(ids, {705, 706, 707, 708, 709, 720, 710, 711, 712, 713, 714, 715});
    return ids;
}

/// 5-20, the six families, the equipment with 908 before 907 and 1008 before 1007.
std::vector<int32_t> EquipmentSheet(int32_t firstWeapon) {
    std::vector<int32_t> ids = Span(5, 20);
    for (int32_t family = 1; family <= 6; ++family) Append(ids, Family(family * 100));
    Append(ids, Span(firstWeapon, 816));
    Append(ids, {901, 902, 903, 904, 905, 906, 908, 907});
    Append(ids, Span(909, 916));
    Append(ids, {1001, 1002, 1003, 1004, 1005, 1006, 1008, 1007});
    Append(ids, Span(1009, 1016));
    return ids;
}

// Each test runs in a process of its own, so this is the first touch of the tables.
TEST(TableBuild, TheFirstListingBuildsEveryTableInOrderButNoLookup) {
    // This listing has to come first: it is what builds the tables. The two null results after it
    // show that listing rows does not fill the lookups by name or the global row.
    EXPECT_EQ(Ids<Skill>(), SkillSheet());
    EXPECT_EQ(ConfigManager::GetItemByName("金币"), nullptr);
    EXPECT_EQ(ConfigManager::GetGlobalCnf(), nullptr);

    std::vector<std::pair<std::string_view, size_t>> tables;
    for (const auto& [name, rows] : ConfigData::classDataMap()) {
        tables.emplace_back(name, rows.size());
        for (const auto& [id, row] : rows) EXPECT_EQ(row->Id, id) << name;
    }
    // The matcher compares position by position, so a table that moves fails here just as one that
    // gains or loses a row does.
    EXPECT_THAT(tables, ElementsAreArray({Pair("MenPai", 10),   Pair("Sign", 7),          Pair("Sevenday", 8),
                                          Pair("Global", 1),    Pair("Shop", 164),        Pair("GameMap", 60),
                                          Pair("LianGong", 15), Pair("SkillUpNeed", 99),  Pair("Escort", 21),
                                          Pair("Lottery", 145), Pair("WeaponUpNeed", 99), Pair("Synthesis", 45),
                                          Pair("Skill", 128),   Pair("EquipSuper", 40),   Pair("SynthesisLevel", 20),
                                          Pair("Build", 240),   Pair("EquipShow", 175),   Pair("Buff", 102),
                                          Pair("Success", 58),  Pair("LevelHP", 295),     Pair("Practice", 99),
                                          Pair("Monster", 180), Pair("ServantLv", 99),    Pair("Item", 299),
                                          Pair("Create", 74),   Pair("Servant", 4),       Pair("Practicevalue", 30),
                                          Pair("Pulse", 63),    Pair("TujianShow", 600)}));
}

TEST(TableBuild, SheetOrderedTablesListAsTheirSheetsAndNameLookupsKeepTheLaterRow) {
    std::vector<int32_t> items = EquipmentSheet(796);
    Append(items, Span(1200, 1204));
    Append(items, Span(1301, 1366));
    Append(items, Span(1401, 1430));
    Append(items, Span(2999, 3031));
    EXPECT_EQ(Ids<Item>(), items);

    std::vector<int32_t> shows = EquipmentSheet(796);
    // The end of an erased range stays, so 798, 799 and 800 go and 801 remains.
    shows.erase(std::ranges::find(shows, 798), std::ranges::find(shows, 801));
    Append(shows, Span(3018, 3030));
    EXPECT_EQ(Ids<EquipShow>(), shows);

    std::vector<int32_t> made;
    // Only the first pair spells out its type, because the element type of the whole list is
    // deduced from it. The order of the runs is part of the expectation; together they hold 74
    // ids.
    for (const auto& [first, last] : {std::pair{1304, 1306},
                                      {1301, 1303},
                                      {1310, 1312},
                                      {1307, 1309},
                                      {1340, 1348},
                                      {1322, 1324},
                                      {1331, 1336},
                                      {1325, 1330},
                                      {1337, 1339},
                                      {1313, 1321},
                                      {1349, 1366},
                                      {3010, 3017}}) {
        Append(made, Span(first, last));
    }
    EXPECT_EQ(Ids<Create>(), made);

    // The name lookups below need this call, as listing rows alone leaves them empty.
    ConfigManager::GetInstance();
    EXPECT_EQ(ConfigManager::GetItemByName("鸳鸯腿秘籍")->Id, 216);
    EXPECT_EQ(ConfigManager::GetMenPaiByName("丐帮")->Id, 10);
    EXPECT_EQ(ConfigManager::GetMenPaiByName(""), nullptr);
    EXPECT_EQ(ConfigManager::GetGlobalCnf()->Id, 1);
}

}  // namespace
}  // namespace PlanTable
