#include <gmock/gmock.h>

#include <map>
#include <set>

#include "core/config/cell.h"
#include "tests/support/shipped_config.h"

namespace PlanTable {
namespace {

using testing::AllOf;
using testing::Ge;
using testing::IsEmpty;
using testing::Lt;

using ItemIds = std::set<int32_t>;

constexpr int kTopLevel = 20;
constexpr int kGatehouse = 1;
constexpr int kStages = 60;

int32_t ItemOf(const std::string& cell) {
    return Cell(cell).Int(0);
}

void AddItems(ItemIds& items, const TextList& cells) {
    for (const std::string& cell : cells) items.insert(ItemOf(cell));
}

/// How many of each item one kill of the monster yields on average.
std::map<int32_t, double> YieldPerKill(const Monster& monster) {
    std::map<int32_t, double> yield;
    for (const std::string& text : monster.Drop) {
        const Cell cell(text);
        for (const auto& drop : ConfigManager::dropRateMap.at(std::string(cell.Text(0)))) {
            yield[drop.itemId] += cell.Int(1) / 10000.0 * drop.count / drop.rate;
        }
    }
    return yield;
}

/// What monsters 1 to `last_monster` drop. The normal monsters, which alone count offline, are the first sixty.
ItemIds DropsUpTo(int last_monster) {
    ItemIds items;
    for (int id = 1; id <= last_monster; ++id) {
        for (const auto& [item, yield] : YieldPerKill(*ConfigManager::GetConfigById<Monster>(id))) {
            if (yield > 0) items.insert(item);
        }
    }
    return items;
}

/// How far a player gets who has an endless supply of `drops` and of what escorts and the treasure wheel pay.
/// One-time gifts and dismantling are left out: they cannot pay for costs that run into the thousands.
class Progress {
public:
    explicit Progress(ItemIds drops) : items(std::move(drops)) {
        for (const auto* escort : ConfigManager::GetConfigList<Escort>()) AddItems(items, escort->Item);
        for (const auto* prize : ConfigManager::GetConfigList<Lottery>()) items.insert(ItemOf(prize->DeGive));
        while (RaiseBuildings() || RaiseFurnace() || MakeItems()) {
        }
    }

    bool Has(const TextList& cells) const {
        return std::ranges::all_of(cells, [this](const std::string& cell) { return items.contains(ItemOf(cell)); });
    }

    ItemIds items;
    std::map<int32_t, int> building_level;
    int furnace_level = 0;

private:
    bool RaiseBuildings() {
        bool raised = false;
        for (const auto* row : ConfigManager::GetConfigList<Build>()) {
            if (row->Levels != building_level[row->Type] + 1 || !Has(row->ItemNeed)) continue;
            if (row->UnlockNeed > 0 && building_level[row->UnlockNeed] < row->Levels) continue;
            building_level[row->Type] = row->Levels;
            if (row->Product != 0) products_.insert(row->Product);
            raised = true;
        }
        return raised;
    }

    bool RaiseFurnace() {
        const auto* next = ConfigManager::GetConfigById<SynthesisLevel>(furnace_level + 1);
        if (!next || !Has(next->ItemNeed)) return false;
        ++furnace_level;
        return true;
    }

    bool MakeItems() {
        const size_t before = items.size();
        for (const int32_t product : products_) {
            if (Has(ConfigManager::GetConfigById<Create>(product)->ItemNeed)) items.insert(product);
        }
        for (const auto* recipe : ConfigManager::GetConfigList<Synthesis>()) {
            if (recipe->Needlevel <= furnace_level && Has({recipe->need1, recipe->need2, recipe->need3})) {
                items.insert(ItemOf(recipe->Item));
            }
        }
        return items.size() > before;
    }

    ItemIds products_;
};

class DropDesign : public testing::Test {
protected:
    void SetUp() override { test::LoadShippedConfig(); }
};

// The reader skips a bad line in silence, so a mistyped name would only show as an item that never drops.
TEST_F(DropDesign, EveryLineButTheCommentsIsADrop) {
    const auto files = test::ShippedDropTables();
    EXPECT_EQ(files.size(), 12u);
    for (const auto& [name, text] : files) {
        const auto lines = std::ranges::count_if(
            Cell(text, '\n'), [](std::string_view line) { return !line.empty() && !line.starts_with('#'); });
        const auto& drops = ConfigManager::dropRateMap.at(name);
        EXPECT_EQ(std::ssize(drops), lines) << name;
        for (const auto& drop : drops) EXPECT_TRUE(drop.count > 0 && drop.rate > 0) << name << ' ' << drop.itemId;
    }
}

TEST_F(DropDesign, ItemsWithoutAUseAndTheTestWeaponNeverDrop) {
    const ItemIds drops = DropsUpTo(3 * kStages);
    for (const int32_t item : {2999, 3002, 3003, 3004, 3005, 3031}) EXPECT_FALSE(drops.contains(item)) << item;
}

TEST_F(DropDesign, OfflineDropsSupplyEveryBuildingProductAndRecipe) {
    const Progress progress(DropsUpTo(kStages));
    for (const auto& [building, level] : progress.building_level) EXPECT_EQ(level, kTopLevel) << building;
    EXPECT_EQ(progress.furnace_level, kTopLevel);
    for (const auto* product : ConfigManager::GetConfigList<Create>()) {
        EXPECT_TRUE(progress.Has(product->ItemNeed)) << product->BuildingName;
    }
    for (const auto* recipe : ConfigManager::GetConfigList<Synthesis>()) {
        EXPECT_TRUE(progress.Has({recipe->need1, recipe->need2, recipe->need3})) << "recipe " << recipe->Id;
    }
}

// The gatehouse needs timber whose grain only a higher gatehouse unlocks, so drops set the manor's pace.
TEST_F(DropDesign, EachBandOfStagesOpensMoreOfTheManor) {
    EXPECT_EQ(Progress({}).building_level[kGatehouse], 5);
    EXPECT_EQ(Progress(DropsUpTo(20)).building_level[kGatehouse], 9);
    EXPECT_EQ(Progress(DropsUpTo(40)).building_level[kGatehouse], kTopLevel);
}

TEST_F(DropDesign, TheStorageBoxCanBeFilledInAnySect) {
    // The box takes one of each, so first-kill rewards and the newcomer's gifts count here.
    ItemIds items = Progress(DropsUpTo(kStages)).items;
    for (const auto* monster : ConfigManager::GetConfigList<Monster>()) AddItems(items, monster->Dropitem);
    for (const auto* day : ConfigManager::GetConfigList<Sevenday>()) AddItems(items, day->Reward);

    std::vector<int32_t> missing;
    for (const auto* row : ConfigManager::GetConfigList<EquipShow>()) {
        if (!items.contains(row->Id)) missing.push_back(row->Id);
    }
    EXPECT_THAT(missing, IsEmpty());
}

// Every piece is a bag entry of its own.
TEST_F(DropDesign, ADayOfflineYieldsDozensOfPiecesOnEveryStage) {
    constexpr int kKillsPerDay = 43200;
    constexpr int kLastEquipmentType = 2;
    for (int stage = 1; stage <= kStages; ++stage) {
        double pieces = 0;
        for (const auto& [item, yield] : YieldPerKill(*ConfigManager::GetConfigById<Monster>(stage))) {
            if (ConfigManager::GetConfigById<Item>(item)->ItemType <= kLastEquipmentType) pieces += yield;
        }
        EXPECT_THAT(pieces * kKillsPerDay, AllOf(Ge(12), Lt(60))) << "stage " << stage;
    }
}

}  // namespace
}  // namespace PlanTable
