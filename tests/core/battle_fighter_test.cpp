/*
 * Checks how a single fighter picks targets, moves, deals and takes damage, carries buffs and does
 * its upkeep once a second. The main fighter stands at the origin and monsters are placed by hand,
 * so distances can be read off the coordinates. Decide makes one decision at the current time, Run
 * moves the clock and calls the manager's tick itself, and Play moves the clock so that delayed
 * steps such as a landing blow can happen. Tests often set the last attack, move or upkeep time to
 * 0, which makes that action due at once.
 */
#include <gtest/gtest.h>

#include "tests/core/battle_fixture.h"

namespace test {
namespace {

using battle::Role;
using battle::RoleKind;
using battle::rules::kTickMills;

class BattleFighter : public BattleTest {
protected:
    // Makes the main fighter without starting a battle, so no waves join the monsters a test
    // places. The stage is set first.
    BattleFighter() {
        player.record.CurMap = 2;
        main = &manager.MakeMainRole();
        main->init_Position = {0, 0};
    }

    const PlanTable::GameMap& Stage() { return *PlanTable::ConfigManager::GetConfigById<PlanTable::GameMap>(2); }
    Role& Monster(engine::Vec2 at, RoleKind kind = RoleKind::Monster) {
        Role& role = *manager.MakeMon(kind, Stage());
        role.init_Position = at;
        return role;
    }
    /// The fighter draws this skill and no other.
    static void UseOnly(Role& role, int32_t skill_id) {
        auto skill = std::make_shared<battle::BattleSkill>();
        skill->skill = std::make_shared<Data::GameSkill>();
        skill->skill->SkillId = skill_id;
        skill->skill->Level = 1;
        skill->skillCnf = PlanTable::ConfigManager::GetConfigById<PlanTable::Skill>(skill_id);
        // A weight of 10000 covers the whole range of draws, so no turn is passed for want of a
        // skill.
        skill->weight = 10000;
        role.skillList = {skill};
    }
    /// The tick alone, on the fighters made so far.
    void Run(int64_t mills) {
        // Goes in whole ticks and so ends at the first tick at or after the time asked for.
        for (int64_t end = timers.NowMills() + mills; timers.NowMills() < end;) {
            timers.AdvanceTo(timers.NowMills() + kTickMills);
            manager.UpdateTask();
        }
    }
    // Opponents are looked up by the fighter's camp, so this works for the main fighter and for
    // monsters.
    void Decide(Role& role) { manager.battleLogic(role, manager.Opponents(role.camp), timers.NowMills()); }

