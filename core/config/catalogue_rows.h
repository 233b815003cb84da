#pragma once

#include "core/config/config_base.h"

namespace PlanTable {

/// A sect that a new character can join. The figures are per cents applied to the level table.
struct MenPai : ConfigBase {
    std::string Name;
    std::string Icon;
    std::string Secret;
    std::string Head;
    std::string Info;
    int64_t HP = 0;
    int32_t Atk = 0;
    int32_t Armor = 0;
    int32_t Spell = 0;
    int32_t Defense = 0;
    int32_t Mental = 0;
    int32_t Mental2 = 0;
    IntList Skill;
    TextList Item;

    TABLE_ROW(MenPai, Name, Icon, Secret, Head, Info, HP, Atk, Armor, Spell, Defense, Mental, Mental2, Skill, Item)
};

/// The one row of game-wide constants.
struct Global : ConfigBase {
    TextList FiveDayReward;
    TextList weight;

    TABLE_ROW(Global, FiveDayReward, weight)
};

/// The progress that takes a skill from level `Id` to the next.
struct SkillUpNeed : ConfigBase {
    int64_t UpNeed = 0;

    TABLE_ROW(SkillUpNeed, UpNeed)
};

/// A kung-fu skill of the player, a monster or a weapon.
struct Skill : ConfigBase {
    std::string Name;
    bool Attack = false;
    int32_t AtkRange = 0;
    int32_t SkillCd = 0;
    int32_t Consumption = 0;
    std::string sound;
    int32_t Stars = 0;
    std::string Explain;
    int32_t SkillCastTimeMills = 0;
    std::string ReleaseEffect;
    std::string BuffEffect;
    int32_t SkillType = 0;
    IntList DamageNumRate;
    std::string InjuryType;
    int32_t SkillDmgCnt = 0;
    int32_t Weight = 0;
    int32_t HurtPer = 0;
    int32_t HurtHit = 0;
    int32_t HurtPerUp = 0;
    int32_t HurtHitUp = 0;
    TextList Attribute;
    TextList AttributeUp;
    TextList DmgCnt;
    bool Repel = false;
    bool Sucking = false;

    TABLE_ROW(Skill, Name, Attack, AtkRange, SkillCd, Consumption, sound, Stars, Explain, SkillCastTimeMills,
              ReleaseEffect, BuffEffect, SkillType, DamageNumRate, InjuryType, SkillDmgCnt, Weight, HurtPer, HurtHit,
              HurtPerUp, HurtHitUp, Attribute, AttributeUp, DmgCnt, Repel, Sucking)
};

/// A timed effect on a fighter.
struct Buff : ConfigBase {
    std::string icon;
    std::string Name;
    std::string HitEffect;
    int32_t Superposition = 0;
    std::string InjuryType;
    int32_t HpHit = 0;
    int32_t HurtPer = 0;
    int32_t HurtHit = 0;
    int32_t HurtPerUp = 0;
    int32_t HurtHitUp = 0;
    TextList Attribute;
    TextList AttributeUp;
    TextList DmgCnt;
    bool Fixed = false;
    int32_t Slow = 0;
    int32_t Rebound = 0;
    bool ImmuneFixed = false;
    bool ImmuneSlow = false;
    bool Invincible = false;

    TABLE_ROW(Buff, icon, Name, HitEffect, Superposition, InjuryType, HpHit, HurtPer, HurtHit, HurtPerUp, HurtHitUp,
              Attribute, AttributeUp, DmgCnt, Fixed, Slow, Rebound, ImmuneFixed, ImmuneSlow, Invincible)
};

/// A stage. It names its three monsters; `MapName` may end in blanks.
struct GameMap : ConfigBase {
    std::string MapName;
    std::string explain;
    int32_t MonMaxCnt = 0;
    int32_t ProgressMax = 0;
    int32_t levelneed = 0;
    std::string NormalMon;
    int32_t NormalMonExp = 0;
    std::string EliteMon;
    int32_t EliteMonExp = 0;
    std::string Boss;
    int32_t BossExp = 0;

    TABLE_ROW(GameMap, MapName, explain, MonMaxCnt, ProgressMax, levelneed, NormalMon, NormalMonExp, EliteMon,
              EliteMonExp, Boss, BossExp)
};

/// The base attributes of player level `Id` and the experience that leads on from it.
struct LevelHP : ConfigBase {
    int64_t upNeed = 0;
    int64_t HP = 0;
    int64_t MP = 0;
    int32_t Atk = 0;
    int32_t Armor = 0;
    int32_t Spell = 0;
    int32_t Defense = 0;
    int32_t Mental = 0;
    int32_t Mental2 = 0;

    TABLE_ROW(LevelHP, upNeed, HP, MP, Atk, Armor, Spell, Defense, Mental, Mental2)
};

/// A kind of monster.
struct Monster : ConfigBase {
    std::string Name;
    std::string Icon;
    int32_t Level = 0;
    int32_t Speed = 0;
    int32_t AttSpeed = 0;
    int64_t Hp = 0;
    int64_t Atk = 0;
    int32_t Def = 0;
    int32_t HpRecover = 0;
    std::string SkillList;
    TextList Drop;
    TextList Dropitem;

    TABLE_ROW(Monster, Name, Icon, Level, Speed, AttSpeed, Hp, Atk, Def, HpRecover, SkillList, Drop, Dropitem)
};

/// A kind of thing that the player can hold.
struct Item : ConfigBase {
    int32_t ItemType = 0;
    int32_t TypeTeam = 0;
    int32_t Stars = 0;
    std::string Name;
    std::string Function;
    std::string Icon;
    TextList TakePart;
    int32_t Price = 0;
    std::string Explain;
    std::string ProSkill;
    TextList Attribute;
    TextList Strengskill;
    TextList AttributeUp;
    TextList DmgCnt;
    int32_t SkillEffect = 0;
    std::string BuffEffect;
    int32_t Enemy = 0;

    TABLE_ROW(Item, ItemType, TypeTeam, Stars, Name, Function, Icon, TakePart, Price, Explain, ProSkill, Attribute,
              Strengskill, AttributeUp, DmgCnt, SkillEffect, BuffEffect, Enemy)
};

}  // namespace PlanTable
