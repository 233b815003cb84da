/*
 * Checks the integer formulas of a fight against worked numbers: damage, reflection, buffed stats,
 * the weighted skill list, buff entries and the glyphs of the rising numbers. Random draws and the
 * current time are passed in as arguments, so the results are exact and need no seed. The skill
 * tests first load the shipped tables, fill a player record by hand and build a list from it, from
 * which DrawSkill then picks. Divisions drop the fraction, so the order of multiplying, adding and
 * dividing is part of what is checked.
 */
#include <gtest/gtest.h>

#include "core/battle/buff_rules.h"
#include "core/battle/damage.h"
#include "core/battle/fighter_stats.h"
#include "core/battle/skill_list.h"
#include "tests/support/shipped_config.h"

namespace battle {
namespace {

TEST(BattleDamage, DefenceLetsItsShareThrough) {
    struct Case {
        int64_t defence;
        int64_t passes;
    };
    // The share is 100 - defence × 100 / (defence + 5000): 2000 gives 100 - 28 = 72, and -2000
    // gives 100 + 66 = 166. At -5000 the divisor would be zero, so the share is capped at 200
    // there and below.
    for (const Case c : {Case{0, 100}, {5000, 50}, {2000, 72}, {-2000, 166}, {-5000, 200}, {-99999, 200}}) {
        EXPECT_EQ(DefencePassPercent(c.defence), c.passes) << c.defence;
    }
}

TEST(BattleDamage, SkillDamageAddsEachInjuryType) {
    const Offence attacker{.atk = 1000, .neiGong = 0, .magic = 400};
    const Defence target{.def = 5000, .nDef = 0, .mDef = 0};
    struct Case {
        const char* injury;
        int32_t weapon_rate;
        int64_t damage;
    };
    // Per cent 150 + 3 × 10 and flat 20 + 3 × 5; a weapon bonus of 10 raises both per-level terms.
    for (const Case c : {Case{"1#3", 0, 917 + 755},
                         {"1#3", 10, 1000 * 210 / 100 / 2 + 32 + 400 * 210 / 100 + 65},
                         {"1#1", 0, 2 * 917},
                         {"3#x#9", 0, 755},
                         {"", 0, 0}}) {
        const HurtTerms terms = SkillHurtTerms(150, 20, 10, 5, 3, c.weapon_rate);
        EXPECT_EQ(InjuryDamage(c.injury, attacker, target, terms.percent, terms.flat), c.damage) << c.injury;
    }
    // A debuffed defence far below zero neither divides by zero nor deals negative damage.
    EXPECT_EQ(InjuryDamage("1", {.atk = 100}, {.def = -5000}, 100, 0), 200);
    EXPECT_EQ(InjuryDamage("1", {.atk = 100}, {}, -300, 0), 0);
}

TEST(BattleDamage, ModifiersCriticalsAndLifeSteal) {
    // The second argument raises the damage and the third lowers it, in one sum: 30 - (-45) = 75
    // gives 1750. The fourth takes off its own percentage. A reduction of 300 would give -2000, so
    // the result stops at 0.
    EXPECT_EQ(ModifiedDamage(1000, 30, 30, 0), 1000);
    EXPECT_EQ(ModifiedDamage(1000, 30, -45, 0), 1750);
    EXPECT_EQ(ModifiedDamage(1000, 0, 0, 40), 600);
    EXPECT_EQ(ModifiedDamage(1000, 0, 300, 0), 0);

    // A critical hit deals 120 per cent plus the bonus, so a bonus of 0 still adds a fifth.
    EXPECT_EQ(CriticalDamage(1000, 30), 1500);
    EXPECT_EQ(CriticalDamage(1000, 0), 1200);

    // The rate is per thousand: 1000 × 50 / 1000 = 50, while 100 × 5 / 1000 rounds down to 0. The
    // last argument is a flat amount that does not depend on the damage.
    EXPECT_EQ(LifeSteal(1000, 50, 0), 50);
    EXPECT_EQ(LifeSteal(100, 5, 0), 0);
    EXPECT_EQ(LifeSteal(100, 0, 7), 7);
}

TEST(BattleDamage, DodgeAndCriticalDrawsDiffer) {
    // A dodge lands below its rate, a critical hit at or below it.
    int dodges = 0;
    int criticals = 0;
    for (int draw = 0; draw < 100; ++draw) {
        dodges += Dodges(1, draw) ? 1 : 0;
        criticals += Criticals(1, draw) ? 1 : 0;
    }
    EXPECT_EQ(dodges, 1);
    EXPECT_EQ(criticals, 2);
    int high = 0;
    for (int draw = 0; draw < 100; ++draw) high += Criticals(80, draw) ? 1 : 0;
    EXPECT_EQ(high, 81);
    // A rate of 0 needs a case of its own for criticals: draw 0 is at the rate and would otherwise
    // count as a hit.
    EXPECT_FALSE(Dodges(0, 0));
    EXPECT_FALSE(Criticals(0, 0));
}

TEST(BattleDamage, Reflection) {
    // The numbers fit (defence + HP / 10) × rate / 100: (2000 + 1000) × 20 / 100 = 600, and 90 × 1
    // / 100 rounds down to 0. A monster's HP does not help it: without positive defence it
    // reflects nothing.
    EXPECT_EQ(MainFighterReflection(2000, 10000, 20), 600);
    EXPECT_EQ(MainFighterReflection(0, 3000, 3), 9);
    EXPECT_EQ(MainFighterReflection(0, 900, 1), 0);
    EXPECT_EQ(MonsterReflection(0, 10000, 50), 0);
    EXPECT_EQ(MonsterReflection(-5000, 10000, 50), 0);
}

TEST(BattleDamage, HitSplits) {
    struct Case {
        std::vector<int32_t> shares;
        std::vector<int64_t> hits;
    };
    // Shares are percentages of the whole damage, and a hit gets no more than what is left: 60 and
    // 60 give 600 and 400, and a third hit can end up with 0. Shares below 100 in sum lose the
    // rest, as 20 and 20 deal 400 of 1000. No shares at all mean a single full hit.
    const std::vector<Case> cases = {
        {{30, 30, 40}, {300, 300, 400}}, {{60, 60}, {600, 400}}, {{50, 60, 20}, {500, 500, 0}},
        {{20, 20}, {200, 200}},          {{}, {1000}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitHits(c.shares, 1000), c.hits);
}

TEST(BattleStats, BuffRatesApplyToTheBaseAlone) {
    Data::Attribute base;
    base.Hp = 1000;
    base.HpRecover = 5;
    Data::Attribute ten;
    ten.HpRateUp = 10;
    // The two rates are summed before they are applied: 1000 × 120 / 100 = 1200. Applied one after
    // the other they would give 1210.
    BuffAttributes buffs{{1, ten}, {2, ten}};
    EXPECT_EQ(ValueWithRate(base, buffs, &Data::Attribute::Hp, &Data::Attribute::HpRateUp), 1200);

    Data::Attribute regen;
    // HpPercentSec is per thousand of the maximum HP: 1000 × 6 / 1000 = 6. A negative value is
    // ignored here, so the base 5 remains.
    regen.HpPercentSec = 6;
    EXPECT_EQ(HpRecover(base, {{1, regen}}, 1000), 5 + 6);
    regen.HpPercentSec = -6;
    EXPECT_EQ(HpRecover(base, {{1, regen}}, 1000), 5);
}

TEST(BattleStats, SpeedRatesAndSlows) {
    Data::Attribute base;
    base.AtkSpeedVal = 1500;
    base.MoveSpeedVal = 300;
    const auto with = [](int64_t Data::Attribute::*field, int64_t value) {
        Data::Attribute add;
        add.*field = value;
        return BuffAttributes{{1, add}};
    };
    // Speeds are intervals, so a smaller value is faster and a rate divides: 1500 × 100 / 150 =
    // 1000, and at -95 it is 1500 × 100 / 5 = 30000. A flat AtkSpeedVal from a buff lengthens the
    // interval.
    EXPECT_EQ(AttackInterval(base, {}), 1500);
    EXPECT_EQ(AttackInterval(base, with(&Data::Attribute::AtkSpeedRateUp, 50)), 1000);
    EXPECT_EQ(AttackInterval(base, with(&Data::Attribute::AtkSpeedRateUp, -95)), 30000);
    EXPECT_EQ(AttackInterval(base, with(&Data::Attribute::AtkSpeedVal, 500)), 2000);
    // A slow of 30 gives 300 × 100 / 70 = 428, and the last flag switches the slow off. Rate and
    // slow are netted first: 100 + 50 - 50 leaves 300 unchanged.
    EXPECT_EQ(MoveInterval(base, {}, 30, false), 428);
    EXPECT_EQ(MoveInterval(base, {}, 30, true), 300);
    EXPECT_EQ(MoveInterval(base, with(&Data::Attribute::MoveSpeedRateUp, 50), 50, false), 300);
    // A base interval of 0 stays 0 even when a buff adds 500.
    base.AtkSpeedVal = 0;
    EXPECT_EQ(AttackInterval(base, with(&Data::Attribute::AtkSpeedVal, 500)), 0);
}

class BattleSkills : public testing::Test {
protected:
    BattleSkills() { test::LoadShippedConfig(); }

    // Puts a skill at level 1 into the record. Slot 0 means learnt but not slotted.
    void Learn(int32_t id, int32_t slot) {
        auto skill = std::make_shared<Data::GameSkill>();
        skill->SkillId = id;
        skill->Level = 1;
        record.RoleSkills[id] = skill;
        if (slot) record.PosSkillList[slot] = id;
    }
    std::vector<int32_t> Weights(const SkillList& list) {
        std::vector<int32_t> weights;
        for (const auto& skill : list) weights.push_back(skill->weight);
        return weights;
    }

    Data::RoleData record;
    WeaponBonus weapon;
};

/// Skill 705 is a normal attack of weight 1; 11 and 12 are skills of weight 1,000.
TEST_F(BattleSkills, SlotBonusesAndTheNormalAttack) {
    const auto* skill = PlanTable::ConfigManager::GetConfigById<PlanTable::Skill>(1);
    ASSERT_TRUE(skill);
    std::vector<int32_t> thousands;
    for (const auto* row : PlanTable::ConfigManager::GetConfigList<PlanTable::Skill>()) {
        if (row->Weight == 1000 && row->SkillType != 0 && row->SkillType != 7) thousands.push_back(row->Id);
    }
    ASSERT_GE(thousands.size(), 2U);
    Learn(thousands[0], 1);
    Learn(thousands[1], 2);
    Learn(705, 5);
    const SkillList list = MainSkillList(record, weapon);
    // Slot 1 adds 500 and slot 2 adds 400, so the second skill, at 1400, comes first in the list.
    // The normal attack gets 10000 minus the weights without slot bonuses: 10000 - 1000 - 1000 =
    // 8000.
    EXPECT_EQ(Weights(list), (std::vector<int32_t>{1400, 1500, 8000}));
    EXPECT_EQ(list.back()->skillCnf->Id, 705);

    // Draws from the lightest: the normal attack owns 1,400 + 1,500 up to 9,999.
    EXPECT_EQ(DrawSkill(list, 0, 1399)->skillCnf->Id, thousands[1]);
    EXPECT_EQ(DrawSkill(list, 0, 1400)->skillCnf->Id, thousands[0]);
    EXPECT_EQ(DrawSkill(list, 0, 9999)->skillCnf->Id, 705);

    // With both skills cooling down only the normal attack is ready, and draws above its weight pass the turn.
    const int64_t now = 100;
    list[0]->lastCastTimeMills = list[1]->lastCastTimeMills = now;
    list[2]->lastCastTimeMills = now - 100000;
    // Ranges are laid out over the ready skills alone, so the normal attack now owns 0 to 7999 and
    // draw 8000 finds nothing.
    EXPECT_EQ(DrawSkill(list, now, 7999)->skillCnf->Id, 705);
    EXPECT_EQ(DrawSkill(list, now, 8000), nullptr);
}

TEST_F(BattleSkills, SecretBooksWeighButAreNeverDrawn) {
    const PlanTable::Skill* book = nullptr;
    for (const auto* row : PlanTable::ConfigManager::GetConfigList<PlanTable::Skill>()) {
        if (row->SkillType == 7) book = row;
    }
    ASSERT_TRUE(book);
    Learn(book->Id, 1);
    Learn(705, 5);
    const SkillList list = MainSkillList(record, weapon);
    ASSERT_EQ(list.size(), 2U);
    for (int32_t draw = 0; draw < 10000; draw += 97) {
        const auto drawn = DrawSkill(list, 0, draw);
        if (drawn) {
            EXPECT_EQ(drawn->skillCnf->Id, 705);
        }
    }
    // The book still takes its weight from the normal attack's share, although no draw returns it.
    EXPECT_EQ(std::ranges::find_if(list, [](const auto& s) { return s->skillCnf->Id == 705; })->get()->weight,
              10000 - book->Weight);
}

TEST_F(BattleSkills, UnlearntSlotsAndANormalAttackFromTheLearntOnes) {
    Learn(5, 1);
    record.PosSkillList[2] = 6;  // Slotted, never learnt.
    Learn(2, 0);                 // A normal attack learnt but not slotted.
    const SkillList list = MainSkillList(record, weapon);
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list[0]->skillCnf->Id, 5);
    EXPECT_EQ(list[0]->weight, 3100 + 500);
    EXPECT_EQ(list[1]->skillCnf->Id, 2);
    EXPECT_EQ(list[1]->weight, 10000 - 3100);
}

TEST_F(BattleSkills, MonsterSkillsFromTheirCell) {
    const SkillList list = MonsterSkillList("5#x#0#999999#2");
    // Parts that name no skill are dropped and the rest keep their order. A monster's skills start
    // at level 1.
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list[0]->skillCnf->Id, 5);
    EXPECT_EQ(list[0]->Level(), 1);
    EXPECT_EQ(list[1]->weight, 10000 - 3100);
    EXPECT_TRUE(MonsterSkillList("").empty());
}

/// Item 804 is a sword whose strike is the normal attack 2 and which gives skills 16 and 320 extra targets.
TEST_F(BattleSkills, TheWornWeaponsStrikeReplacesTheNormalAttack) {
    Learn(5, 1);
    Learn(705, 5);
    auto piece = std::make_shared<Data::GameItem>();
    piece->Uid = 77;
    piece->ItemId = 804;
    record.Package[77] = piece;
    // The worn slot holds the piece's Uid, not its item id, and the weapon is looked up in the bag
    // through it.
    record.OnPosWeapon[1] = 77;
    const SkillList list = MainSkillList(record, weapon);
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list[0]->skillCnf->Id, 5);
    EXPECT_EQ(list[1]->skillCnf->Id, 2);
    EXPECT_EQ(list[1]->weight, 10000 - 3100);
    // The strike's SkillId is the weapon's item id, while skillCnf is the row of skill 2, so the
    // two cannot stand in for each other here. Its level is 0.
    EXPECT_EQ(list[1]->Level(), 0);
    EXPECT_EQ(list[1]->skill->SkillId, 804);
    EXPECT_EQ(weapon.weaponDmgString, (OrderedMap<int32_t, int32_t>{{16, 3}, {320, 7}}));

