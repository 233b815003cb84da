/*
 * Fills and empties the player's bag, then checks the item records, the currency counters and the
 * notices sent to the view. A stackable item has one record, keyed by its item id; a weapon has a
 * record per piece, keyed by a Uid of its own; gold and diamonds go to counters and stay out of
 * the bag. Gains enter through Role(), while the DataBase helpers check and take costs on the same
 * role. Checking and taking are separate steps, and a take can push a currency below zero, so a
 * cost has to be checked before it is taken.
 */
#include "tests/core/player_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Bag : public test::PlayerTest {};

constexpr int32_t kPill = 1401;   // stackable
constexpr int32_t kBowl = 796;    // a weapon
constexpr int32_t kMetal = 1349;  // stackable

TEST_F(Bag, StacksByItemIdAndKeepsEachPieceApart) {
    Role().AddItemToPackage(kPill, 5, false);
    Role().AddItemToPackage(kPill, 5, false);
    ASSERT_EQ(Role().Package.size(), 1U);
    EXPECT_EQ(Role().Package.at(kPill)->Count, 10);
    EXPECT_EQ(Role().Package.at(kPill)->Uid, kPill);

    Role().AddItemToPackage(kBowl, 3, false);
    const ItemList pieces = Role().GetItemByItemId(kBowl);
    ASSERT_EQ(pieces.size(), 3U);
    std::set<int64_t> uids;
    for (const auto& piece : pieces) {
        uids.insert(piece->Uid);
        EXPECT_EQ(Role().Package.at(piece->Uid), piece);
        EXPECT_EQ(piece->Count, 1);
        EXPECT_EQ(piece->ItemType, Data::ItemType::Weapon);
        // A piece has one attribute id per star, so a piece of star 0 has an empty list.
        EXPECT_EQ(piece->AttributeId.size(), static_cast<size_t>(piece->Star));
    }
    EXPECT_EQ(uids.size(), 3U);
    EXPECT_EQ(Role().GetItemCountByItemId(kBowl), 3);
    EXPECT_EQ(Role().GetItemCountByItemId(kPill), 10);
    EXPECT_TRUE(Role().HaveItemByItemId(kBowl));
    EXPECT_FALSE(Role().HaveItemByItemId(kMetal));
}

TEST_F(Bag, DrawsStarsByTheirWeightsButIdsFromTheSystem) {
    std::map<int32_t, int> stars;
    // The number of pieces equals the sum of the weights, so the expected count of a star is its
    // weight itself. The tolerances are about four standard deviations wide or more (one is about
    // 55 pieces for star 0 and 10 for star 4), which keeps chance failures rare.
    constexpr int kPieces = 14400;
    for (const auto& piece : DataBase::NewGameItem(kBowl, kPieces)) ++stars[piece->Star];
    // Weights 10000, 3000, 1000, 300 and 100 of 14400.
    EXPECT_NEAR(stars[0], 10000, 300);
    EXPECT_NEAR(stars[1], 3000, 200);
    EXPECT_NEAR(stars[4], 100, 40);
    EXPECT_FALSE(stars.contains(5));

    // The same seed draws the same stars, but never the same id.
    engine::random::Seed(9);
    const auto first = DataBase::NewGameItem(kBowl, 1).at(0);
    engine::random::Seed(9);
    const auto second = DataBase::NewGameItem(kBowl, 1).at(0);
    EXPECT_EQ(first->Star, second->Star);
    EXPECT_EQ(first->AttributeId, second->AttributeId);
    EXPECT_NE(first->Uid, second->Uid);
}

