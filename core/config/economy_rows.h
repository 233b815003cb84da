#pragma once

#include "core/config/config_base.h"

namespace PlanTable {

/// The progress that strengthens a piece of equipment from level `Id` to the next.
struct WeaponUpNeed : ConfigBase {
    int32_t UpNeed = 0;

    TABLE_ROW(WeaponUpNeed, UpNeed)
};

/// An extra entry that a piece of equipment can draw for each of its stars.
struct EquipSuper : ConfigBase {
    std::string Name;
    std::string Explain;
    int32_t Odds = 0;
    TextList Entry;
    std::string Value;

    TABLE_ROW(EquipSuper, Name, Explain, Odds, Entry, Value)
};

/// What the storage box grants for holding item `Id`, by quality.
struct EquipShow : ConfigBase {
    std::string ItemName;
    TextList Reward0;
    TextList Reward1;
    TextList Reward2;
    TextList Reward3;
    TextList Reward4;
    TextList Reward5;
    TextList Strengthen;

    TABLE_ROW(EquipShow, ItemName, Reward0, Reward1, Reward2, Reward3, Reward4, Reward5, Strengthen)
};

/// A prize of the treasure wheel.
struct Lottery : ConfigBase {
    int32_t Team = 0;
    std::string Name;
    std::string DeGive;
    int32_t Probability = 0;

    TABLE_ROW(Lottery, Team, Name, DeGive, Probability)
};

/// A pill recipe.
struct Synthesis : ConfigBase {
    std::string need1;
    std::string need2;
    std::string need3;
    std::string Item;
    int32_t Needlevel = 0;
    int32_t Times = 0;

    TABLE_ROW(Synthesis, need1, need2, need3, Item, Needlevel, Times)
};

/// The cost of a level of the alchemy furnace.
struct SynthesisLevel : ConfigBase {
    TextList ItemNeed;
    int32_t Times = 0;

    TABLE_ROW(SynthesisLevel, ItemNeed, Times)
};

/// An escort mission.
struct Escort : ConfigBase {
    std::string Name;
    int32_t Colour = 0;
    int32_t Probability = 0;
    int32_t AdProb = 0;
    int32_t Times = 0;
    TextList Item;

    TABLE_ROW(Escort, Name, Colour, Probability, AdProb, Times, Item)
};

/// An achievement.
struct Success : ConfigBase {
    int32_t Group = 0;
    std::string Type;
    int64_t Count = 0;
    std::string AchieveName;
    std::string CompleteDesc;
    TextList RewardAttribute;
    std::string AchieveIcon;

    TABLE_ROW(Success, Group, Type, Count, AchieveName, CompleteDesc, RewardAttribute, AchieveIcon)
};

/// An offer of the shop.
struct Shop : ConfigBase {
    int32_t ShopType = 0;
    std::string ItemShowName;
    std::string ShopItem;
    std::string ShopNeed;
    int32_t Weight = 0;

    TABLE_ROW(Shop, ShopType, ItemShowName, ShopItem, ShopNeed, Weight)
};

/// One level of one manor building.
struct Build : ConfigBase {
    int32_t Type = 0;
    int32_t Levels = 0;
    TextList ItemNeed;
    int32_t UnlockNeed = 0;
    int32_t Times = 0;
    int32_t Capacity = 0;
    int32_t Revenue = 0;
    int32_t Ware = 0;
    int32_t Worker = 0;
    int32_t Product = 0;

    TABLE_ROW(Build, Type, Levels, ItemNeed, UnlockNeed, Times, Capacity, Revenue, Ware, Worker, Product)
};

/// How the manor produces item `Id`.
struct Create : ConfigBase {
    std::string BuildingName;
    TextList ItemNeed;
    int32_t Times = 0;
    int32_t Increase = 0;

    TABLE_ROW(Create, BuildingName, ItemNeed, Times, Increase)
};

/// The price of a servant.
struct Servant : ConfigBase {
    int32_t NeedItem = 0;

    TABLE_ROW(Servant, NeedItem)
};

/// The attributes of a servant of level `Id`.
struct ServantLv : ConfigBase {
    int64_t upNeed = 0;
    int64_t HP = 0;
    int64_t MP = 0;
    int32_t Atk = 0;
    int32_t Armor = 0;
    int32_t Spell = 0;
    int32_t Defense = 0;
    int32_t Mental = 0;
    int32_t Mental2 = 0;

    TABLE_ROW(ServantLv, upNeed, HP, MP, Atk, Armor, Spell, Defense, Mental, Mental2)
};

/// The reward of a day of the weekly sign-in.
struct Sign : ConfigBase {
    std::string Reward;
    TextList ExtraReward;

    TABLE_ROW(Sign, Reward, ExtraReward)
};

/// The reward of one of a new player's first days.
struct Sevenday : ConfigBase {
    TextList Reward;
    TextList ExtraReward;

    TABLE_ROW(Sevenday, Reward, ExtraReward)
};

}  // namespace PlanTable
