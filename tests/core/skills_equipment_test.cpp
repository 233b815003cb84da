/*
 * Tests how the role learns and levels skills, fills its slots, and strengthens and takes apart
 * equipment. The tests call the role directly, on the shipped tables, and read its maps
 * afterwards; the fake fighter and view show which changes were passed on. Slots hold ids only: a
 * skill's id or the Uid of a piece in the bag, so a slot can name a piece that is gone.
 */
#include "tests/core/player_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class SkillsAndEquipment : public test::PlayerTest {
protected:
    // Returns the Uid of the last piece found for the item, which is what slots and strengthening
    // work with. The item must have reached the bag, or back() would have nothing to return.
    int64_t AddPiece(int32_t itemId) {
        Role().AddItemToPackage(itemId, 1, false);
        return Role().GetItemByItemId(itemId).back()->Uid;
    }
};

TEST_F(SkillsAndEquipment, LevelsASkillWhileItsProgressLasts) {
    // Progress is paid out level by level and the rest stays as Exp. With 18 from level 1, 5 buys
    // level 2, 10 buys level 3, and the 3 left do not reach the next 15.
    struct Case {
        int32_t level;
        int64_t progress;
        int32_t newLevel;
        int64_t exp;
    };
    // A level costs 5, 10, 15, ...; the last, 99, costs 590 and leads nowhere.
    const Case cases[] = {
        {1, 4, 1, 4},
        {1, 5, 2, 0},
        {1, 18, 3, 3},
        {99, 600, 99, 10},
        {98, 585 + 590 + 4, 99, 4},  // the last level's cost is spent all the same
    };
    for (const Case& c : cases) {
        // Learned afresh for each case, so no Exp carries over. The skill has to be known first,
        // because progress for an unknown one is ignored.
        Role().RoleSkills.clear();
        Role().AddSkill(4);
        Role().RoleSkills.at(4)->Level = c.level;
        Role().AddSkillProgress(4, c.progress);
        EXPECT_EQ(Role().RoleSkills.at(4)->Level, c.newLevel) << c.level << " + " << c.progress;
        EXPECT_EQ(Role().RoleSkills.at(4)->Exp, c.exp) << c.level << " + " << c.progress;
    }
}

TEST_F(SkillsAndEquipment, LearnsOnlySkillsOfTheTablesAndOnlyOnce) {
    Role().AddSkill(4);
    // 7 takes the skill to level 2 with 2 left, so learning it again below would show if it
    // started over at level 1.
    Role().AddSkillProgress(4, 7);
    Role().AddSkill(4);
    Role().AddSkill(999999);
    // 518 has not been learned, and progress alone must not add it.
    Role().AddSkillProgress(518, 100);
    EXPECT_THAT(Role().RoleSkills, ElementsAre(Pair(4, testing::_)));
    EXPECT_EQ(Role().RoleSkills.at(4)->Level, 2);
    EXPECT_TRUE(Role().CheckHaveSkill(4));
    EXPECT_FALSE(Role().CheckHaveSkill(518));
}

TEST_F(SkillsAndEquipment, SlotsMoveAndRefreshTheFighterWithoutRefilling) {
    Role().SetSkillOnPos(1, 7);
    // A skill holds one slot at a time, so putting 7 on slot 2 empties slot 1.
    Role().SetSkillOnPos(2, 7);
    EXPECT_THAT(Role().PosSkillList, ElementsAre(Pair(2, 7)));
    Role().RemoveSkillOnPos(2);
    // Nothing is on slot 5; the call changes no slot but still counts as a refresh below.
    Role().RemoveSkillOnPos(5);
    EXPECT_THAT(Role().PosSkillList, IsEmpty());

    const int64_t uid = AddPiece(796);
    Role().SetEquipOnPos(1, uid);
    Role().SetEquipOnPos(3, uid);
    EXPECT_THAT(Role().OnPosWeapon, ElementsAre(Pair(3, uid)));
    Role().RemoveEquipOnPos(3);
    EXPECT_THAT(Role().OnPosWeapon, IsEmpty());

    // Two skills set, two removed, two pieces set and one removed make 7. Adding the piece to the
    // bag refreshes nothing.
    EXPECT_EQ(fighter.refreshes, 7);
    EXPECT_EQ(fighter.refills, 0);
    Player::PlayerLinks::mainFighter = nullptr;
    Role().SetSkillOnPos(1, 7);
    EXPECT_EQ(fighter.refreshes, 7);
    // With no fighter on the field the combat power shown follows what is worn all the same.
    view.shown.clear();
    Role().SetEquipOnPos(1, uid);
    EXPECT_THAT(view.shown, ElementsAre(testing::StartsWith("power ")));
    EXPECT_NE(view.shown.front(), "power 0");
    view.shown.clear();
    Role().RemoveEquipOnPos(1);
    EXPECT_THAT(view.shown, ElementsAre(testing::StartsWith("power ")));
}

