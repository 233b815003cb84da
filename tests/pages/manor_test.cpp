#include <gmock/gmock.h>

#include <limits>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/scene/node.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "pages/manor/manor_page.h"
#include "pages/manor/manor_rules.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace Manor = Pages::Manor;

constexpr int64_t kNow = 1'800'000'000;
constexpr int32_t kGrain = 1304;      // 粗粮: no inputs, 200 s a batch.
constexpr int32_t kFineGrain = 1305;  // 精粮: no inputs, 300 s.
constexpr int32_t kTimber = 1310;     // 劣木: ten 粗粮 a piece, 200 s.
constexpr int32_t kOre = 1307;        // 原生矿: twenty 粗粮 a piece, 200 s.
constexpr int32_t kFarm = 4;
constexpr int32_t kBackHill = 5;

/// A record with an empty manor, an empty bag and no coins, on which each test builds.
class ManorRules : public support::PagesTest {
protected:
    ManorRules() {
        DataBase::RoleData& role = Role();
        role.BuildingLevel.clear();
        role.BuildingPeople.clear();
        role.BuildProductTimeSec.clear();
        role.Package.clear();
        role.GoldCnt = 0;
    }
    static DataBase::RoleData& Role() { return DataBase::GetRoleData(); }
    static int64_t Held(int32_t item) { return Role().GetItemCountByItemId(item); }
    static void Give(int32_t item, int64_t count) { Role().AddItemToPackage(item, count, false); }
    /// Servants on a product, with its clock started at `since`.
    static void Staff(int32_t product, int32_t servants, int64_t since) {
        Role().BuildingPeople[product] = servants;
        Role().BuildProductTimeSec[product] = since;
    }
};

TEST_F(ManorRules, ANewManorHasNothingAndTheGatehouseGivesTheFirstServants) {
    EXPECT_EQ(Manor::GetWorkUseAndTotal(Role()), std::make_pair(0, 0));
    for (const Manor::Building& building : Manor::buildIdName) {
        EXPECT_EQ(Manor::Level(Role(), building.id), 0);
        EXPECT_THAT(Manor::Products(Role(), building.id), IsEmpty()) << building.name;
    }
    ASSERT_NE(Manor::NextRow(Role(), Manor::kGatehouse), nullptr);
    EXPECT_THAT(Manor::NextRow(Role(), Manor::kGatehouse)->ItemNeed, ElementsAre("3000#500"));

    EXPECT_EQ(Manor::CheckRaise(Role(), Manor::kGatehouse), "所需升级材料不足");
    EXPECT_FALSE(Manor::Raise(Role(), Manor::kGatehouse));
    Role().GoldCnt = 600;
    EXPECT_TRUE(Manor::Raise(Role(), Manor::kGatehouse));
    EXPECT_EQ(Role().GoldCnt, 100);
    EXPECT_EQ(Manor::Level(Role(), Manor::kGatehouse), 1);
    EXPECT_EQ(Manor::GetWorkUseAndTotal(Role()), std::make_pair(0, 3));
}

TEST_F(ManorRules, ARaiseNeedsItsCostAndTheBuildingAheadAtTheLevelBought) {
    // Level 4 of the back hill: coins, timber and ore, and the gatehouse at 4 or more.
    Role().BuildingLevel[Manor::kGatehouse] = 3;
    Role().BuildingLevel[kBackHill] = 3;
    Role().GoldCnt = 4000;
    Give(kTimber, 500);
    EXPECT_EQ(Manor::CheckRaise(Role(), kBackHill), "所需升级材料不足");
    Give(kOre, 100);
    EXPECT_EQ(Manor::CheckRaise(Role(), kBackHill), "需 门房 提升至 4 级");
    EXPECT_FALSE(Manor::Raise(Role(), kBackHill));
    EXPECT_EQ(Held(kOre), 100);

    Role().BuildingLevel[Manor::kGatehouse] = 4;
    EXPECT_TRUE(Manor::Raise(Role(), kBackHill));
    EXPECT_EQ(Manor::Level(Role(), kBackHill), 4);
    EXPECT_EQ(Role().GoldCnt, 0);
    EXPECT_EQ(Held(kTimber), 0);
    EXPECT_EQ(Held(kOre), 0);

    // At the top nothing more is offered, and nothing is said either.
    Role().BuildingLevel[kBackHill] = 20;
    EXPECT_EQ(Manor::NextRow(Role(), kBackHill), nullptr);
    EXPECT_EQ(Manor::CheckRaise(Role(), kBackHill), "");
    EXPECT_FALSE(Manor::Raise(Role(), kBackHill));
}