    // Worn but gone from the bag: no weapon at all.
    record.Package.clear();
    const SkillList bare = MainSkillList(record, weapon);
    ASSERT_EQ(bare.size(), 2U);
    EXPECT_EQ(bare[1]->skillCnf->Id, 705);
    // The same WeaponBonus is passed in again, so building the list must clear the bonuses of the
    // earlier weapon.
    EXPECT_TRUE(weapon.weaponDmgString.empty());
}

TEST(BattleBuffs, EntriesNeedFourParts) {
    const auto entry = ParseBuffEntry("14#1#100#15000");
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->OnTarget());
    EXPECT_TRUE(entry->Certain());
    EXPECT_EQ(entry->duration, 15000);
    EXPECT_FALSE(ParseBuffEntry("5#2#100#5000")->OnTarget());
    EXPECT_FALSE(ParseBuffEntry("5#2#100"));
    EXPECT_FALSE(ParseBuffEntry(""));
    EXPECT_FALSE(ParseBuffEntry("1#2#3#4#5"));
    // An id that does not parse becomes 0 and the entry is still returned, so a result alone does
    // not prove a valid id.
    EXPECT_EQ(ParseBuffEntry("x#1#50#0")->id, 0);
}

}  // namespace
}  // namespace battle

#include "core/battle/float_glyphs.h"