TEST_F(SkillsAndEquipment, WearsNeitherTwoOfOneItemNorTwoOfTheUniqueFamily) {
    Role().SetEquipOnPos(1, AddPiece(796));
    Role().SetEquipOnPos(2, AddPiece(3018));  // of the unique family
    // A slot whose Uid finds no piece must be passed over by the checks below, not followed.
    Role().OnPosWeapon[3] = 55555;            // no longer in the bag
    EXPECT_FALSE(Role().CheckCanSetEquipPos(796, Data::ItemType::Weapon));
    // 3019 is not worn itself; it is refused because 3018, already worn, is of the same family.
    EXPECT_FALSE(Role().CheckCanSetEquipPos(3019, Data::ItemType::Jewel));
    EXPECT_TRUE(Role().CheckCanSetEquipPos(797, Data::ItemType::Weapon));
    EXPECT_TRUE(Role().CheckCanSetEquipPos(999999, Data::ItemType::Weapon));
}

TEST_F(SkillsAndEquipment, StrengthensUpToTheLastLevelAndKeepsTheRest) {
    const int64_t uid = AddPiece(796);
    Data::GameItem& piece = *Role().Package.at(uid);
    // The first level takes 10 of the 29, and the 19 left fall short of the 20 for the second.
    Role().AddWeaponExp(uid, 29);  // 10, then 20
    EXPECT_EQ(piece.StrengthLevel, 1);
    EXPECT_EQ(piece.CurExp, 19);

    constexpr int64_t kAllLevels = 251513146;
    // The 10 already spent and the 19 already held are taken off the total, so the piece ends 7
    // above what all levels cost.
    Role().AddWeaponExp(uid, kAllLevels - 10 - 19 + 7);
    EXPECT_EQ(piece.StrengthLevel, 99);
    EXPECT_EQ(piece.CurExp, 7);
    // At level 99 new experience is dropped, not gathered: the rest stays 7, not 107.
    Role().AddWeaponExp(uid, 100);
    EXPECT_EQ(piece.CurExp, 7);
    // A Uid that is not in the bag is ignored.
    Role().AddWeaponExp(424242, 100);
}

TEST_F(SkillsAndEquipment, RefundsATenthOfTheStrengtheningExperience) {
    // The refund is a tenth of the sum over all levels reached: 10 gives 1, 10 + 20 gives 3, and
    // 10 + 20 + 50 gives 8.
    const std::pair<int32_t, int64_t> cases[] = {{1, 1}, {2, 3}, {3, 8}};  // 10, 20 and 50 spent
    for (const auto& [level, refund] : cases) {
        const ItemList items = DataBase::RoleData::TakePartItem(Data::GameItem{.ItemId = 796, .StrengthLevel = level});
        ASSERT_EQ(items.size(), 1U);
        EXPECT_EQ(items[0]->ItemId, DataBase::RoleData::takePartTen);
        EXPECT_EQ(items[0]->Count, refund) << level;
    }
    // With nothing spent the list is empty, with no entry of count 0. A negative level is treated
    // the same way.
    EXPECT_THAT(DataBase::RoleData::TakePartItem(Data::GameItem{.StrengthLevel = 0}), IsEmpty());
    EXPECT_THAT(DataBase::RoleData::TakePartItem(Data::GameItem{.StrengthLevel = -2}), IsEmpty());
}

TEST_F(SkillsAndEquipment, PicksTheTrainingListOfTheExercise) {
    const auto& level = *PlanTable::ConfigManager::GetConfigById<PlanTable::Practice>(1);
    // Comparing addresses shows that the result points into the table row and is no copy, so it
    // lasts only as long as the row.
    EXPECT_EQ(DataBase::RoleData::GetLianGongLevelAttribute(1, level), &level.Attribute1);
    EXPECT_EQ(DataBase::RoleData::GetLianGongLevelAttribute(15, level), &level.Attribute15);
    // 0 and 16 lie just outside the range 1 to 15, and both give null.
    EXPECT_EQ(DataBase::RoleData::GetLianGongLevelAttribute(0, level), nullptr);
    EXPECT_EQ(DataBase::RoleData::GetLianGongLevelAttribute(16, level), nullptr);
}

}  // namespace