TEST_F(Bag, CountsCurrenciesAndEveryGainAsAnAchievement) {
    // "x" and the bare "3000" carry no count and add nothing: gold stays at 500 and the view gets
    // two item lines, not four.
    Role().AddItemToPackage(Extend::GetItemList({"3000#500", "3001#10", "x", "3000"}), true);
    EXPECT_EQ(Role().GoldCnt, 500);
    EXPECT_EQ(Role().DiamondCnt, 10);
    EXPECT_EQ(Role().CostGold, 500);
    EXPECT_EQ(Role().CostDiamond, 10);
    EXPECT_THAT(Role().Package, IsEmpty());
    // Premium currency is tracked, coins are not.
    EXPECT_EQ(Role().AchievementData.at("4-3001"), 10);
    EXPECT_FALSE(Role().AchievementData.contains("4-3000"));
    EXPECT_THAT(view.Starting("items"), ElementsAre("items 3000 500", "items 3001 10"));
    EXPECT_EQ(view.Starting("top").size(), 2U);

    // Taking does not look at the balance: 500 - 600 leaves -100. CostGold grew with the gain
    // above and does not move on a take, whatever its name suggests.
    DataBase::TakeItemFromPackage(DataBase::goldId, 600);
    EXPECT_EQ(Role().GoldCnt, -100);
    EXPECT_EQ(Role().CostGold, 500);
}

TEST_F(Bag, ACountBelowOneMakesAStackRecordAndNoPieceAndTheBagTakesNoneOfIt) {
    // A count that does not parse is 0: the record of a stackable is made all the same.
    const auto unparsed = Extend::GetItemList({"1204#5."});
    ASSERT_EQ(unparsed.size(), 1U);
    EXPECT_EQ(unparsed[0]->ItemId, 1204);
    EXPECT_EQ(unparsed[0]->Count, 0);
    EXPECT_EQ(DataBase::NewGameItem(kPill, -3).at(0)->Count, -3);
    EXPECT_THAT(DataBase::NewGameItem(kBowl, 0), IsEmpty());
    EXPECT_THAT(DataBase::NewGameItem(kBowl, -1), IsEmpty());
    EXPECT_THAT(DataBase::NewGameItem(999999, 1), IsEmpty());

    // A negative currency subtracts, and counts as no spending.
    Role().AddItemToPackage("3000#500", false);
    // 500 - 200 leaves 300 gold, while CostGold keeps the 500 of the positive gain.
    Role().AddItemToPackage("3000#-200", false);
    Role().AddItemToPackage(DataBase::diamondId, -5, false);
    EXPECT_EQ(Role().GoldCnt, 300);
    EXPECT_EQ(Role().CostGold, 500);
    EXPECT_EQ(Role().DiamondCnt, -5);
    EXPECT_EQ(Role().CostDiamond, 0);

    // The bag holds no stack of nothing, nor takes from a stack through a gain.
    Role().AddItemToPackage(kPill, 2, false);
    Role().AddItemToPackage(kMetal, 0, false);
    Role().AddItemToPackage(kPill, -1, false);
    // The null entry is skipped and neither of the others changes the bag: merging the second
    // would leave 2 - 5 = -3 pills.
    Role().readItemList(
        {std::make_shared<Data::GameItem>(Data::GameItem{.Uid = kMetal, .ItemId = kMetal}),
         std::make_shared<Data::GameItem>(Data::GameItem{.Uid = kPill, .ItemId = kPill, .Count = -5}), nullptr},
        false);
    EXPECT_EQ(Role().Package.size(), 1U);
    EXPECT_EQ(Role().Package.at(kPill)->Count, 2);
}

TEST_F(Bag, TakesPiecesByUidAndStacksByItemId) {
    Role().AddItemToPackage(kPill, 5, false);
    Role().AddItemToPackage(kBowl, 2, false);
    Role().SetGoldCnt(50);
    const ItemList pieces = Role().GetItemByItemId(kBowl);

    // One list takes in three ways: the bowl goes by its Uid, the fresh pill record finds the
    // bag's stack because a stack's Uid is its item id (5 - 2 = 3), and gold comes off the counter
    // (50 - 20 = 30).
    DataBase::TakeItemFromPackage(
        ItemList{pieces[0], DataBase::NewGameItem(kPill, 2).at(0), DataBase::NewGameItem(DataBase::goldId, 20).at(0)});
    EXPECT_FALSE(Role().Package.contains(pieces[0]->Uid));
    EXPECT_TRUE(Role().Package.contains(pieces[1]->Uid));
    EXPECT_EQ(Role().Package.at(kPill)->Count, 3);
    EXPECT_EQ(Role().GoldCnt, 30);
    // What was taken out lives on for whoever holds it, apart from the bag.
    EXPECT_EQ(pieces[0]->Count, 1);

    // "1401#3" uses up the three pills left, and a stack that reaches 0 loses its record. An id
    // that the bag does not hold is passed over.
    DataBase::TakeItemFromPackage(std::vector<std::string>{"1401", "1401#3", "424242#1"});
    EXPECT_FALSE(Role().Package.contains(kPill));
    DataBase::TakeItemFromPackage(pieces[1]->Uid, 1);
    EXPECT_THAT(Role().Package, IsEmpty());
}