namespace battle {
namespace {

TEST(BattleFloatText, GlyphsOfTheRisingNumbers) {
    using Kind = FloatGlyph::Kind;
    EXPECT_EQ(DamageGlyphs(0, false), std::vector<FloatGlyph>{{Kind::Miss}});
    EXPECT_EQ(DamageGlyphs(1234, true), (std::vector<FloatGlyph>{{Kind::Minus},
                                                                 {Kind::CriticalDigit, 1},
                                                                 {Kind::CriticalDigit, 2},
                                                                 {Kind::CriticalDigit, 3},
                                                                 {Kind::CriticalDigit, 4}}));
    EXPECT_EQ(DamageGlyphs(7, false), (std::vector<FloatGlyph>{{Kind::Minus}, {Kind::DamageDigit, 7}}));
    // The sign of the amount is dropped: -45 shows as plus, 4, 5.
    EXPECT_EQ(CureGlyphs(-45), (std::vector<FloatGlyph>{{Kind::Plus}, {Kind::HealDigit, 4}, {Kind::HealDigit, 5}}));
    EXPECT_TRUE(StateGlyphs(2).empty());
    EXPECT_EQ(StateGlyphs(1), std::vector<FloatGlyph>{{Kind::Paralysis}});
    EXPECT_EQ(GetIndex('7'), 7);
    EXPECT_EQ(GetIndex('a'), -1);
}

}  // namespace
}  // namespace battle
