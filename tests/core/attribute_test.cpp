/*
 * Checks how attributes are read from cells, added up and weighed, and how a character's total
 * comes together. Cells have the form id#value, where the id picks a field. The first tests call
 * the functions of Extend on values made by hand. The later ones change the character that the
 * fixture provides and call GetRoleAttribute(), which computes the total, keeps it and its parts
 * in the Old fields and renews the battle count. Their numbers rest on the configured rows quoted
 * beside them.
 */
#include "core/player/attribute_extend.h"
#include "tests/core/player_fixture.h"

namespace {

using test::PlayerTest;

struct CellCase {
    std::vector<std::string> cells;
    float rate;
    int32_t id;
    int64_t expected;
};

TEST(AttributeAdd, TakesEachWellFormedCellTimesTheRateTruncated) {
    // A product is cut toward zero: 3 × 1.5 is 4.5 and gives 4, and -3 × 1.5 gives -4, where
    // rounding down would give -5.
    const CellCase cases[] = {
        {{"7#3"}, 1.5F, 7, 4},                   // 4.5
        {{"7#-3"}, 1.5F, 7, -4},                 // toward zero
        {{"13#5"}, 3, 13, 15},                   // a skill's rise at level 3
        {{"7#3", "7#4"}, 1, 7, 7},               // cells add up
        {{"7"}, 1, 7, 0},                        // one part
        {{"7#3#1"}, 1, 7, 0},                    // three parts
        {{"7#x"}, 1, 7, 0},                      // a value that is no number counts as 0
        {{"31#5", "0#5"}, 1, 30, 0},             // no such ids
        {{"30#9223372036854775807"}, 1, 30, 0},  // does not fit in 32 bits, so it reads as 0
    };
    for (const CellCase& c : cases) {
        Data::Attribute attribute;
        Extend::Add(attribute, &c.cells, c.rate);
        EXPECT_EQ(*Extend::Field(attribute, c.id), c.expected) << c.cells.front() << " × " << c.rate;
    }
    Data::Attribute untouched;
    Extend::Add(untouched, nullptr, 2);
    EXPECT_EQ(Extend::BattleCnt(&untouched), 30000);
}

TEST(AttributeAdd, SumsStopAtTheEndsOf64Bits) {
    Data::Attribute attribute;
    attribute.Hp = std::numeric_limits<int64_t>::max() - 1;
    Data::Attribute plus;
    plus.Hp = 5;
    plus.Atk = 3;
    // Adding 5 would pass the largest value by 4, so Hp stops there, while Atk is still added in
    // full. The outer call shows that a null addend changes nothing.
    Extend::Add(Extend::Add(attribute, &plus), nullptr);
    EXPECT_EQ(attribute.Hp, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(attribute.Atk, 3);
    EXPECT_EQ(Extend::BattleCnt(&attribute), std::numeric_limits<int64_t>::max());
}

TEST(BattleCount, WeighsEveryTerm) {
    Data::Attribute attribute;
    EXPECT_EQ(Extend::BattleCnt(&attribute), 30000);
    // A larger AtkSpeedVal counts for less: the result falls from 30000 at 0 to 15000 at 1500.
    attribute.AtkSpeedVal = 1500;
    EXPECT_EQ(Extend::BattleCnt(&attribute), 15000);
    attribute.DmgTotalUp = 1;    // × 50
    attribute.HpRecover = 1;     // × 10
    attribute.Hp = 1;            // × 1
    attribute.MDef = 1;          // × 3
    attribute.Dodge = 1;         // × 20
    attribute.CriticalRate = 1;  // × 30
    attribute.CriticalDmg = 1;   // × 5
    EXPECT_EQ(Extend::BattleCnt(&attribute), 15000 + 50 + 10 + 1 + 3 + 20 + 30 + 5);
    // No attribute at all counts 0, while an empty one counts 30000.
    EXPECT_EQ(Extend::BattleCnt(nullptr), 0);
}

TEST(SpeedByRate, LengthensOrShortensByTheRate) {
    struct Case {
        int64_t base, rate, expected;
    };
    // The results follow base × 100 / (100 + rate), cut to whole numbers: 300 at 30 is 30000 / 130
    // = 230. Rates of -100 and below count as -99, so the divisor stays at least 1, and a base of
    // 0 stays 0.
    const Case cases[] = {
        {1500, 0, 1500},      {1500, 50, 1000},   {1500, 100, 750},    {300, 50, 200},
        {300, 100, 150},      {300, 30, 230},     {1500, -50, 3000},    // a slow lengthens
        {1500, -90, 15000},   {1500, -95, 30000}, {1500, -99, 150000},  // down to the formula's last rate
        {1500, -100, 150000}, {300, -200, 30000},                       // where it breaks, as -99
        {0, 50, 0},           {0, -300, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Extend::SpeedByRate(c.base, c.rate), c.expected) << c.base << " " << c.rate;
}

class AttributeTotal : public PlayerTest {
protected:
    /// A piece of equipment in the bag under `uid`, worn in `slot`.
    Data::GameItem& Wear(int32_t itemId, int64_t uid, int32_t slot) {
        // The bag owns the piece and the slot refers to it by uid, so both entries are needed.
        // Wearing another under the same uid replaces the first, and the reference returned for
        // that one is then no longer valid.
        auto piece = std::make_shared<Data::GameItem>();
        piece->Uid = uid;
        piece->ItemId = itemId;
        piece->Count = 1;
        Role().Package[uid] = piece;
        Role().OnPosWeapon[slot] = uid;
        return *piece;
    }
};

TEST_F(AttributeTotal, OfAFreshCharacterIsItsLevelRow) {
    const auto total = Role().GetRoleAttribute();
    Data::Attribute expected{.Hp = 100,
                             .Mp = 50,
                             .Atk = 11,
                             .Def = 11,
                             .NeiGong = 11,
                             .NDef = 11,
                             .Magic = 11,
                             .MDef = 11,
                             .AtkSpeedVal = 1500,
                             .MoveSpeedVal = 300};
    EXPECT_EQ(total->Fields(), expected.Fields());
    EXPECT_EQ(Role().OldAttribute, total);
    EXPECT_EQ(Role().BattleCnt, Extend::BattleCnt(total.get()));
    EXPECT_EQ(view.Starting("power"), std::vector<std::string>{fmt::format("power {}", Role().BattleCnt)});
}

TEST_F(AttributeTotal, ScalesTheBaseBySectButNotTheInnerEnergy) {
    // 11 at 150 per cent is 16.5 and gives 16; 11 at 120 per cent is 13.2 and gives 13.
    Role().MenPaiId = 1;  // 150 per cent of health, attacks and spells; 120 of the defences
    const auto total = Role().GetRoleAttribute();
    Data::Attribute expected{.Hp = 150,
                             .Mp = 50,
                             .Atk = 16,
                             .Def = 13,
                             .NeiGong = 16,
                             .NDef = 13,
                             .Magic = 16,
                             .MDef = 13,
                             .AtkSpeedVal = 1500,
                             .MoveSpeedVal = 300};
    EXPECT_EQ(total->Fields(), expected.Fields());
}

TEST_F(AttributeTotal, TakesRatesOfTheBaseAloneWhichHoldsTraining) {
    Role().Level = 295;                                                                                    // Atk 42223
    Role().KongFuLevel[1] = std::make_shared<Data::KongFuInfo>(Data::KongFuInfo{.CnfId = 1, .Level = 1});  // Atk 3
    Role().AddSkill(17);  // 13#5, rising by 13#1 and 7#20 a level
    Role().RoleSkills.at(17)->Level = 3;
    Role().PosSkillList[1] = 17;
    Role().PosSkillList[2] = 5;  // slotted but not learned: nothing
    const auto total = Role().GetRoleAttribute();
    EXPECT_EQ(Role().OldLianGongAttribute->Atk, 3);
    EXPECT_EQ(Role().OldBaseAttribute->Atk, 42226);
    // At level 3 the rate is 5 + 3 × 1 = 8, and the flat attack is 3 × 20 = 60.
    EXPECT_EQ(Role().OldSkillAttribute->AtkRateUp, 8);
    EXPECT_EQ(Role().OldSkillAttribute->Atk, 60);
    // The 8 per cent are taken of the base with training, 42226, and give 3378. The skill's own 60
    // are left out of that, or it would be 3382.
    EXPECT_EQ(total->Atk, 42226 + 60 + 42226 * 8 / 100);
}

TEST_F(AttributeTotal, AddsWornEquipmentByStrengtheningLevelAndExtraEntries) {
    struct Case {
        int32_t strength;
        std::vector<int32_t> extras;
        int64_t hp;
    };
    // 破碗: 1#200 and 5#10 (a rate of health), rising by 1#50 and 5#1 a level. Entry 1 is 5#10.
    const Case cases[] = {
        {0, {}, 100 + 200 + 10},
        {3, {}, 100 + 200 + 150 + 13},
        {0, {1, 1}, 100 + 200 + 30},
    };
    for (const Case& c : cases) {
        // Every round reuses uid 77 and slot 1, so the piece replaces the last one. Rates are
        // taken of the base health of 100 alone: at strength 3 they are 10 + 3 × 1 = 13 per cent,
        // which adds 13.
        Data::GameItem& piece = Wear(796, 77, 1);
        piece.StrengthLevel = c.strength;
        piece.AttributeId = c.extras;
        EXPECT_EQ(Role().GetRoleAttribute()->Hp, c.hp) << c.strength;
    }
    Role().OnPosWeapon[2] = 12345;  // worn but not in the bag
    EXPECT_EQ(Role().GetRoleAttribute()->Hp, 100 + 200 + 30);
}

TEST_F(AttributeTotal, CapsTheCriticalRateAndKeepsSpecialTexts) {
    // 通灵宝钻: 22#15; entry 22 is 22#3.
    const std::pair<int, int64_t> cases[] = {{0, 15}, {20, 75}, {27, 80}};
    for (const auto& [extras, critical] : cases) {
        // The count comes first in assign: 20 entries of id 22 add 20 × 3 to the 15 and give 75,
        // while 27 would give 96 and stop at 80.
        Wear(3022, 9, 3).AttributeId.assign(extras, 22);
        EXPECT_EQ(Role().GetRoleAttribute()->CriticalRate, critical) << extras;
    }
}

TEST_F(AttributeTotal, SlowsWithoutDividingByZero) {
    Role().AddSkill(212);  // 19#-200, 20#-200
    Role().PosSkillList[1] = 212;
    const auto total = Role().GetRoleAttribute();
    // Rates of -100 and below count as -99, the slowest that the formula defines.
    EXPECT_EQ(total->AtkSpeedVal, 150000);
    EXPECT_EQ(total->MoveSpeedVal, 30000);
}

TEST_F(AttributeTotal, CountsEveryAtlasTierReachedAndTheStorageBox) {
    // 12 points reach the tiers at 5 and 10 but not the one at 20.
    Role().MapRecordDic[1] = 12;  // tiers at 5, 10 and 20 points
    const auto threeStars = std::make_shared<Data::GameItem>(Data::GameItem{.ItemId = 796, .Star = 3});
    Role().BoxEquipCollection[796] = threeStars;  // Reward3: 7#20, 9#20, 11#20
    const auto book =
        std::make_shared<Data::GameItem>(Data::GameItem{.ItemId = 5, .Star = 3, .ItemType = Data::ItemType::CostItem});
    Role().BoxEquipCollection[5] = book;  // Reward0: 7#20, whatever its stars
    Role().AchievementTake[41] = true;    // 22#1, 30#2
    // Called for what it stores: the checks below read the parts kept in the Old fields.
    Role().GetRoleAttribute();

    EXPECT_EQ(Role().OldMapAttribute->AtkRateUp, 1);
    EXPECT_EQ(Role().OldMapAttribute->DefRateUp, 1);
    EXPECT_EQ(Role().OldMapAttribute->MagicRateUp, 0);
    EXPECT_EQ(Role().OldMapAttribute->SuckBloodVal, 6);
    // 20 come from the equipment and 20 from the book; NeiGong comes from the equipment alone.
    EXPECT_EQ(Role().OldBoxEquipAttribute->Atk, 40);
    EXPECT_EQ(Role().OldBoxEquipAttribute->NeiGong, 20);
    EXPECT_EQ(Role().OldAchievementAttribute->ExpRateUp, 2);
    EXPECT_EQ(Role().OldAttribute->CriticalRate, 1);
}

TEST_F(AttributeTotal, BattleCountComputesATotalOnlyWhenThereIsNone) {
    const int64_t before = Role().GetRoleBattleCnt();
    EXPECT_EQ(before, Extend::BattleCnt(Role().OldAttribute.get()));
    Role().Level = 100;
    // The new level does not show yet, as the stored total is reused; GetRoleAttribute() computes
    // it anew and renews the count.
    EXPECT_EQ(Role().GetRoleBattleCnt(), before);
    EXPECT_GT(Role().GetRoleAttribute()->Hp, 100);
    EXPECT_GT(Role().GetRoleBattleCnt(), before);
    EXPECT_EQ(Role().AchievementData.at("9"), Role().BattleCnt);
}

}  // namespace