TEST_F(Bag, ChecksCostsSummedPerItemIdIn64Bits) {
    Role().AddItemToPackage(kMetal, 3, false);
    // One cell asks for 2 of the 3 held and passes alone, but the two together ask for 4. Checking
    // cell by cell would let such a cost through.
    const std::vector<std::string> twice = {"1349#2", "1349#2"};
    EXPECT_FALSE(DataBase::CheckItemEnough(twice));
    for (const std::string& cell : twice) EXPECT_TRUE(DataBase::CheckItemEnough(1, std::span(&cell, 1)));
    EXPECT_FALSE(DataBase::CheckItemEnough(2, twice));
    // Cells that are not an id and a count are left out of the sum. If "1349#1#1" counted, the
    // cost would be 4 and fail.
    EXPECT_TRUE(DataBase::CheckItemEnough(std::vector<std::string>{"1349#3", "junk", "1349#1#1"}));
    EXPECT_TRUE(DataBase::CheckItemEnough(std::vector<std::string>{}));

    // Two costs of 2^31 - 1 each would wrap round in 32 bits and pass.
    const std::vector<std::string> huge = {"1349#2147483647", "1349#2147483647"};
    EXPECT_FALSE(DataBase::CheckItemEnough(huge));
    EXPECT_FALSE(DataBase::CheckItemEnough(2, std::vector<std::string>{"1349#2147483647"}));
    // The stack now equals the sum, 2 × 2147483647 = 4294967294, so holding exactly the cost is
    // enough. In 32 bits the same sum would be -2.
    Role().Package.at(kMetal)->Count = 4294967294;
    EXPECT_TRUE(DataBase::CheckItemEnough(huge));
    EXPECT_TRUE(DataBase::CheckItemEnough(2, std::vector<std::string>{"1349#2147483647"}));

    EXPECT_TRUE(DataBase::CheckItemEnough(kMetal, 4294967294));
    EXPECT_FALSE(DataBase::CheckItemEnough(DataBase::goldId, 1));
    // Pieces are not found by item id.
    Role().AddItemToPackage(kBowl, 1, false);
    EXPECT_FALSE(DataBase::CheckItemEnough(kBowl, 1));
    // The fresh piece has a Uid unknown to the bag, so the check fails although a bowl is held.
    EXPECT_FALSE(DataBase::CheckItemEnough(ItemList{DataBase::NewGameItem(kBowl, 1).at(0)}));
    EXPECT_TRUE(DataBase::CheckItemEnough(ItemList{DataBase::NewGameItem(kMetal, 5).at(0)}));
}

TEST_F(Bag, CurrenciesStopAtTheEndsOf64Bits) {
    // SetDiamondCnt adds its argument to the counter; if it replaced the value, the next call
    // would leave 10. The sum stops at the maximum instead of overflowing.
    Role().SetDiamondCnt(std::numeric_limits<int64_t>::max());
    Role().SetDiamondCnt(10);
    EXPECT_EQ(Role().DiamondCnt, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Role().CostDiamond, std::numeric_limits<int64_t>::max());
    // Taking a negative amount is a gain. Negating the 64-bit minimum gives 2^63, one above the
    // maximum, so the gain has to be cut to fit.
    DataBase::TakeItemFromPackage(DataBase::goldId, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Role().GoldCnt, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Role().CostGold, std::numeric_limits<int64_t>::max());
}

}  // namespace