    Role* main = nullptr;
};

// Skill 705 is a normal attack of range 100 on one target; 5 reaches 100 units too.

TEST_F(BattleFighter, TheAttackIntervalHoldsBackMovesToo) {
    UseOnly(*main, 705);
    // At 300 units the monster is outside the skill's range of 100, so the fighter has to walk. An
    // attack 10 ms ago still blocks that step; with lastAtkMills at 0 the same decision starts it.
    Monster({300, 0});
    main->lastAtkMills = timers.NowMills() - 10;
    Decide(*main);
    EXPECT_EQ(main->lastMoveTimeMills, 0);
    main->lastAtkMills = 0;
    Decide(*main);
    EXPECT_EQ(main->lastMoveTimeMills, timers.NowMills());
}

TEST_F(BattleFighter, TargetsTheNearestButElitesAndBossesFirst) {
    struct Case {
        const char* what;
        std::vector<std::pair<engine::Vec2, RoleKind>> field;
        float step_x;  ///< Which way the first step goes.
    };
    const std::vector<Case> cases = {
        {"a tie goes to the first", {{{300, 0}, RoleKind::Monster}, {{-300, 0}, RoleKind::Monster}}, 1},
        {"the elite before nearer monsters", {{{200, 0}, RoleKind::Monster}, {{-400, 0}, RoleKind::Elite}}, -1},
        {"the boss before an elite", {{{-200, 0}, RoleKind::Elite}, {{400, 0}, RoleKind::Boss}}, 1},
        {"a boss out of range ends the scan", {{{400, 0}, RoleKind::Boss}, {{-50, 0}, RoleKind::Monster}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's fighters live on through the loop, so the field, the position and the
        // times are reset for each case.
        manager.ClearAllMon();
        for (const auto& [at, kind] : c.field) Monster(at, kind);
        UseOnly(*main, 705);
        main->init_Position = {0, 0};
        main->lastAtkMills = main->lastMoveTimeMills = 0;
        Decide(*main);
        // No attack may have been made, not even in the last case, where the monster at -50 is
        // within range: the distant boss has already claimed the turn.
        ASSERT_EQ(main->lastAtkMills, 0);
        // One full move interval completes a step of 50 units, and its sign shows which target was
        // chosen.
        main->AdvanceMove(timers.NowMills() + main->moveSpeed);
        EXPECT_FLOAT_EQ(main->init_Position.x, 50 * c.step_x);
    }
}

TEST_F(BattleFighter, OneTargetIsTheToughestInRange) {
    UseOnly(*main, 705);
    Role& weak = Monster({50, 0});
    Role& tough = Monster({90, 0});
    // Only the Hp in the attributes is raised; the current HP and hpMax stay as they were made.
    // The choice therefore follows attribute.Hp, and full health can still be compared with hpMax
    // below.
    tough.attribute.Hp *= 2;
    Role& far = Monster({95, 0});
    far.attribute.Hp *= 3;
    far.init_Position = {500, 0};
    main->lastAtkMills = 0;
    Decide(*main);
    EXPECT_EQ(main->lastAtkMills, timers.NowMills());
    // The decision sets lastAtkMills at once, but the blow lands later, so the clock has to move
    // before HP is compared.
    Play(1100);
    EXPECT_EQ(weak.CurHp(), weak.hpMax);
    EXPECT_LT(tough.CurHp(), tough.hpMax);
    EXPECT_EQ(far.CurHp(), far.hpMax);
}

TEST_F(BattleFighter, MovesInStepsAndIsPulled) {
    Role& monster = Monster({120, 0});
    monster.moveSpeed = 1000;
    const int64_t now = timers.NowMills();
    // The first step runs its full 50 units, from 120 to 70. A second full step would end at 20,
    // but the monster halts on the way once it is near enough, between 60 and 66 units from its
    // target.
    monster.MovingToPosition(*main, now);
    monster.AdvanceMove(now + 1000);
    EXPECT_FLOAT_EQ(monster.init_Position.x, 70);
    monster.MovingToPosition(*main, now + 1000);
    for (int64_t t = now + 1000; t <= now + 2000; t += kTickMills) monster.AdvanceMove(t);
    EXPECT_LE(monster.init_Position.x, 66.F);
    EXPECT_GT(monster.init_Position.x, 60.F);

    Monster({120, 0});
    main->moveSpeed = 1000;
    // The main fighter stops by its own reach: from 120 units away it halts between 95 and 100,
    // well before a full step would end.
    main->MovingToPosition(*manager.GetEnemyList().back(), now);
    for (int64_t t = now; t <= now + 1000; t += kTickMills) main->AdvanceMove(t);
    EXPECT_LE(120 - main->init_Position.x, 100.F);
    EXPECT_GT(120 - main->init_Position.x, 95.F);

    Role& pulled = Monster({0, 300});
    // The pull acts at once, without a move interval, and shortens the distance from 300 to 100
    // along the same line.
    pulled.Atrack({0, 0});
    EXPECT_FLOAT_EQ(pulled.init_Position.x, 0);
    EXPECT_FLOAT_EQ(pulled.init_Position.y, 100);
}

TEST_F(BattleFighter, HpChangesAndTheirTexts) {
    view.on_screen = true;
    Role& monster = Monster({50, 0});
    auto& texts = static_cast<WatchingFighterView&>(monster.View()).texts;
    // Damage of 0 is shown as a miss and leaves the HP alone.
    monster.roleDecHp(0, false, {});
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0], std::make_pair(battle::TextTone::Miss, std::string("闪避")));
    monster.roleDecHp(7, true, {});
    EXPECT_EQ(texts[1].second, "  -7  暴击");
    // Under noDamage a hit leaves no text either, so the count stays at 2.
    monster.buffState.noDamage = true;
    monster.roleDecHp(7, false, {});
    EXPECT_EQ(texts.size(), 2U);
    monster.buffState.noDamage = false;
    monster.roleDecHp(monster.CurHp(), false, {});
    EXPECT_TRUE(monster.dead);
    EXPECT_EQ(monster.CurHp(), 0);
    // A dead fighter takes neither damage nor healing: the third text is that of the fatal hit,
    // and no fourth follows.
    monster.roleDecHp(5, false, {});
    monster.roleAddHp(5, false);
    EXPECT_EQ(texts.size(), 3U);
}

TEST_F(BattleFighter, TheMainFighterReflectsWhateverTheDamage) {
    view.on_screen = true;
    Role& monster = Monster({50, 0});
    // HP well above the reflected amount keeps the monster alive, so the loss can be read exactly.
    monster.attribute.Hp = monster.hpMax = 100000;
    monster.SetCurHp(100000);
    main->attribute.Def = 2000;
    main->attribute.Hp = 10000;
    main->buffState.reflectDamage = 20;
    UseOnly(monster, 705);
    // The reflected amount comes from the main fighter's own values, (2000 + 10000 / 10) × 20 /
    // 100 = 600, and not from the damage of the blow.
    main->TakeDmgByRole(monster, *monster.skillList[0]);
    EXPECT_EQ(monster.CurHp(), 100000 - 600);
    auto& texts = static_cast<WatchingFighterView&>(monster.View()).texts;
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().second, "反弹  -600  ");
    main->buffState.noReflect = true;
    main->TakeDmgByRole(monster, *monster.skillList[0]);
    EXPECT_EQ(monster.CurHp(), 100000 - 600);
}

TEST_F(BattleFighter, SetUpsStartClean) {
    PlanTable::Monster empty;
    empty.Id = 9999;
    empty.Name = "空壳";
    Role& monster = Monster({0, 0});
    // Leaves traces of an earlier life in the object. Init has to wipe them, or a fighter set up
    // again would keep old buffs, flags and weapon bonuses.
    monster.roleBuffList[14] = {.id = 14};
    monster.buffState.dontMove = monster.buffState.noDamage = true;
    monster.weapon.weaponDmgString[1] = 3;
    monster.Init(empty, RoleKind::Monster, 0, battle::CampType::Enemy);
    // A row without HP gives a maximum of 100 but a current HP of 0.
    EXPECT_EQ(monster.hpMax, 100);
    EXPECT_EQ(monster.CurHp(), 0);
    EXPECT_TRUE(monster.roleBuffList.empty());
    EXPECT_FALSE(monster.buffState.dontMove || monster.buffState.noDamage);
    EXPECT_TRUE(monster.weapon.weaponDmgString.empty());
    EXPECT_TRUE(monster.skillList.empty());

    // A refresh keeps the HP's share of the new maximum, or refills it.
    player.attribute.Hp = 1000;
    main->FlashMainRoleAttribute(true);
    // 500 of 1000 is half, so a refresh without refilling leaves half of 1200, which is 600. With
    // true the HP goes to the new maximum.
    main->SetCurHp(500);
    player.attribute.Hp = 1200;
    main->FlashMainRoleAttribute(false);
    EXPECT_EQ(main->CurHp(), 600);
    main->FlashMainRoleAttribute(true);
    EXPECT_EQ(main->CurHp(), 1200);
}

TEST_F(BattleFighter, MpHoldsOnlyUnderAMaximum) {
    // The maximum is still 0 here, so the value is cut to 0. Under a maximum of 40, 50 becomes 40
    // and 10 stays as it is.
    main->SetCurMp(50);
    EXPECT_EQ(main->CurMp(), 0);
    main->mpMax = 40;
    main->SetCurMp(50);
    EXPECT_EQ(main->CurMp(), 40);
    main->SetCurMp(10);
    EXPECT_EQ(main->CurMp(), 10);
}

TEST_F(BattleFighter, SoundsAreWholeClipPaths) {
    view.on_screen = true;
    Role& monster = Monster({50, 0});
    const auto& sounds = static_cast<WatchingFighterView&>(monster.View()).sounds;
    UseOnly(monster, 705);
    monster.UseSkill(*monster.skillList[0], timers.NowMills());
    const auto row = [](int32_t id) -> const PlanTable::Skill& {
        return *PlanTable::ConfigManager::GetConfigById<PlanTable::Skill>(id);
    };
    monster.AttackTargetAction(false, row(705), {}, *main, false);  // No sound of its own.
    // The row holds the bare clip name; the "voice_p/" folder is put in front of it before it
    // reaches the view.
    monster.AttackTargetAction(false, row(5), {}, *main, false);    // "拳击中".
    monster.RoleDead(true);
    EXPECT_EQ(sounds, (std::vector<std::string>{"voice_p/被打", "voice_p/拳打", "voice_p/拳击中", "voice_p/受伤超额"}));
}

TEST_F(BattleFighter, PlacingStackingAndExpiringBuffs) {
    Role& monster = Monster({50, 0});
    const int64_t now = timers.NowMills();
    // The second part of an entry says who gets the buff: 1 the target, 2 the fighter who places
    // it. The last part is the duration, counted from the current time.
    main->MakeBuff(1, "14#1#100#15000", monster);
    main->MakeBuff(1, "5#2#100#5000", monster);
    ASSERT_TRUE(monster.roleBuffList.contains(14));
    EXPECT_EQ(monster.roleBuffList.at(14).endMills, now + 15000);
    EXPECT_TRUE(main->roleBuffList.contains(5));
    // Entries that do not parse change nothing, so the monster keeps the one buff it has.
    main->MakeBuff(1, "14#1#100", monster);
    main->MakeBuff(1, "", monster);
    EXPECT_EQ(monster.roleBuffList.size(), 1U);

    // Buff 10 stacks up to no limit and takes the latest end; buff 14 is replaced.
    for (int i = 0; i < 3; ++i) {
        Play(1000);
        main->MakeBuff(2, "10#2#100#4000", monster);
    }
    EXPECT_EQ(main->roleBuffList.at(10).times, 3);
    EXPECT_EQ(main->roleBuffList.at(10).endMills, timers.NowMills() + 4000);
    // Three stacks of 10 per cent add up to 30 on the base attack.
    EXPECT_EQ(main->getAtk(), main->attribute.Atk + main->attribute.Atk * 30 / 100);
    // The earlier buff 14 had about 12 seconds left. The new one ends after 1 second and still
    // wins, so replacing can shorten a buff.
    main->MakeBuff(1, "14#1#100#1000", monster);
    EXPECT_EQ(monster.roleBuffList.at(14).endMills, timers.NowMills() + 1000);

    // The time passed in equals the buff's end exactly, and a buff is already gone at that moment.
    main->RemoveOutDateBuff(timers.NowMills() + 1000);
    monster.RemoveOutDateBuff(timers.NowMills() + 1000);
    EXPECT_FALSE(monster.roleBuffList.contains(14));
    // A duration of 0 means no end: a day later buff 45 still holds the fighter in place.
    main->MakeBuff(1, "45#2#100#0", monster);
    main->RemoveOutDateBuff(timers.NowMills() + 86'400'000);
    EXPECT_TRUE(main->roleBuffList.contains(45));
    EXPECT_FALSE(main->CanMove());

    int placed = 0;
    for (int i = 0; i < 1000; ++i) {
        // The list is emptied for every try, or one success would be counted again in the tries
        // after it. A chance of 30 in 100 gives about 300 of 1000, and 60 is about four standard
        // deviations.
        monster.roleBuffList.clear();
        main->MakeBuff(1, "79#1#30#4000", monster);
        placed += monster.roleBuffList.contains(79) ? 1 : 0;
    }
    EXPECT_NEAR(placed, 300, 60);
}

TEST_F(BattleFighter, AnEntrysDamageASecondFollowsItsStacksThroughTheTargetsDefence) {
    Role& monster = Monster({50, 0});
    PlanTable::Buff row;
    row.InjuryType = "1";
    row.HurtPer = 50;
    row.HurtPerUp = 10;
    row.HurtHit = 10;
    row.HurtHitUp = 5;
    const battle::BattleBuff entry{.id = 1, .buffCnf = &row, .times = 2};
    const int64_t atk = main->GetOffence().atk;
    const int64_t def = monster.GetDefence().def;
    ASSERT_GT(atk, 0);
    // Two stacks give 50 + 2 × 10 = 70 per cent and flat 10 + 2 × 5 = 20. The flat part is added
    // before the defence takes its share, and each division rounds down, so the test keeps the
    // same order.
    const int64_t raw = atk * (50 + 2 * 10) / 100 + (10 + 2 * 5);
    EXPECT_EQ(entry.GetBuffDmg(*main, monster), raw * (100 - def * 100 / (def + 5000)) / 100);
    // An entry without a config row deals nothing instead of reading through a null pointer.
    EXPECT_EQ((battle::BattleBuff{.id = 1}).GetBuffDmg(*main, monster), 0);
}

TEST_F(BattleFighter, AFixedFighterSkipsItsTurns) {
    Role& monster = Monster({50, 0});
    UseOnly(monster, 705);
    monster.atkSpeed = monster.attribute.AtkSpeedVal = 500;
    main->MakeBuff(1, "45#1#100#2000", monster);
    ASSERT_FALSE(monster.CanMove());
    const int64_t hp = main->CurHp();
    // The buff lasts 2000 ms, so at 1900 the monster has skipped several turns of its 500 ms
    // interval. The next 1000 ms pass the end and it attacks again.
    Run(1900);
    EXPECT_EQ(main->CurHp(), hp);
    EXPECT_EQ(monster.lastAtkMills, 0);
    Run(1000);
    EXPECT_TRUE(monster.CanMove());
    EXPECT_GT(monster.lastAtkMills, 0);
}

TEST_F(BattleFighter, ThePillCountsFromTheStartAndEndsByTheCalendar) {
    player.record.DrugBuff = std::make_shared<Data::Buff>();
    player.record.DrugBuff->Id = 39;  // Reflects 15.
    // The pill ends by wall-clock time, while the buffs placed by MakeBuff end by the timers' own
    // time; the two must not be mixed.
    player.record.DrugBuff->EndMills = kWallStart + 1000;
    player.record.DrugBuff->Attribute = std::make_shared<Data::Attribute>();
    player.record.DrugBuff->Attribute->Atk = 77;
    manager.ClearAllMon();
    // The fixture made its main fighter before the pill was in the record, so a new one is made to
    // take it on.
    Role& fresh = manager.MakeMainRole();
    EXPECT_EQ(fresh.buffState.reflectDamage, 15);
    EXPECT_EQ(fresh.getAtk(), player.attribute.Atk + 77);
    // A monster's upkeep leaves the player's pill alone.
    Monster({50, 0}).RoleSecTask(timers.NowMills());
    EXPECT_TRUE(player.record.DrugBuff);
    Play(1000);
    // Both clocks have moved on by 1000 ms, so the pill has reached its end. Removing it clears
    // the player's record as well as the effect on the fighter.
    fresh.RemoveOutDateBuff(timers.NowMills());
    EXPECT_FALSE(player.record.DrugBuff);
    EXPECT_EQ(fresh.buffState.reflectDamage, 0);
}

TEST_F(BattleFighter, OnceASecond) {
    main->attribute.HpRecover = 10;
    main->SetCurHp(main->hpMax - 100);
    main->lastPerSecSkill = 0;
    main->RoleSecTask(timers.NowMills());
    EXPECT_EQ(main->CurHp(), main->hpMax - 100);  // No monster, no regeneration.

    Role& monster = Monster({50, 0});
    // The call above used up this second, so the time is reset to make the upkeep due again. With
    // a monster on the field, HpRecover then adds its 10. A call 999 ms later is still too early
    // to add more.
    main->lastPerSecSkill = 0;
    main->RoleSecTask(timers.NowMills());
    EXPECT_EQ(main->CurHp(), main->hpMax - 90);
    main->RoleSecTask(timers.NowMills() + 999);
    EXPECT_EQ(main->CurHp(), main->hpMax - 90);

    // Negative regeneration stops at 0.
    monster.attribute.HpRecover = -1'000'000;
    monster.SetCurHp(monster.hpMax - 1);
    monster.lastPerSecSkill = 0;
    monster.RoleSecTask(timers.NowMills());
    EXPECT_EQ(monster.CurHp(), 0);
}

TEST_F(BattleFighter, AFighterKilledByItsOwnUpkeepDoesNotAct) {
    Role& monster = Monster({50, 0});
    UseOnly(monster, 705);
    monster.atkSpeed = monster.attribute.AtkSpeedVal = 500;
    // The buff's damage is one more than the monster's HP, so the first upkeep kills it.
    monster.roleBuffList[14] = {.id = 14, .buffDmg = monster.CurHp() + 1};
    monster.lastPerSecSkill = 0;
    const int64_t hp = main->CurHp();
    // Upkeep and decision fall into the same tick. An unset lastAtkMills shows that the decision
    // was skipped once the upkeep had killed the fighter.
    Run(kTickMills);
    EXPECT_TRUE(monster.dead);
    EXPECT_EQ(monster.lastAtkMills, 0);
    Run(2000);
    EXPECT_EQ(main->CurHp(), hp);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(BattleFighter, ABuffsPictureEndsWithItsFighter) {
    Role& monster = Monster({50, 0});
    int ends = 0;
    // The view numbers the pictures from 1 as they start. The second lasts 100 ms and ends by
    // time; the first has 10 seconds to go and ends with the death of its monster.
    manager.BuffEffect("金钟罩", monster, 10'000, [&] { ++ends; });
    manager.BuffEffect("金钟罩", *main, 100, [&] { ++ends; });
    Play(200);
    EXPECT_EQ(view.ended, std::vector<int>{2});
    monster.roleDecHp(monster.CurHp(), false, {});
    Play(battle::rules::kTickMills);
    EXPECT_EQ(view.ended, (std::vector<int>{2, 1}));
    // The end callback runs once per picture, whether time or death ended it.
    EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(BattleFighter, WithoutEffectsTheAttackGoesOnAtOnce) {
    view.on_screen = true;
    UseOnly(*main, 5);  // Its effect bears its name.
    Role& monster = Monster({50, 0});
    Decide(*main);
    ASSERT_EQ(view.effects.size(), 1U);  // The cast waits for its picture.
    // Drops the waiting picture together with its continuation, so that the first cast cannot
    // cause the damage checked below.
    view.effects.clear();

    // The switch is static and shared by the whole program, so it is set back right after the one
    // decision, before any check.
    battle::BattleSettings::skillEffectSwitch = false;
    main->lastAtkMills = 0;
    // The skill's cooldown is reset along with the attack time, or the second decision could find
    // no skill ready.
    main->skillList[0]->lastCastTimeMills = 0;
    Decide(*main);
    battle::BattleSettings::skillEffectSwitch = true;
    EXPECT_TRUE(view.effects.empty());
    EXPECT_EQ(main->skillList[0]->lastCastTimeMills, timers.NowMills());
    // The cast starts at once, but the blow still takes the dash time to land; the extra tick
    // carries the clock past it.
    Play(battle::rules::kDashMills + battle::rules::kTickMills);
    EXPECT_LT(monster.CurHp(), monster.hpMax);
}

}  // namespace
}  // namespace test