TEST_F(ManorRules, LevelsUnlockTheirProductsInLevelOrder) {
    const auto ids = [](int32_t building) {
        std::vector<int32_t> ids;
        for (const auto* product : Manor::Products(Role(), building)) ids.push_back(product->Id);
        return ids;
    };
    Role().BuildingLevel[kBackHill] = 3;
    EXPECT_THAT(ids(kBackHill), ElementsAre(1310, 1307, 1301));
    // The lumber yard makes nothing at its first level.
    Role().BuildingLevel[8] = 1;
    EXPECT_THAT(ids(8), IsEmpty());
    EXPECT_TRUE(Manor::MakesAnything(8));
    Role().BuildingLevel[8] = 2;
    EXPECT_THAT(ids(8), ElementsAre(1313));
    // The counting house and the storehouse never make anything.
    Role().BuildingLevel[2] = 20;
    EXPECT_THAT(ids(2), IsEmpty());
    EXPECT_FALSE(Manor::MakesAnything(2));
    EXPECT_EQ(Manor::BuildingOf(1301), kBackHill);
    EXPECT_EQ(Manor::BuildingOf(3000), 0);
}

TEST_F(ManorRules, ServantsStayWithinTheBuildingsLimitAndThePool) {
    Role().BuildingLevel[Manor::kGatehouse] = 2;  // A pool of 5.
    Role().BuildingLevel[kFarm] = 6;              // Two grains, 25 servants each.
    Role().BuildingLevel[kBackHill] = 1;          // Timber, 3 servants at most.
    EXPECT_EQ(Manor::WorkerLimit(Role(), kBackHill), 3);

    EXPECT_EQ(Manor::SetServants(Role(), kBackHill, kTimber, 9), 3);
    EXPECT_EQ(Manor::SetServants(Role(), kFarm, kGrain, 9), 2);
    EXPECT_EQ(Manor::FreeServants(Role()), 0);
    EXPECT_EQ(Manor::SetServants(Role(), kFarm, kFineGrain, 1), 0);
    // Moving one down frees servants for the others at once.
    EXPECT_EQ(Manor::SetServants(Role(), kBackHill, kTimber, 1), 1);
    EXPECT_EQ(Manor::SetServants(Role(), kFarm, kFineGrain, 5), 2);
    EXPECT_EQ(Manor::GetWorkUseAndTotal(Role()), std::make_pair(5, 5));
    EXPECT_EQ(Manor::ServantsOfBuilding(Role(), kFarm), 4);
    EXPECT_EQ(Manor::SetServants(Role(), kFarm, kGrain, -4), 0);

    // A negative count from an old save frees nothing that is not there.
    Role().BuildingPeople[kOre] = -7;
    Manor::RepairServants(Role());
    EXPECT_EQ(Role().BuildingPeople.at(kOre), 0);
}

