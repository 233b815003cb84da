/*
 * Follows the ids and names that one table gives for rows of another and checks that they lead
 * somewhere. References walks the tables once and sorts each id by what it points at, together
 * with the place that gave it; Dangling then keeps the ids without a row. The fixture loads the
 * configuration before each test, which must happen before a References is built. Known exceptions
 * are written out as exact expectations, so a new one fails, and so does one that has gone.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>

#include <fmt/format.h>

#include "core/config/cell.h"
#include "tests/support/shipped_config.h"

namespace PlanTable {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr int kFirstAttribute = 1;
constexpr int kLastAttribute = 30;
// Building references mark "none" with -1, unlike the product, premise and skill effect columns,
// where 0 does so.
constexpr int kNoBuilding = -1;

/// The ids that the cells of all tables give for one kind of row, each with the place that gives it.
using Mentions = std::multimap<int32_t, std::string>;

/// Every mention of an item, a skill, a buff and so on in the shipped tables, gathered by what it points at.
struct References {
    // Multimaps, because many rows may give the same id and each place has to show up in a
    // failure.
    Mentions items, skills, buffs, monsters, stages, buildings, products, pulses, attributes;

    References() {
        for (const auto* row : ConfigManager::GetConfigList<MenPai>()) {
            // This column holds plain ids, so they go in directly; columns of compound cells pass
            // through First or Entries.
            for (const int32_t skill : row->Skill) skills.emplace(skill, Where("MenPai", row->Id));
            Entries(items, row->Item, "MenPai", row->Id);
        }
        // The table has a single row, with Id 1, hence the fixed index and the fixed place.
        Entries(items, ConfigManager::GetConfigList<Global>().at(0)->FiveDayReward, "Global", 1);
        for (const auto* row : ConfigManager::GetConfigList<Skill>()) {
            // An empty cell names no buff, so it is left out rather than recorded as a mention.
            if (!row->BuffEffect.empty()) First(buffs, row->BuffEffect, "Skill", row->Id);
            Entries(skills, row->DmgCnt, "Skill", row->Id);
            Entries(attributes, row->Attribute, "Skill", row->Id);
            Entries(attributes, row->AttributeUp, "Skill", row->Id);
        }
        for (const auto* row : ConfigManager::GetConfigList<Buff>()) {
            Entries(skills, row->DmgCnt, "Buff", row->Id);
            Entries(attributes, row->Attribute, "Buff", row->Id);
            Entries(attributes, row->AttributeUp, "Buff", row->Id);
        }
        for (const auto* row : ConfigManager::GetConfigList<Monster>()) {
            // One cell lists several skills, and each of its parts gives an id; First would take
            // only the leading one.
            for (const std::string_view skill : Cell(row->SkillList)) {
                skills.emplace(Cell(skill).Int(0), Where("Monster", row->Id));
            }
            Entries(items, row->Dropitem, "Monster", row->Id);
        }
        for (const auto* row : ConfigManager::GetConfigList<Item>()) AddItem(*row);
        for (const auto* row : ConfigManager::GetConfigList<EquipShow>()) {
            // The row's own Id is an item's Id too, so the row itself counts as a mention. The
            // same holds for Create below.
            items.emplace(row->Id, Where("EquipShow", row->Id));
            for (const TextList* rewards : {&row->Reward0, &row->Reward1, &row->Reward2, &row->Reward3, &row->Reward4,
                                            &row->Reward5, &row->Strengthen}) {
                Entries(attributes, *rewards, "EquipShow", row->Id);
            }
        }
        for (const auto* row : ConfigManager::GetConfigList<Lottery>()) First(items, row->DeGive, "Lottery", row->Id);
        for (const auto* row : ConfigManager::GetConfigList<Synthesis>()) {
            for (const std::string* cell : {&row->need1, &row->need2, &row->need3, &row->Item}) {
                First(items, *cell, "Synthesis", row->Id);
            }
        }
        for (const auto* row : ConfigManager::GetConfigList<SynthesisLevel>()) {
            Entries(items, row->ItemNeed, "SynthesisLevel", row->Id);
        }
        for (const auto* row : ConfigManager::GetConfigList<Escort>()) Entries(items, row->Item, "Escort", row->Id);
        for (const auto* row : ConfigManager::GetConfigList<Success>()) {
            Entries(attributes, row->RewardAttribute, "Success", row->Id);
        }
        for (const auto* row : ConfigManager::GetConfigList<Shop>()) {
            First(items, row->ShopItem, "Shop", row->Id);
            First(items, row->ShopNeed, "Shop", row->Id);
        }
        for (const auto* row : ConfigManager::GetConfigList<Build>()) {
            Entries(items, row->ItemNeed, "Build", row->Id);
            // UnlockNeed gives a building's Type, not the Id of a Build row, so these mentions are
            // checked against buildTypeMap instead of through Dangling.
            if (row->UnlockNeed != kNoBuilding) buildings.emplace(row->UnlockNeed, Where("Build", row->Id));
            if (row->Product != 0) products.emplace(row->Product, Where("Build", row->Id));
        }
        for (const auto* row : ConfigManager::GetConfigList<Create>()) {
            items.emplace(row->Id, Where("Create", row->Id));
            Entries(items, row->ItemNeed, "Create", row->Id);
        }
        for (const auto* row : ConfigManager::GetConfigList<Servant>()) {
            // NeedItem is a number and not a cell, so there is nothing to parse.
            items.emplace(row->NeedItem, Where("Servant", row->Id));
        }
        for (const auto* row : ConfigManager::GetConfigList<Sign>()) {
            First(items, row->Reward, "Sign", row->Id);
            Entries(items, row->ExtraReward, "Sign", row->Id);
        }
        for (const auto* row : ConfigManager::GetConfigList<Sevenday>()) {
            Entries(items, row->Reward, "Sevenday", row->Id);
            Entries(items, row->ExtraReward, "Sevenday", row->Id);
        }
        for (const auto* row : ConfigManager::GetConfigList<LianGong>()) First(items, row->upNeed, "LianGong", row->Id);
        for (const auto* row : ConfigManager::GetConfigList<Practice>()) {
            for (const TextList* granted :
                 {&row->Attribute1, &row->Attribute2, &row->Attribute3, &row->Attribute4, &row->Attribute5,
                  &row->Attribute6, &row->Attribute7, &row->Attribute8, &row->Attribute9, &row->Attribute10,
                  &row->Attribute11, &row->Attribute12, &row->Attribute13, &row->Attribute14, &row->Attribute15}) {
                Entries(attributes, *granted, "Practice", row->Id);
            }
        }
        for (const auto* row : ConfigManager::GetConfigList<Practicevalue>()) {
            if (!row->Items.empty()) First(items, row->Items, "Practicevalue", row->Id);
        }
        for (const auto* row : ConfigManager::GetConfigList<Pulse>()) {
            // A Premise of 0 marks a point that waits for no other.
            if (row->Premise != 0) pulses.emplace(row->Premise, Where("Pulse", row->Id));
            Entries(attributes, row->Attribute, "Pulse", row->Id);
        }
        for (const auto* row : ConfigManager::GetConfigList<TujianShow>()) {
            // Despite its name, MonName is read here as cells that begin with monster ids.
            Entries(monsters, row->MonName, "TujianShow", row->Id);
            stages.emplace(row->Sign, Where("TujianShow", row->Id));
            Entries(attributes, row->RewardAttribute, "TujianShow", row->Id);
        }
    }

private:
    static std::string Where(std::string_view table, int32_t id) { return fmt::format("{} {}", table, id); }

    /// The id of a compound cell such as "3000#100".
    static void First(Mentions& to, std::string_view cell, std::string_view table, int32_t id) {
        // Takes the part before the first separator, 3000 in the example, and ignores the amount.
        // A blank first part, as in "#60", gives 0, which is still recorded.
        to.emplace(Cell(cell).Int(0), Where(table, id));
    }

    static void Entries(Mentions& to, const TextList& cells, std::string_view table, int32_t id) {
        for (const std::string& cell : cells) First(to, cell, table, id);
    }

    void AddItem(const Item& row) {
        Entries(items, row.TakePart, "Item", row.Id);
        // The skill is the second part of this cell: "3#105" would give 105. The first part is not
        // checked here.
        if (!row.Function.empty()) skills.emplace(Cell(row.Function).Int(1), Where("Item", row.Id));
        if (!row.ProSkill.empty()) First(skills, row.ProSkill, "Item", row.Id);
        Entries(skills, row.Strengskill, "Item", row.Id);
        Entries(skills, row.DmgCnt, "Item", row.Id);
        if (row.SkillEffect != 0) skills.emplace(row.SkillEffect, Where("Item", row.Id));
        if (!row.BuffEffect.empty()) First(buffs, row.BuffEffect, "Item", row.Id);
        Entries(attributes, row.Attribute, "Item", row.Id);
        Entries(attributes, row.AttributeUp, "Item", row.Id);
    }
};

/// The mentions of ids that `Row` has no row for.
template <typename Row>
std::vector<std::pair<int32_t, std::string>> Dangling(const Mentions& mentions) {
    // The result owns copies of the places, so it stays valid after the References it came from is
    // gone. It is ordered by id, because the multimap is.
    std::vector<std::pair<int32_t, std::string>> dangling;
    for (const auto& [id, where] : mentions) {
        if (!ConfigManager::GetConfigById<Row>(id)) dangling.emplace_back(id, where);
    }
    return dangling;
}

class TableReferences : public testing::Test {
protected:
    void SetUp() override { test::LoadShippedConfig(); }
};

// The shop sheet was drawn up against an older catalogue and its offers stay as written.
TEST_F(TableReferences, EveryItemOutsideTheShopExists) {
    std::vector<std::pair<int32_t, std::string>> dangling;
    for (auto& mention : Dangling<Item>(References().items)) {
        // The space after the name limits the exception to places written "Shop <id>", so a table
        // whose name merely begins with Shop would not slip through.
        if (!mention.second.starts_with("Shop ")) dangling.push_back(std::move(mention));
    }
    EXPECT_THAT(dangling, IsEmpty());
}

// Buff 51 also names a skill 21 that was never made; the buff works without it.
TEST_F(TableReferences, EverySkillBuffMonsterStageProductAndPointExists) {
    const References references;
    // Exactly this one mention may dangle: another missing skill, or a second row that names 21,
    // fails the test.
    EXPECT_THAT(Dangling<Skill>(references.skills), ElementsAre(Pair(21, "Buff 51")));
    EXPECT_THAT(Dangling<Buff>(references.buffs), IsEmpty());
    EXPECT_THAT(Dangling<Monster>(references.monsters), IsEmpty());
    EXPECT_THAT(Dangling<GameMap>(references.stages), IsEmpty());
    EXPECT_THAT(Dangling<Pulse>(references.pulses), IsEmpty());
    EXPECT_THAT(Dangling<Create>(references.products), IsEmpty());
}

TEST_F(TableReferences, BuildingsUnlockOnBuildingsThatExist) {
    // The loop binds to a member of a temporary, which keeps the whole References alive until the
    // loop ends.
    for (const auto& [type, where] : References().buildings) {
        EXPECT_TRUE(ConfigManager::buildTypeMap.contains(type)) << where << " waits for building " << type;
    }
}

// A few box rows carry a third reward without an attribute ("#60"), which adds nothing.
TEST_F(TableReferences, AttributesAreInRangeButTheBoxsBlankOnes) {
    // A set sorts the texts and merges equal ones, so a row with several blank attributes appears
    // once and the expected list below must be in text order.
    std::set<std::string> outside;
    for (const auto& [attribute, where] : References().attributes) {
        if (attribute < kFirstAttribute || attribute > kLastAttribute)
            outside.insert(fmt::format("{}: {}", where, attribute));
    }
    EXPECT_THAT(outside, ElementsAre("EquipShow 216: 0", "EquipShow 217: 0", "EquipShow 218: 0", "EquipShow 313: 0",
                                     "EquipShow 314: 0"));
}

TEST_F(TableReferences, StagesNameMonstersAndMonstersNameDropTables) {
    for (const auto* stage : ConfigManager::GetConfigList<GameMap>()) {
        for (const std::string& name : {stage->NormalMon, stage->EliteMon, stage->Boss}) {
            EXPECT_NE(ConfigManager::GetMonsterByName(name), nullptr) << "stage " << stage->Id << ": " << name;
        }
    }
    for (const auto* monster : ConfigManager::GetConfigList<Monster>()) {
        for (const std::string& drop : monster->Drop) {
            // Only the first part of a drop cell is the table's name; what follows it is not
            // looked at here.
            EXPECT_TRUE(ConfigManager::dropRateMap.contains(std::string(Cell(drop).Text(0))))
                << "monster " << monster->Id << ": " << drop;
        }
    }
}

// The box finds its items by name, and one row names a jewel that the catalogue calls otherwise.
TEST_F(TableReferences, TheBoxNamesItsItemsAsTheCatalogueDoesButOnce) {
    std::vector<int32_t> unnamed;
    for (const auto* row : ConfigManager::GetConfigList<EquipShow>()) {
        const auto* item = ConfigManager::GetItemByName(row->ItemName);
        if (!item) unnamed.push_back(row->Id);
    }
    // Row 1004 is the one whose name the catalogue lacks. Correcting that name in the table means
    // emptying this list.
    EXPECT_THAT(unnamed, ElementsAre(1004));
}

}  // namespace
}  // namespace PlanTable