TEST_F(ManorRules, ServantsPutBackOnAnIdleProductEarnEveryBatchSinceItsLastProduction) {
    Role().BuildingLevel[Manor::kGatehouse] = 2;
    Role().BuildingLevel[kFarm] = 1;
    // Produced once 1,050 seconds ago, then left without servants.
    Role().BuildProductTimeSec[kGrain] = kNow - 1'050;
    Role().BuildingPeople[kGrain] = 0;
    EXPECT_THAT(Manor::Produce(Role(), kNow), IsEmpty());
    EXPECT_EQ(Role().BuildProductTimeSec.at(kGrain), kNow - 1'050);

    // Neither the first servants nor more of them later move the clock.
    Manor::SetServants(Role(), kFarm, kGrain, 2);
    Manor::SetServants(Role(), kFarm, kGrain, 3);
    EXPECT_EQ(Role().BuildProductTimeSec.at(kGrain), kNow - 1'050);
    const auto yields = Manor::Produce(Role(), kNow + 150);
    ASSERT_EQ(yields.size(), 1U);
    EXPECT_EQ(yields[0].count, 18);  // Six whole batches of 200 seconds for the three servants now on it.
    EXPECT_EQ(Held(kGrain), 18);
    EXPECT_EQ(Role().BuildProductTimeSec.at(kGrain), kNow + 150);
}

TEST_F(ManorRules, ATickProducesEveryWholeBatchOnceAndDropsTheRest) {
    Staff(kGrain, 2, kNow);
    // The first tick of a product without a clock starts it and makes nothing.
    Staff(kFineGrain, 1, 0);
    EXPECT_THAT(Manor::Produce(Role(), kNow + 199), IsEmpty());
    EXPECT_EQ(Role().BuildProductTimeSec.at(kFineGrain), kNow + 199);

    const auto yields = Manor::Produce(Role(), kNow + 450);
    ASSERT_EQ(yields.size(), 1U);
    EXPECT_EQ(yields[0].product, kGrain);
    EXPECT_EQ(Held(kGrain), 4);
    // The 50 seconds beyond the batches are dropped with the move of the clock.
    EXPECT_EQ(Role().BuildProductTimeSec.at(kGrain), kNow + 450);
    EXPECT_THAT(Manor::Produce(Role(), kNow + 450), IsEmpty());
    EXPECT_EQ(Held(kGrain), 4);

    // A clock that went back starts again, and produces nothing for that tick.
    EXPECT_THAT(Manor::Produce(Role(), kNow), IsEmpty());
    EXPECT_EQ(Role().BuildProductTimeSec.at(kGrain), kNow);
    EXPECT_EQ(Held(kGrain), 4);
}

TEST_F(ManorRules, AnIntervalWhoseInputsAreShortMakesNothingAndIsLost) {
    Give(kGrain, 15);
    Staff(kTimber, 1, kNow);
    // Two batches want twenty grains.
    EXPECT_THAT(Manor::Produce(Role(), kNow + 400), IsEmpty());
    EXPECT_EQ(Held(kGrain), 15);
    EXPECT_EQ(Held(kTimber), 0);
    EXPECT_EQ(Role().BuildProductTimeSec.at(kTimber), kNow + 400);

    // One batch takes ten.
    const auto yields = Manor::Produce(Role(), kNow + 600);
    ASSERT_EQ(yields.size(), 1U);
    EXPECT_EQ(Held(kGrain), 5);
    EXPECT_EQ(Held(kTimber), 1);
}

TEST_F(ManorRules, ProductsSharingAnInputAreServedInTheOrderTheyWereStaffed) {
    Give(kGrain, 25);
    Staff(kOre, 1, kNow);     // Twenty grains.
    Staff(kTimber, 1, kNow);  // Ten grains: what is left is too little.
    const auto yields = Manor::Produce(Role(), kNow + 200);
    ASSERT_EQ(yields.size(), 1U);
    EXPECT_EQ(yields[0].product, kOre);
    EXPECT_EQ(Held(kGrain), 5);
    EXPECT_EQ(Held(kTimber), 0);
}

TEST_F(ManorRules, ProductionBeyondThirtyTwoBitsIsCountedWhole) {
    // 500 servants on timber for four hundred million batches: two hundred billion pieces and twice as many grains.
    constexpr int64_t kBatches = 400'000'000;
    constexpr int64_t kPieces = 500 * kBatches;
    Give(kGrain, 10 * kPieces);
    Staff(kTimber, 500, kNow);
    const auto yields = Manor::Produce(Role(), kNow + 200 * kBatches);
    ASSERT_EQ(yields.size(), 1U);
    EXPECT_EQ(yields[0].count, kPieces);
    EXPECT_GT(kPieces, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Held(kTimber), kPieces);
    EXPECT_EQ(Held(kGrain), 0);
}

TEST_F(ManorRules, StoredIdsWithoutRowsAreSkipped) {
    Role().BuildingLevel[13] = 4;
    Role().BuildingLevel[Manor::kGatehouse] = 25;
    Role().BuildingPeople[3000] = 5;  // Coins are no product.
    Staff(kGrain, 1, kNow);
    EXPECT_EQ(Manor::NextRow(Role(), 13), nullptr);
    EXPECT_THAT(Manor::Products(Role(), 13), IsEmpty());
    EXPECT_EQ(Manor::NextRow(Role(), Manor::kGatehouse), nullptr);
    EXPECT_EQ(Manor::GetWorkUseAndTotal(Role()).second, 0);
    const auto yields = Manor::Produce(Role(), kNow + 200);
    ASSERT_EQ(yields.size(), 1U);
    EXPECT_EQ(yields[0].product, kGrain);
    EXPECT_EQ(Role().GoldCnt, 0);
}

TEST_F(ManorRules, TheStorageListsTheManorGoodsInBagOrder) {
    Give(kTimber, 3);
    Role().AddItemToPackage(801, 1, false);  // A sword is no manor good.
    Give(kGrain, 2);
    std::vector<int32_t> ids;
    for (const auto& item : Manor::Storage(Role())) ids.push_back(item->ItemId);
    EXPECT_THAT(ids, ElementsAre(kTimber, kGrain));
}

/// The page on screen over the same empty manor.
class ManorPage : public ManorRules {
protected:
    void Open() {
        page_ = &Show("dongFuPage/dongFuPage");
        Step(2);
    }
    std::string TextOf(std::string_view path) { return page_->Get<engine::Text>(path).GetText(); }
    engine::Node& Entry(int32_t building) {
        return page_->At("BuildList/listOfMaterial/view/content").Child(building - 1);
    }
    engine::Node& Product(int index) { return page_->At("BuildInSide/listOfMaterial/view/content").Child(index); }

    engine::Node* page_ = nullptr;
};

TEST_F(ManorPage, TheGatehouseIsPickedAtFirstAndItsUpgradeAsksAndChecksAgain) {
    Open();
    const engine::Node& list = page_->At("BuildList/listOfMaterial/view/content");
    ASSERT_EQ(list.ChildCount(), static_cast<int>(Manor::buildIdName.size()));
    for (const Manor::Building& building : Manor::buildIdName) {
        EXPECT_EQ(Entry(building.id).Get<engine::Text>("name").GetText(), building.name);
        EXPECT_EQ(Entry(building.id).Get<engine::Text>("cnt").GetText(), "Lv.0");
    }
    EXPECT_TRUE(Entry(1).Get<engine::Toggle>().IsOn());
    EXPECT_EQ(page_->Get<DongFuPage>().SelectedBuilding(), 1);
    EXPECT_EQ(TextOf("BuildLevelUp/BuildName"), "门房 Lv.0");
    EXPECT_EQ(TextOf("BuildLevelUp/PeopleNode/PeopleCount"), "家丁数量: 0/0");
    EXPECT_TRUE(page_->At("BuildInSide/Empty").ActiveSelf());

    TapOn(page_->At("BuildLevelUp/Build"));
    EXPECT_THAT(view_.Take(), ElementsAre("fly 所需升级材料不足"));
    Role().GoldCnt = 500;
    TapOn(page_->At("BuildLevelUp/Build"));
    EXPECT_THAT(view_.Take(), ElementsAre("confirm 确定升级该建筑吗？"));
    // The coins went elsewhere while the question stood: yes raises nothing.
    Role().GoldCnt = 100;
    std::exchange(view_.yes, {})();
    EXPECT_THAT(view_.Take(), ElementsAre("fly 所需升级材料不足"));
    EXPECT_EQ(Manor::Level(Role(), 1), 0);

    Role().GoldCnt = 500;
    TapOn(page_->At("BuildLevelUp/Build"));
    view_.Take();
    std::exchange(view_.yes, {})();
    EXPECT_EQ(Role().GoldCnt, 0);
    EXPECT_EQ(TextOf("BuildLevelUp/BuildName"), "门房 Lv.1");
    EXPECT_EQ(TextOf("BuildLevelUp/PeopleNode/PeopleCount"), "家丁数量: 0/3");
    EXPECT_EQ(Entry(1).Get<engine::Text>("cnt").GetText(), "Lv.1");
}

TEST_F(ManorPage, TheGatehouseIsPickedAlsoWhenItsToggleStartsOn) {
    // A toggle that is on already says nothing when it is switched on.
    page_ = &Show("dongFuPage/dongFuPage");
    Entry(1).Get<engine::Toggle>().SetIsOnWithoutNotify(true);
    Step(2);
    EXPECT_EQ(page_->Get<DongFuPage>().SelectedBuilding(), 1);
    EXPECT_EQ(TextOf("BuildLevelUp/BuildName"), "门房 Lv.0");
    EXPECT_TRUE(Entry(1).Get<engine::Toggle>().IsOn());
}

TEST_F(ManorPage, ABuildingAtTheTopOffersNoUpgrade) {
    Role().BuildingLevel[Manor::kGatehouse] = 20;
    Open();
    EXPECT_EQ(TextOf("BuildLevelUp/BuildName"), "门房 Lv.20");
    EXPECT_EQ(TextOf("BuildLevelUp/PeopleNode/PeopleCount"), "家丁数量: 0/90");
    EXPECT_FALSE(page_->At("BuildLevelUp/Build").ActiveSelf());
    EXPECT_FALSE(page_->At("BuildLevelUp/CostTitle").ActiveSelf());
    EXPECT_TRUE(page_->At("BuildLevelUp/TopLevel").ActiveSelf());
}

TEST_F(ManorPage, SlidersSpreadTheServantsAndTheBuildingShowsThemAtWork) {
    Role().BuildingLevel[Manor::kGatehouse] = 2;  // Five servants.
    Role().BuildingLevel[kBackHill] = 2;          // Timber and ore, five servants each.
    Open();
    TapOn(Entry(kBackHill));
    EXPECT_EQ(page_->Get<DongFuPage>().SelectedBuilding(), kBackHill);
    EXPECT_EQ(Product(0).Get<engine::Text>("Name").GetText(), "劣木");
    EXPECT_EQ(Product(1).Get<engine::Text>("Name").GetText(), "原生矿");
    const engine::Node& products = page_->At("BuildInSide/listOfMaterial/view/content");
    int shown = 0;
    for (int i = 0; i < products.ChildCount(); ++i) shown += products.Child(i).ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);

    auto& timber = Product(0).Get<engine::Slider>("PeopleRate");
    auto& ore = Product(1).Get<engine::Slider>("PeopleRate");
    EXPECT_EQ(timber.MaxValue(), 5);
    timber.SetValue(4);
    EXPECT_EQ(Product(0).Get<engine::Text>("People").GetText(), "4人");
    EXPECT_EQ(Product(0).Get<engine::Text>("Speed").GetText(), "产出:4/200秒 ");
    ore.SetValue(3);
    // Only one servant was left: the slider goes back to it.
    EXPECT_EQ(ore.Value(), 1);
    EXPECT_EQ(Role().BuildingPeople.at(kOre), 1);
    EXPECT_EQ(TextOf("BuildLevelUp/PeopleNode/PeopleCount"), "家丁数量: 5/5");
    EXPECT_TRUE(Entry(kBackHill).At("servants").ActiveSelf());
    EXPECT_EQ(Entry(kBackHill).Get<engine::Text>("servants/count").GetText(), "×5");
    EXPECT_FALSE(Entry(kFarm).At("servants").ActiveSelf());
}

}  // namespace
